/*
 * Writes entries to the log store and builds the text form of exceptions. A failed assertion
 * composes its text inside a try block and hands it to Error, which ends in Write. If composing
 * throws, the exception's type and message are logged in place of the assertion's own text.
 */
#include "core/log/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace core {

std::string ExceptionText(const std::exception& e) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so std::free must release it; if it fails, the raw
  // type name is used.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
  std::string type = (status == 0 && name) ? name.get() : typeid(e).name();
  return type + ": " + e.what();
}

}  // namespace core

void LOG::Write(engine::LogSeverity severity, const std::string& text, bool dumpCallstack) {
  engine::LogStore::Instance().Add(severity, text, dumpCallstack);
}

void LOG::Assert(bool condition) {
  if (condition) return;
  try {
    Error(core::FormatText("Assert failed! , stacktrace is :{0}", {engine::CurrentCallStack(1)}), true);
  } catch (const std::exception& e) {
    Error(e, true);
  }
}

void LOG::AssertFailed(std::string_view format, bool hasArgs, const std::vector<core::FormatArg>& args) {
  try {
    std::string detail;
    if (format.empty()) {
      detail = core::FormatText(" no assert detail, stacktrace is :{0}", {engine::CurrentCallStack(1)});
    } else if (hasArgs) {
      detail = core::FormatText(format, args);
    } else {
      detail = std::string(format);
    }
    Error(detail.empty() ? std::string("Assert failed!") : "Assert failed! " + detail, true);
  } catch (const std::exception& e) {
    Error(e, true);
  }
}
