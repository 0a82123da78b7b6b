#pragma once
// LogConsoleLoader: brings up the in-game log console. Every call (re)opens the console's
// form with its detector shown and its console window hidden; the first also registers
// the one listener that feeds the log store's entries, those logged so far included, to
// the console.

namespace UGUI {

class LogConsoleLoader {
 public:
  static void Load();
  // The listener's id with the log store; 0 until Load has run once.
  static int logListener();
  static void ResetForTesting();
};

}  // namespace UGUI
