// A language table source: it compiles or it reports faults, never both and never
// neither, and what compiles reads back the same from its wire form.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/langtable/lang_table_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  langtable::CompileResult result = langtable::CompileSource(source, "fuzz.tsv");
  if (result.table.has_value() == !result.errors.empty()) __builtin_trap();
  if (result.table) {
    std::string bytes = langtable::Serialize(*result.table);
    pb::t_QuarnwellLanguage_List back;
    if (!back.ParseFromString(bytes) || back.items_size() != result.table->items_size()) __builtin_trap();
    if (langtable::Serialize(back) != bytes) __builtin_trap();
  }
  return 0;
}
