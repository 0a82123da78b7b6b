#pragma once
// UIWindowMgr: shows and hides the log console's windows. There is none until the log
// console loader initialises it with the open console form; a console form closed since
// then leaves every window hidden and every call without effect.

#include <memory>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace UGUI {

class LogConsole;

enum class LogConsoleWindow { Detector, Console };

struct LogConsoleSettings {
  // Whether windows already shown stay shown when another is added.
  bool showPrevWindow = true;
};

class UIWindowMgr {
 public:
  // The manager, or null before the loader ran.
  static UIWindowMgr* Instance();
  // Binds the manager to a console form (made on the first call, rebound later).
  static UIWindowMgr* Initialize(LogConsole* console, const LogConsoleSettings& settings);
  static void ResetForTesting();

  const LogConsoleSettings& settings() const { return settings_; }

  // Shows the window; without showPrevWindow the others are hidden.
  void AddWindow(LogConsoleWindow window, bool showPrevWindow);
  void RemoveWindow(LogConsoleWindow window);
  // Shows the window in front of the others; without showPrevWindow they are hidden.
  void PopUpWindow(LogConsoleWindow window, bool showPrevWindow);
  bool IsVisible(LogConsoleWindow window) const;

 private:
  engine::SceneObject* WindowObject(LogConsoleWindow window) const;

  engine::Ref<LogConsole> console_;
  LogConsoleSettings settings_;
};

}  // namespace UGUI
