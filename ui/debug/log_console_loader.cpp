/*
 * Opens the console form, hands its LogConsole to the window manager with the detector showing and
 * the console hidden, and then feeds the log store into LogConsoleBuffer. The listener's number is
 * kept for the whole process, so a second Load sets up the windows again but adds no second
 * listener.
 */
#include "ui/debug/log_console_loader.h"

#include "core/log/log.h"
#include "engine/log/log_store.h"
#include "ui/debug/log_console.h"
#include "ui/debug/log_console_buffer.h"
#include "ui/debug/ui_window_mgr.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_manager.h"

namespace UGUI {

namespace {
// 0 stands for no listener registered.
int g_listener = 0;
}

int LogConsoleLoader::logListener() { return g_listener; }

void LogConsoleLoader::Load() {
  engine::LogStore& store = engine::LogStore::Instance();
  CUIManager* ui = CUIManager::Instance();
  CUIForm* form = ui ? ui->OpenForm(LogConsole::kFormPath, true, false, true) : nullptr;
  LogConsole* console = form ? form->sceneObject()->GetComponent<LogConsole>() : nullptr;
  // Loading goes on after this error, so entries are still collected without a view.
  if (!console) LOG::Error(std::string("the log console cannot be opened: ") + LogConsole::kFormPath);
  const LogConsoleSettings settings;
  UIWindowMgr* mgr = UIWindowMgr::Initialize(console, settings);
  mgr->AddWindow(LogConsoleWindow::Detector, settings.showPrevWindow);
  mgr->RemoveWindow(LogConsoleWindow::Console);
  if (g_listener == 0) {
    // Registered before the history is copied: an entry logged in between is seen twice
    // and kept once.
    g_listener = store.AddListener([](const engine::LogEntry& e) { LogConsoleBuffer::Instance().Add(e); });
    for (const auto& e : store.Recent()) LogConsoleBuffer::Instance().Add(e);
  }
}

void LogConsoleLoader::ResetForTesting() {
  // Removed before the buffer is cleared, so that later log entries do not fill it again.
  if (g_listener != 0) engine::LogStore::Instance().RemoveListener(g_listener);
  g_listener = 0;
  LogConsoleBuffer::Instance().Clear();
  UIWindowMgr::ResetForTesting();
}

}  // namespace UGUI
