// Command lines from outside: the input split at zero bytes into arguments. Parsing gives
// options or an error text, never a fault.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (size > 0) args.push_back(arg);
  const app::ParseResult r = app::ParseArguments(args);
  if (r.error.empty() && r.options.frames && *r.options.frames < 0) __builtin_trap();
  return 0;
}
