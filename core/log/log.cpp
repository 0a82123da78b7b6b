#include "core/log/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace core {

std::string ExceptionText(const std::exception& e) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
  std::string type = (status == 0 && name) ? name.get() : typeid(e).name();
  return type + ": " + e.what();
}

}  // namespace core

void LOG::Write(engine::LogSeverity severity, const std::string& text, bool dumpCallstack) {
  engine::LogStore::Instance().Add(severity, text, dumpCallstack);
}
