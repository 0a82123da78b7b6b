#pragma once
// The in-game log console: a form (kFormPath in the built-in resources) with two windows,
// a small detector that counts the entries by severity and opens the console when
// clicked, and the console itself, which lists the log store's entries with their
// severities and, when asked, their call stacks, filtered by severity and by a text.
// UIWindowMgr shows and hides the windows; LogConsoleLoader brings it all up.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/log_store.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/form/ui_component.h"

namespace UGUI {

class LogConsole : public CUIComponent {
 public:
  static constexpr const char* kFormPath = "Debug/Canvas_LogConsole";
  // The newest entries shown at once.
  static constexpr std::size_t kShownEntries = 30;

  LogConsole();

  // Template fields.
  engine::Ref<engine::SceneObject> detectorWindow;
  engine::Ref<engine::SceneObject> consoleWindow;
  engine::Ref<engine::SceneObject> detectorButton;
  engine::Ref<engine::Text> detectorText;
  engine::Ref<engine::Text> listText;
  engine::Ref<engine::Toggle> toggleInfo;
  engine::Ref<engine::Toggle> toggleWarn;
  engine::Ref<engine::Toggle> toggleError;
  engine::Ref<engine::Toggle> toggleStack;
  engine::Ref<engine::SceneObject> btnClose;
  engine::Ref<engine::SceneObject> btnClear;

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;
  void CustomUpdate() override;

  // Entries whose message contains the text, letter case aside; empty: all.
  void SetFilter(std::string text);
  const std::string& filter() const { return filter_; }
  bool Shows(engine::LogSeverity severity) const;
  // The entries that pass the filters, oldest first.
  std::vector<engine::LogEntry> VisibleEntries() const;
  // Redraws the texts now (the frame step does it when something changed).
  void Refresh();

  // How an entry is listed: "[ERROR] message", then its stack lines indented when the
  // stack is shown.
  static std::string EntryText(const engine::LogEntry& entry, bool withStack);

 private:
  void OnToggle(bool);
  void BindClick(engine::SceneObject* object, void (LogConsole::*method)());
  void OpenConsole();
  void CloseConsole();
  void ClearEntries();

  std::string filter_;
  std::uint64_t shownVersion_ = ~std::uint64_t{0};
};

}  // namespace UGUI
