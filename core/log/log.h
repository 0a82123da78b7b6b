#pragma once
// LOG: the framework's logging facade over the log store. Messages may be any value; the
// store keeps its text form. Every caller asks for the call stack.

#include <string>
#include <string_view>
#include <vector>

#include "core/log/text_format.h"
#include "engine/log/log_store.h"

class LOG {
 public:
  template <class T>
  static void Info(const T& message, bool dumpCallstack = true) {
    Write(engine::LogSeverity::Info, core::ToText(message), dumpCallstack);
  }
  template <class T>
  static void Warn(const T& message, bool dumpCallstack = true) {
    Write(engine::LogSeverity::Warn, core::ToText(message), dumpCallstack);
  }
  template <class T>
  static void Error(const T& message, bool dumpCallstack = true) {
    Write(engine::LogSeverity::Error, core::ToText(message), dumpCallstack);
  }

  // A failed condition becomes one error entry instead of stopping; nothing propagates.
  static void Assert(bool condition);
  // The detail is `format` with {0}, {1} ... filled from `args` (unchanged without args);
  // an empty format gives " no assert detail" with the call stack.
  template <class... Args>
  static void Assert(bool condition, std::string_view format, const Args&... args) {
    if (condition) return;
    AssertFailed(format, sizeof...(Args) > 0, {core::FormatArg(args)...});
  }

  static void Write(engine::LogSeverity severity, const std::string& text, bool dumpCallstack);

 private:
  static void AssertFailed(std::string_view format, bool hasArgs, const std::vector<core::FormatArg>& args);
};
