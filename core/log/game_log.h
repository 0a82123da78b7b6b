#pragma once
// Log: the game's own log gate. Its lines reach the developer console (the log store)
// only while the debug flag core::BuildSwitches::isDebug is set.

#include <string>
#include <string_view>

class Log {
 public:
  // Nothing sets it, so PlayInfo stays silent unless a developer turns it on.
  static inline bool PlayLogOpen = false;

  // An error line while the debug flag is set; otherwise nothing.
  static void Error(std::string_view st);
  // An ordinary line while both PlayLogOpen and the debug flag are set.
  static void PlayInfo(std::string_view st);
  // Writes nothing.
  static void Info(std::string_view st);
};
