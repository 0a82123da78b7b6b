// A recorded input file from outside: parsing either yields a record or throws
// InputRecordError, and a parsed record's text form parses back to the same text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/input_injector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::InputRecord record;
  try {
    record = engine::InputRecord::Parse(text, "fuzz.rec");
  } catch (const engine::InputRecordError&) {
    return 0;
  }
  (void)record.EndFrame();
  const std::string once = record.ToText();
  engine::InputRecord again;
  try {
    again = engine::InputRecord::Parse(once, "fuzz.rec (written)");
  } catch (const engine::InputRecordError&) {
    __builtin_trap();  // a record must read back what it writes
  }
  if (again.ToText() != once) __builtin_trap();
  return 0;
}
