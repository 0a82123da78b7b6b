/*
 * Runs JsonHelper over the reply header and over Item, a record mixing plain, enumeration,
 * optional, list and date members. A failed call returns nothing, or the empty text, and logs two
 * error entries, which the tests read back through LogCapture: first the type or object, then the
 * exception. The date and colour tests use the nlohmann conversions directly, where a bad date
 * throws instead. The settings are checked as one shared object that repeated calls must not
 * alter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/json/json_helper.h"
#include "core/log/tests/log_capture.h"

using testing::HasSubstr;
using testing::StartsWith;
using testing_support::LogCapture;

namespace shop {

enum class Kind { Gold, Strength };

}  // namespace shop

// A specialization has to stand in a namespace that encloses engine, so shop is closed here and
// opened again below; it must also come before the conversions of Kind are first used.
template <>
struct engine::EnumNames<shop::Kind> {
  static constexpr std::pair<shop::Kind, std::string_view> values[] = {{shop::Kind::Gold, "Gold"},
                                                                      {shop::Kind::Strength, "Strength"}};
};

namespace shop {

struct Item {
  // Not zero, so that a kept default can be told from a member that was reset.
  int id = 7;
  std::string name = "none";
  Kind kind = Kind::Gold;
  std::optional<int> discount;
  std::vector<int> tags;
  core::JsonDateTime since;
};
REDBLUE_JSON_FIELDS(Item, id, name, kind, discount, tags, since)

}  // namespace shop

// Both members are required, and code may be a number or a text as long as it comes to a whole
// int: 200.0 and " +200 " give 200, while 2.5, "2 00" and 99999999999, which is past 2147483647,
// fail. A code of -5 still reads, since reading is separate from the reply's success.
TEST(JsonHelper, ReplyHeaderFromTheReply) {
  struct Case {
    const char* json;
    bool ok;
    int code;
    const char* msg;
  };
  const std::vector<Case> cases = {
      {R"({"code":200,"msg":"ok","data":{}})", true, 200, "ok"},
      {R"({"code":"200","msg":"ok"})", true, 200, "ok"},
      {R"({"code":-5,"msg":""})", true, -5, ""},
      {R"({"code":200})", false, 0, ""},
      {R"({"msg":"ok"})", false, 0, ""},
      {R"({"code":"abc","msg":"ok"})", false, 0, ""},
      {R"({"code":2.5,"msg":"ok"})", false, 0, ""},
      {R"({"code":200.0,"msg":"ok"})", true, 200, "ok"},
      {R"({"code":" +200 ","msg":"ok"})", true, 200, "ok"},
      {R"({"code":"-0","msg":"ok"})", true, 0, "ok"},
      {R"({"code":"+-1","msg":"ok"})", false, 0, ""},
      {R"({"code":" ","msg":"ok"})", false, 0, ""},
      {R"({"code":null,"msg":"ok"})", false, 0, ""},
      {R"({"code":"2 00","msg":"ok"})", false, 0, ""},
      {R"({"code":99999999999,"msg":"ok"})", false, 0, ""},
      {R"([200,"ok"])", false, 0, ""},
      {"", false, 0, ""},
      {"error", false, 0, ""},
  };
  for (const auto& c : cases) {
    // Built afresh in each round, so the count of two errors below belongs to this input alone.
    LogCapture logs;
    auto header = JsonHelper::JsonToJObject(c.json);
    ASSERT_EQ(header.has_value(), c.ok) << c.json;
    if (c.ok) {
      EXPECT_EQ(header->code, c.code);
      EXPECT_EQ(header->msg, c.msg);
      EXPECT_TRUE(logs.Errors().empty());
    } else {
      auto errors = logs.Errors();
      ASSERT_EQ(errors.size(), 2u) << c.json;
      // The type is that of the parsed tree, not JsonObject, and the input follows unchanged, even
      // when it is empty.
      EXPECT_EQ(errors[0], std::string("解析json错误:type=nlohmann.json,json=") + c.json);
    }
  }
}

TEST(JsonHelper, FailedConversionsLogTypeInputAndErrorThenYieldNothing) {
  LogCapture logs;
  EXPECT_FALSE(JsonHelper::JsonToObject<shop::Item>("{not json").has_value());
  // Well-formed JSON whose id cannot become an int, so the failure comes from the member
  // conversion and not from the parser.
  EXPECT_FALSE(JsonHelper::JsonToObject<shop::Item>(R"({"id":"seven"})").has_value());
  auto errors = logs.Errors();
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "解析json错误:type=shop.Item,json={not json");
  EXPECT_THAT(errors[1], HasSubstr("parse_error"));
  EXPECT_EQ(errors[2], R"(解析json错误:type=shop.Item,json={"id":"seven"})");
  EXPECT_THAT(errors[3], HasSubstr("type_error"));

  logs.Clear();
  std::any none = JsonHelper::JsonToObject("[1,", core::JsonType::Of<shop::Item>());
  EXPECT_FALSE(none.has_value());
  ASSERT_EQ(logs.Errors().size(), 2u);
  EXPECT_EQ(logs.Errors()[0], "解析json错误:type=shop.Item,json=[1,");
}

// Some values miss the int range by one (2147483648, -2147483649), others by far:
// 18446744073709551615 is the largest unsigned 64-bit number and 1e300 fits no built-in integer
// type. The optional discount is held to the same limits as id.
TEST(JsonHelper, WholeNumbersOutsideTheirMemberAreConversionErrors) {
  LogCapture logs;
  // A huge float used to convert into an int with undefined behaviour.
  for (const char* text : {R"({"id":1e300})", R"({"id":-1e19})", R"({"id":2147483648})",
                           R"({"id":18446744073709551615})", R"({"discount":4e9})", R"({"discount":-2147483649})"}) {
    EXPECT_FALSE(JsonHelper::JsonToObject<shop::Item>(text).has_value()) << text;
  }
  // In range, including the ends and a fraction cut towards zero.
  const struct {
    const char* text;
    int id;
  } good[] = {{R"({"id":2147483647})", 2147483647}, {R"({"id":-2147483648})", -2147483647 - 1}, {R"({"id":12.9})", 12},
              {R"({"id":-3.5})", -3}};
  for (const auto& g : good) {
    auto item = JsonHelper::JsonToObject<shop::Item>(g.text);
    ASSERT_TRUE(item.has_value()) << g.text;
    EXPECT_EQ(item->id, g.id) << g.text;
  }
  auto discounted = JsonHelper::JsonToObject<shop::Item>(R"({"discount":40})");
  ASSERT_TRUE(discounted.has_value());
  EXPECT_EQ(discounted->discount, 40);
}

TEST(JsonHelper, CredentialsInAFailedInputAreMasked) {
  LogCapture logs;
  // Fails because msg is missing, which makes the helper log the input that holds the token.
  EXPECT_FALSE(JsonHelper::JsonToJObject(R"({"code":200,"token":"s3cr3t-value"})").has_value());
  for (const auto& e : logs.Entries()) EXPECT_THAT(e.message, Not(HasSubstr("s3cr3t-value")));
}

TEST(JsonHelper, RecordsFollowTheSharedRules) {
  LogCapture logs;
  // One input meets several rules at once: null leaves id alone, the unknown member is skipped,
  // and the absent discount stays empty.
  auto item = JsonHelper::JsonToObject<shop::Item>(
      R"({"id":null,"name":"Key","kind":"Strength","unknown":[1,2],"tags":[3],"since":"2024-02-29 23:59:58"})");
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->id, 7);  // null keeps the default
  EXPECT_EQ(item->name, "Key");
  EXPECT_EQ(item->kind, shop::Kind::Strength);
  EXPECT_FALSE(item->discount.has_value());
  EXPECT_EQ(item->tags, std::vector<int>{3});
  // Two seconds before 1709251200, the start of 1 March 2024 in UTC, so the text is read as UTC
  // and not as local time.
  EXPECT_EQ(item->since.seconds, 1709251198);

  const std::string text = JsonHelper::ObjectToJson(*item);
  // nlohmann::json keeps keys sorted, so they come in alphabetical order and not in the order of
  // Item; the empty discount is left out.
  EXPECT_EQ(text, R"({"id":7,"kind":"Strength","name":"Key","since":"2024-02-29 23:59:58","tags":[3]})");
  item->discount = 3;
  EXPECT_THAT(JsonHelper::ObjectToJson(*item), HasSubstr(R"("discount":3)"));
  EXPECT_TRUE(logs.Errors().empty());
}

TEST(JsonHelper, ObjectToJsonFailureGivesTheEmptyText) {
  LogCapture logs;
  shop::Item item;
  item.name = "\xff\xfe";  // not UTF-8: the writer refuses it
  // The writer's exception stays inside the helper, so the empty text is the caller's sign of
  // failure.
  EXPECT_EQ(JsonHelper::ObjectToJson(item), "");
  auto errors = logs.Errors();
  ASSERT_EQ(errors.size(), 2u);
  // The object's text form is its type's full name.
  EXPECT_EQ(errors[0], "json序列化错误:object=shop.Item");
}

TEST(JsonHelper, DatesRoundTripAndRejectOtherForms) {
  // The epoch, the last second of its day, 29 February 2000, the start of 2100, which is past a
  // signed 32-bit count, and the second before the epoch.
  for (std::int64_t s : {0LL, 86399LL, 951782400LL, 4102444800LL, -1LL}) {
    nlohmann::json j = core::JsonDateTime{s};
    EXPECT_EQ(j.get<core::JsonDateTime>().seconds, s) << j.dump();
  }
  EXPECT_EQ(nlohmann::json(core::JsonDateTime{0}).get<std::string>(), "1970-01-01 00:00:00");
  // A day past the month's end is no date (it must not roll over into the next month).
  for (const char* bad : {"2024-13-01 00:00:00", "2024-01-01", "2024-01-01T00:00:00", "x", "2024-02-30 00:00:00",
                          "2023-02-29 00:00:00", "2024-04-31 12:00:00"})
    EXPECT_THROW(nlohmann::json(bad).get<core::JsonDateTime>(), std::exception) << bad;
}

TEST(JsonHelper, EnumsReadFromTheirNamesOrNumbers) {
  LogCapture logs;
  auto byNumber = JsonHelper::JsonToObject<shop::Item>(R"({"kind":1})");
  ASSERT_TRUE(byNumber.has_value());
  EXPECT_EQ(byNumber->kind, shop::Kind::Strength);
  EXPECT_TRUE(logs.Errors().empty());
  EXPECT_FALSE(JsonHelper::JsonToObject<shop::Item>(R"({"kind":"Silver"})").has_value());
  ASSERT_EQ(logs.Errors().size(), 2u);
  EXPECT_THAT(logs.Errors()[1], HasSubstr("Silver"));
  shop::Item unnamed;
  // No entry of EnumNames has the value 7, so the writer falls back to the number.
  unnamed.kind = static_cast<shop::Kind>(7);
  EXPECT_THAT(JsonHelper::ObjectToJson(unnamed), HasSubstr(R"("kind":7)"));
}

TEST(JsonHelper, SharedSettingsKeepExactlyThreeConverters) {
  for (int i = 0; i < 1000; ++i) JsonHelper::JsonToJObject(R"({"code":200,"msg":"ok"})");
  const auto& settings = JsonHelper::Settings();
  ASSERT_EQ(settings.Converters.size(), 3u);
  EXPECT_EQ(settings.Converters[0]->Name(), "StringEnumConverter");
  EXPECT_EQ(settings.Converters[2]->Name(), "StringConverter");
  EXPECT_EQ(&settings, &JsonHelper::Settings());
  EXPECT_EQ(settings.DateFormatString, "yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(settings.NullValueHandling, core::NullValueKind::Ignore);
  // Enumerations go to the first converter.
  EXPECT_EQ(settings.ConverterFor(typeid(shop::Kind), true), settings.Converters[0].get());
  EXPECT_EQ(settings.ConverterFor(typeid(int), false), nullptr);
  // Colours reach the colour converter, never the string converter behind it.
  EXPECT_EQ(settings.ConverterFor(typeid(engine::Color), false), settings.Converters[1].get());
  // The last converter accepts colours too, so only its place behind the colour converter keeps it
  // from being chosen.
  EXPECT_TRUE(settings.Converters[2]->CanConvert(typeid(engine::Color), false));
}

TEST(JsonHelper, ColoursAsComponentsAndAsText) {
  nlohmann::json j = engine::Color(1, 0, 0.5f, 1);
  EXPECT_EQ(j.dump(), R"({"a":1.0,"b":0.5,"g":0.0,"r":1.0})");
  EXPECT_EQ(j.get<engine::Color>(), engine::Color(1, 0, 0.5f, 1));

  const engine::Color red(1, 0, 0, 1);
  EXPECT_EQ(core::StringConverter::WriteJson(&red), "RGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(core::StringConverter::WriteJson(nullptr), "null");
  // Reading returns text and builds no colour: a string passes through unchanged, 3 becomes "3",
  // and null gives nullopt.
  EXPECT_EQ(core::StringConverter::ReadJson("RGBA(1, 1, 1, 1)"), "RGBA(1, 1, 1, 1)");
  EXPECT_EQ(core::StringConverter::ReadJson(3), "3");
  EXPECT_EQ(core::StringConverter::ReadJson(nullptr), std::nullopt);
}
