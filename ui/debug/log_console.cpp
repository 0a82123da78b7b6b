/*
 * Draws the log console from LogConsoleBuffer and reacts to its controls. Clicks and toggles are
 * bound in Initialize, and changes to the toggles, the filter or the buffer all end in Refresh,
 * which rebuilds both texts from scratch. New entries are not pushed to the view: CustomUpdate
 * compares the buffer's version with the one last drawn and redraws only on a difference.
 */
#include "ui/debug/log_console.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/base/enum_names.h"
#include "ui/debug/log_console_buffer.h"
#include "ui/debug/ui_window_mgr.h"
#include "ui/form/ui_form.h"
#include "ui/pointer/event_trigger_listener.h"

namespace UGUI {

namespace {
// Works byte by byte; the cast to unsigned char is needed because tolower is undefined for
// negative values other than EOF.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

LogConsole::LogConsole() { m_customUpdateFlags = eUpdate; }

// Assigns onClick and does not add to it, so a handler already set on the object is replaced.
void LogConsole::BindClick(engine::SceneObject* object, void (LogConsole::*method)()) {
  if (!object) return;
  EventTriggerListener::Get(object)->onClick =
      EventTriggerListener::VoidDelegate::Keyed(this, "LogConsole.click", [this, method](engine::SceneObject*) {
        (this->*method)();
      });
}

void LogConsole::Initialize(CUIForm* formScript) {
  CUIComponent::Initialize(formScript);
  for (auto* t : {toggleInfo.Get(), toggleWarn.Get(), toggleError.Get(), toggleStack.Get()})
    if (t) t->onValueChanged.Add(engine::Delegate<void(bool)>::Bind(this, &LogConsole::OnToggle));
  BindClick(detectorButton.Get(), &LogConsole::OpenConsole);
  BindClick(btnClose.Get(), &LogConsole::CloseConsole);
  BindClick(btnClear.Get(), &LogConsole::ClearEntries);
  Refresh();
}

void LogConsole::UnInitialize() {
  // No handle was kept, so each delegate is built again from the same object and method as in
  // Initialize.
  for (auto* t : {toggleInfo.Get(), toggleWarn.Get(), toggleError.Get(), toggleStack.Get()})
    if (t) t->onValueChanged.Remove(engine::Delegate<void(bool)>::Bind(this, &LogConsole::OnToggle));
  CUIComponent::UnInitialize();
}

void LogConsole::CustomUpdate() {
  if (LogConsoleBuffer::Instance().version() != shownVersion_) Refresh();
}

void LogConsole::OnToggle(bool) { Refresh(); }

void LogConsole::OpenConsole() {
  if (UIWindowMgr* mgr = UIWindowMgr::Instance()) mgr->PopUpWindow(LogConsoleWindow::Console, false);
}

void LogConsole::CloseConsole() {
  if (UIWindowMgr* mgr = UIWindowMgr::Instance()) {
    mgr->RemoveWindow(LogConsoleWindow::Console);
    mgr->AddWindow(LogConsoleWindow::Detector, mgr->settings().showPrevWindow);
  }
}

void LogConsole::ClearEntries() {
  LogConsoleBuffer::Instance().Clear();
  Refresh();
}

// Redraws by itself, since a new filter does not change the buffer's version and CustomUpdate
// would miss it.
void LogConsole::SetFilter(std::string text) {
  filter_ = std::move(text);
  Refresh();
}

// A severity other than Info or Warn follows the error toggle, and a toggle that is not set hides
// nothing.
bool LogConsole::Shows(engine::LogSeverity severity) const {
  const engine::Toggle* t = severity == engine::LogSeverity::Info   ? toggleInfo.Get()
                            : severity == engine::LogSeverity::Warn ? toggleWarn.Get()
                                                                    : toggleError.Get();
  return !t || t->isOn();
}

std::vector<engine::LogEntry> LogConsole::VisibleEntries() const {
  const std::string needle = Lower(filter_);
  std::vector<engine::LogEntry> out;
  // Entries returns a copy, so moving entries out of it leaves the buffer as it was.
  for (auto& e : LogConsoleBuffer::Instance().Entries()) {
    if (!Shows(e.severity)) continue;
    if (!needle.empty() && Lower(e.message).find(needle) == std::string::npos) continue;
    out.push_back(std::move(e));
  }
  return out;
}

std::string LogConsole::EntryText(const engine::LogEntry& entry, bool withStack) {
  std::string text = "[" + std::string(engine::EnumName(entry.severity)) + "] " + entry.message;
  if (withStack && !entry.callStack.empty()) {
    std::istringstream lines(entry.callStack);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) text += "\n    " + line;
  }
  return text;
}

void LogConsole::Refresh() {
  // Read before the entries: one added in between raises the version, so the next CustomUpdate
  // redraws. In the other order it could stay unseen until a later change.
  shownVersion_ = LogConsoleBuffer::Instance().version();
  const auto all = LogConsoleBuffer::Instance().Entries();
  if (engine::Text* d = detectorText.Get()) {
    int counts[3] = {0, 0, 0};
    // Counts all entries, whatever the filters hide; values outside 0 to 2 go to the nearest
    // counter.
    for (const auto& e : all) ++counts[std::clamp(static_cast<int>(e.severity), 0, 2)];
    d->SetText("I " + std::to_string(counts[0]) + "  W " + std::to_string(counts[1]) + "  E " +
               std::to_string(counts[2]));
  }
  engine::Text* list = listText.Get();
  if (!list) return;
  const auto visible = VisibleEntries();
  const bool stacks = toggleStack.Get() && toggleStack->isOn();
  std::string text;
  // With 45 visible entries the list starts at index 15; the comparison keeps the unsigned
  // subtraction from wrapping when there are fewer than 30.
  const std::size_t first = visible.size() > kShownEntries ? visible.size() - kShownEntries : 0;
  for (std::size_t i = first; i < visible.size(); ++i) {
    if (!text.empty()) text += '\n';
    text += EntryText(visible[i], stacks);
  }
  list->SetText(std::move(text));
}

}  // namespace UGUI
