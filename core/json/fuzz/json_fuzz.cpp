// Reply texts from outside through the JSON conversion: the reply header, a record with a
// member of each kind the replies use, and the code's number text. Failures yield no value
// (never an exception), and a record read converts back to text that reads the same.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_helper.h"
#include "engine/log/log_store.h"

namespace fuzzrec {

enum class Kind { Gold, Strength };

}  // namespace fuzzrec

template <>
struct engine::EnumNames<fuzzrec::Kind> {
  using Kind = fuzzrec::Kind;
  static constexpr std::pair<Kind, std::string_view> values[] = {{Kind::Gold, "Gold"}, {Kind::Strength, "Strength"}};
};

namespace fuzzrec {

struct Item {
  int id = 7;
  std::int64_t stamp = 0;
  bool on = false;
  std::string name = "none";
  Kind kind = Kind::Gold;
  std::optional<int> discount;
  std::vector<int> tags;
  std::vector<std::string> words;
  core::JsonDateTime since;
  bool operator==(const Item&) const = default;
};
REDBLUE_JSON_FIELDS(Item, id, stamp, on, name, kind, discount, tags, words, since)

struct Painted {
  engine::Color color;
  float weight = 0;
  std::optional<Item> inner;
};
REDBLUE_JSON_FIELDS(Painted, color, weight, inner)

}  // namespace fuzzrec

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::LogStore::Instance().SetEchoToStderr(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto header = JsonHelper::JsonToJObject(text)) {
    const std::string again = JsonHelper::ObjectToJson(nlohmann::json{{"code", header->code}, {"msg", header->msg}});
    auto reread = JsonHelper::JsonToJObject(again);
    if (!reread || reread->code != header->code || reread->msg != header->msg) __builtin_trap();
  }

  if (auto item = JsonHelper::JsonToObject<fuzzrec::Item>(text)) {
    const std::string written = JsonHelper::ObjectToJson(*item);
    auto reread = JsonHelper::JsonToObject<fuzzrec::Item>(written);
    if (!reread || !(*reread == *item)) __builtin_trap();
  }
  (void)JsonHelper::JsonToObject<fuzzrec::Painted>(text);
  (void)JsonHelper::JsonToObject(text, core::JsonType::Of<std::vector<fuzzrec::Item>>());

  std::int32_t n = 0;
  (void)core::ParseWholeNumber(text, n);
  engine::LogStore::Instance().ClearRecent();
  return 0;
}
