/*
 * Switches the log console's two windows on and off through one shared manager. Initialize creates
 * it and binds it to a console; each later operation finds its window through WindowObject, which
 * gives null when the console or its form is gone, and the operation then does nothing.
 */
#include "ui/debug/ui_window_mgr.h"

#include "engine/scene/transform.h"
#include "ui/debug/log_console.h"
#include "ui/form/ui_form.h"

namespace UGUI {

namespace {
std::unique_ptr<UIWindowMgr>& Slot() {
  static std::unique_ptr<UIWindowMgr> mgr;
  return mgr;
}
constexpr LogConsoleWindow kWindows[] = {LogConsoleWindow::Detector, LogConsoleWindow::Console};
}  // namespace

UIWindowMgr* UIWindowMgr::Instance() { return Slot().get(); }

UIWindowMgr* UIWindowMgr::Initialize(LogConsole* console, const LogConsoleSettings& settings) {
  // A second call keeps the same manager and rebinds it, so pointers obtained from Instance stay
  // valid until ResetForTesting destroys it.
  if (!Slot()) Slot() = std::make_unique<UIWindowMgr>();
  Slot()->console_ = console;
  Slot()->settings_ = settings;
  return Slot().get();
}

void UIWindowMgr::ResetForTesting() { Slot().reset(); }

engine::SceneObject* UIWindowMgr::WindowObject(LogConsoleWindow window) const {
  LogConsole* console = console_.Get();
  // A console form closed (or pooled) since the loader ran has no windows to show.
  CUIForm* form = console ? console->myForm() : nullptr;
  if (!form || form->IsNeedClose() || form->IsClosed()) return nullptr;
  return window == LogConsoleWindow::Detector ? console->detectorWindow.Get() : console->consoleWindow.Get();
}

void UIWindowMgr::AddWindow(LogConsoleWindow window, bool showPrevWindow) {
  engine::SceneObject* o = WindowObject(window);
  if (!o) return;
  if (!showPrevWindow)
    for (LogConsoleWindow other : kWindows)
      if (other != window) RemoveWindow(other);
  o->SetActive(true);
  // Refreshed only once the window is active. console_ needs no test here, since WindowObject
  // found a window through it.
  if (window == LogConsoleWindow::Console) console_->Refresh();
}

void UIWindowMgr::RemoveWindow(LogConsoleWindow window) {
  if (engine::SceneObject* o = WindowObject(window)) o->SetActive(false);
}

void UIWindowMgr::PopUpWindow(LogConsoleWindow window, bool showPrevWindow) {
  engine::SceneObject* o = WindowObject(window);
  if (!o) return;
  AddWindow(window, showPrevWindow);
  o->transform().SetAsLastSibling();  // drawn last, so in front
}

bool UIWindowMgr::IsVisible(LogConsoleWindow window) const {
  engine::SceneObject* o = WindowObject(window);
  // A window that is switched on under an inactive parent counts as hidden.
  return o && o->activeInHierarchy();
}

}  // namespace UGUI
