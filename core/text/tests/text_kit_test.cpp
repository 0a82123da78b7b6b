// Text checks and conversions: names, special characters, rich-text markers, colours,
// byte decoding, Base64, cut and random texts, the fixed-buffer copy and the number cache.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/simple_numeric_string.h"
#include "core/text/string_helper.h"
#include "core/text/string_utils.h"
#include "core/text/utility_text.h"
#include "engine/log/log_store.h"

namespace {

// Tests here share two process-wide things, the log store and the random source of StringHelper.
// The first is emptied before each test and the second put back after it.
class TextKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::LogStore::Instance().ClearRecent();
  }
  // A test may install a callback that captures its own locals by reference. Clearing it here
  // covers a test that leaves early, when the callback would otherwise outlive those locals.
  void TearDown() override { StringHelper::SetRandom(nullptr); }
  static std::vector<std::string> Logged(engine::LogSeverity severity) {
    std::vector<std::string> out;
    for (const auto& e : engine::LogStore::Instance().Recent())
      if (e.severity == severity) out.push_back(e.message);
    return out;
  }
};

// A plain literal turns into a view that ends at its first NUL, so data with NULs inside has to be
// passed as a std::string with an explicit length.
std::vector<std::uint8_t> Bytes(std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

TEST_F(TextKitTest, RoleNamesAndByteCounts) {
  struct Case {
    const char* name;
    Utility::NameResult result;
  };
  // The order of the checks decides the result: three spaces are Null because the blank test runs
  // before the ban test, while "a b" passes the first and fails the second. Length comes last,
  // counting 2 for a Chinese character, so four of them make 8 and seven make 14, above the limit
  // of 12.
  const Case cases[] = {
      {"", Utility::NameResult::Null},
      {"   ", Utility::NameResult::Null},
      {"a b", Utility::NameResult::InVaildChar},
      {"ab\n", Utility::NameResult::InVaildChar},
      {"abcdefghijkl", Utility::NameResult::Vaild},        // 12 counted bytes
      {"abcdefghijklm", Utility::NameResult::OutOfLength},
      {"六个汉字", Utility::NameResult::Vaild},                // 8
      {"一二三四五六七", Utility::NameResult::OutOfLength},  // 14
  };
  for (const Case& c : cases) EXPECT_EQ(Utility::CheckRoleName(c.name), c.result) << c.name;
  EXPECT_EQ(Utility::GetByteCount("a中\xF0\x9F\x98\x80"), 1 + 2 + 4);  // a surrogate pair counts 2 + 2
  // The test is on the byte length of the text: this character takes three bytes in UTF-8, a Latin
  // letter one.
  EXPECT_TRUE(Utility::IsQuanjiaoChar("中"));
  EXPECT_FALSE(Utility::IsQuanjiaoChar("a"));
  EXPECT_TRUE(Utility::IsNullOrEmpty(""));
  // A space alone counts as blank; the tab is another character, so this text is not empty.
  EXPECT_FALSE(Utility::IsNullOrEmpty(" \t"));
  EXPECT_FALSE(Utility::HasBanCharInString(""));
  EXPECT_TRUE(Utility::HasBanCharInString("x\ry"));
}

TEST_F(TextKitTest, SpecialCharactersAreNeitherLettersNumbersNorChinese) {
  struct Case {
    char16_t c;
    bool special;
  };
  // The last row is half of a surrogate pair. It has no letter or number category of its own, so
  // it counts as special, and that is also why a text with an emoji is not valid below.
  const Case cases[] = {{u'a', false}, {u'Z', false}, {u'5', false}, {u'中', false}, {u'\u9FFF', false},
                        {u'é', false}, {u'\u0663', false} /* Arabic-Indic three */, {u'Ⅻ', false},
                        {u'!', true},  {u' ', true},  {u'_', true}, {u'\xD83D', true}};
  for (const Case& c : cases) EXPECT_EQ(Utility::IsSpecialChar(c.c), c.special) << int(c.c);
  EXPECT_TRUE(Utility::IsChineseChar(0x4E00));
  // 0xA000 is the first code unit past the range, whose end 0x9FFF is itself included.
  EXPECT_FALSE(Utility::IsChineseChar(0xA000));
  EXPECT_TRUE(Utility::IsValidText("abc中文123"));
  EXPECT_FALSE(Utility::IsValidText("abc!"));
  EXPECT_FALSE(Utility::IsValidText("smile\xF0\x9F\x98\x80"));
}

TEST_F(TextKitTest, RomanNumeralsBelowAHundred) {
  // The numeral is built greedily from the largest value down: 49 takes XL and leaves 9, which
  // takes IX. Values outside 1 to 99 give an empty text instead of an error.
  const std::pair<int, const char*> cases[] = {{1, "I"},       {4, "IV"}, {9, "IX"}, {14, "XIV"}, {40, "XL"},
                                               {49, "XLIX"}, {99, "XCIX"}, {0, ""},   {-3, ""},    {100, ""}};
  for (const auto& [n, text] : cases) EXPECT_EQ(Utility::NumToRomamNum(n), text) << n;
}

TEST_F(TextKitTest, RichTextMarkersAndColours) {
  // The markers are replaced one by one, so the texts between them, here 20 and red, end up as the
  // values inside the tags.
  EXPECT_EQ(StringUtils::ReplaceChar("#B#x#Be# #I#i#Ie# #SIs#20#SIv#big#SIe# #COs#red#COv#y#COe#"),
            "<b>x</b> <i>i</i> <size=20>big</size> <color=red>y</color>");
  EXPECT_EQ(StringUtils::ReplaceChar(""), "");
  EXPECT_EQ(StringUtils::GetPersonBySex("他"), "");
  // 0.5 * 255 is 127.5, halfway between two integers, and goes to the even one, 128, which is 80
  // in hex.
  EXPECT_EQ(StringUtils::ColorToHex(engine::Color(1, 0.5f, 0, 1)), "FF8000FF");
  // The channels come to 51, 102 and 153, or 33, 66 and 99 in hex. Alpha 0 still writes its two
  // digits, keeping the length at eight.
  EXPECT_EQ(StringUtils::ColorToHex(engine::Color(0.2f, 0.4f, 0.6f, 0)), "336699" "00");
  const engine::Color c = StringUtils().HexToColor("ff8000FF");
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  // Going through hex is not exact: 0.5 was written as 80 and comes back as 128 / 255, about
  // 0.502.
  EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_THROW(StringUtils().HexToColor("ff80"), std::invalid_argument);
  EXPECT_THROW(StringUtils().HexToColor("gg8000ff"), std::invalid_argument);
}

TEST_F(TextKitTest, BytesDecodeAsUtf8OrAscii) {
  // The explicit length of 6 keeps the inner NUL and the two trailing ones in the data.
  const auto withNuls = Bytes(std::string("ab\0c\0\0", 6));
  EXPECT_EQ(StringHelper::BytesToString(withNuls), std::string("ab\0c", 4));  // only trailing NULs go
  EXPECT_EQ(StringHelper::BytesToString_FindFristZero(withNuls), "ab");
  EXPECT_EQ(StringHelper::BytesToString(Bytes("ok\xFF")), "ok\xEF\xBF\xBD");  // U+FFFD
  // The pointer forms answer null with nullopt, which keeps missing data apart from an empty text.
  EXPECT_EQ(StringHelper::UTF8BytesToString(nullptr), std::nullopt);
  const auto chinese = Bytes("你好");
  EXPECT_EQ(StringHelper::UTF8BytesToString(&chinese), "你好");
  // The view stops at the written NUL, so three bytes arrive. ASCII decoding works byte by byte,
  // and the two bytes of the accented letter become two question marks.
  const auto high = Bytes("a\xC3\xA9\0");
  EXPECT_EQ(StringHelper::ASCIIBytesToString(&high), "a??");
  EXPECT_EQ(StringHelper::ASCIIBytesToString(nullptr), std::nullopt);
}

TEST_F(TextKitTest, Base64BothWaysAndTheLoggedFallback) {
  // The result is the Base64 text as bytes. Five input bytes fill one group of three and leave two
  // over, hence the single padding sign.
  EXPECT_EQ(StringHelper::ToBase64StrBytes("hello"), Bytes("aGVsbG8="));
  EXPECT_EQ(StringHelper::ToBase64StrBytes("你好"), Bytes("5L2g5aW9"));
  EXPECT_EQ(StringHelper::ToBase64StrBytes(""), Bytes(""));
  EXPECT_EQ(StringHelper::ToBase64StrBytes("ab"), Bytes("YWI="));
  // A line break between two groups is skipped; each group of four characters gives the three
  // bytes of one Chinese character.
  const auto encoded = Bytes("5L2g\r\n5aW9");
  EXPECT_EQ(StringHelper::GetBase64Str(&encoded), "你好");
  EXPECT_TRUE(Logged(engine::LogSeverity::Error).empty());

  const auto bad = Bytes("not base64!");
  // Data that does not decode is handed back as it came, and one error is logged.
  EXPECT_EQ(StringHelper::GetBase64Str(&bad), "not base64!");
  auto errors = Logged(engine::LogSeverity::Error);
  // This check is fatal because the next lines read the first element.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Get base 64 string wrong ", 0), 0u);
  EXPECT_EQ(errors[0].substr(errors[0].size() - 2), "11");  // the data length
  EXPECT_EQ(StringHelper::GetBase64Str(nullptr), "");
  // Null data is logged with the length -1, which tells it apart from data of length 0.
  EXPECT_EQ(Logged(engine::LogSeverity::Error).back().substr(Logged(engine::LogSeverity::Error).back().size() - 2), "-1");
  // In turn: a length that is not a multiple of four, padding inside a group, data after padding,
  // and a character outside the alphabet. DecodeBase64 throws for these where GetBase64Str falls
  // back.
  for (const char* wrong : {"YWI", "Y=WI", "YW==I===", "YW*="})
    EXPECT_THROW(StringHelper::DecodeBase64(wrong), std::invalid_argument) << wrong;
}

TEST_F(TextKitTest, CutAndRandomTextsCountCodeUnits) {
  struct Case {
    const char* text;
    int length;
    bool pre;
    const char* cut;
  };
  // With pre set the tail is kept and the dots go in front. A length of 0 means no cut, and a
  // length equal to the text's adds no dots.
  const Case cases[] = {{"abcdef", 3, false, "abc..."}, {"abcdef", 3, true, "...def"}, {"abcdef", 0, false, "abcdef"},
                        {"abcdef", 6, true, "abcdef"},  {"你好世界", 2, false, "你好..."}, {"你好世界", 1, true, "...界"}};
  for (const Case& c : cases) EXPECT_EQ(StringHelper::GetCutString(c.text, c.length, c.pre), c.cut) << c.text;

  std::vector<int> picks{2, 0, 2, 3};
  std::size_t next = 0;
  // The callback gets the index range for the text: lo is 0 and hi is 4, one past the last index.
  // The scripted picks 2, 0, 2, 3 then fix the expected order.
  StringHelper::SetRandom([&](int lo, int hi) {
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 4);
    return picks[next++];
  });
  EXPECT_EQ(StringHelper::GetRandomStr("甲乙丙丁", 4), "丙甲丙丁");  // repeats allowed
  // The four scripted picks are used up by now, so a length of 0 has to return without asking for
  // another.
  EXPECT_EQ(StringHelper::GetRandomStr("abc", 0), "");
  // More characters than the text holds is refused, even though one character may be picked twice.
  EXPECT_EQ(StringHelper::GetRandomStr("abc", 5), std::nullopt);
  EXPECT_EQ(StringHelper::GetRandomStr("abc", -1), std::nullopt);
  StringHelper::SetRandom(nullptr);
  const auto free = StringHelper::GetRandomStr("xyzzy", 5);
  ASSERT_TRUE(free.has_value());
  // The default source is unpredictable, so the test checks which letters occur and not their
  // order.
  EXPECT_EQ(free->find_first_not_of("xyz"), std::string::npos);
}

TEST_F(TextKitTest, FixedBufferCopyNeverWritesPastTheEnd) {
  // These sixteen bytes and a final 0 are what a copy leaves in the buffer when the text does not
  // fit.
  const std::vector<std::uint8_t> marker{79, 86, 69, 82, 70, 76, 79, 87, 48, 88, 67, 67, 67, 67, 67, 67, 0};
  // The 0xAA fill makes bytes that the copy did not touch stand out.
  std::vector<std::uint8_t> buffer(17, 0xAA);
  // 17 bytes need an 18th place for the closing 0, so a text as long as the buffer already counts
  // as too long.
  StringHelper::StringToUTF8Bytes("0123456789abcdefg", buffer);  // 17 bytes: does not fit
  EXPECT_EQ(buffer, marker);

  std::fill(buffer.begin(), buffer.end(), 0xAA);
  StringHelper::StringToUTF8Bytes("0123456789abcdef", buffer);  // 16 bytes and the 0
  EXPECT_EQ(std::string(buffer.begin(), buffer.end() - 1), "0123456789abcdef");
  EXPECT_EQ(buffer.back(), 0);

  std::vector<std::int8_t> sbuf(8, 5);
  StringHelper::StringToUTF8Bytes("é", sbuf);
  EXPECT_EQ(sbuf[0], static_cast<std::int8_t>(0xC3));
  EXPECT_EQ(sbuf[1], static_cast<std::int8_t>(0xA9));
  EXPECT_EQ(sbuf[2], 0);
  // The copy stops after the closing 0; what lies behind it keeps its old value.
  EXPECT_EQ(sbuf[3], 5);

  // Too short for the marker: as much of it as fits, then a final 0.
  std::vector<std::uint8_t> small(6, 0xAA);
  StringHelper::StringToUTF8Bytes("far too long", small);
  EXPECT_EQ(small, (std::vector<std::uint8_t>{79, 86, 69, 82, 70, 0}));
  std::vector<std::uint8_t> none;
  // An empty buffer has no room even for the closing 0, so the call has to return without writing.
  StringHelper::StringToUTF8Bytes("x", none);
}

TEST_F(TextKitTest, WellFormedUtf16AndTheFirstFaultLogged) {
  struct Case {
    std::u16string text;
    bool ok;
    const char* line;
  };
  // A missing tail is reported at the unit where the tail should have stood, so the high surrogate
  // at 1 gives 2. A missing head is reported at the lone low surrogate itself.
  const Case cases[] = {
      {u"plain", true, nullptr},
      {u"中\U0001F600", true, nullptr},
      {std::u16string{u'a', char16_t(0xD83D)}, true, nullptr},  // a high surrogate last passes
      {std::u16string{u'a', char16_t(0xD83D), u'b'}, false, "invalid utf-16 sequence at 2 (missing surrogate tail)"},
      {std::u16string{u'a', u'b', char16_t(0xDE00)}, false, "invalid utf-16 sequence at 2 (missing surrogate head)"},
  };
  for (const Case& c : cases) {
    // Cleared for each row, or the line logged for one row would still be there when the next is
    // compared.
    engine::LogStore::Instance().ClearRecent();
    EXPECT_EQ(StringHelper::IsAvailableString(c.text), c.ok);
    auto info = Logged(engine::LogSeverity::Info);
    if (c.line) {
      EXPECT_EQ(info, std::vector<std::string>{c.line});
    } else {
      EXPECT_TRUE(info.empty());
    }
  }
}

TEST_F(TextKitTest, SmallNumbersComeFromTheCache) {
  EXPECT_EQ(GameLogic::SimpleNumericString::GetNumeric(239), "239");
  // The flag is read after a first GetNumeric call, and so are the entries of RawString, whose
  // index is the number itself.
  EXPECT_TRUE(GameLogic::SimpleNumericString::bIsInitialized);
  EXPECT_EQ(GameLogic::SimpleNumericString::RawString[0], "0");
  EXPECT_EQ(GameLogic::SimpleNumericString::RawString[239], "239");
  EXPECT_EQ(GameLogic::SimpleNumericString::GetNumeric(240), "240");
  // A negative number cannot index RawString, so its text has to be made another way.
  EXPECT_EQ(GameLogic::SimpleNumericString::GetNumeric(-7), "-7");
  // Formater hands out a reference to one shared string, so this text is still there on the next
  // call until ClearFormater empties it.
  StringHelper::Formater() += "abc";
  EXPECT_GE(StringHelper::Formater().capacity(), 1024u);
  StringHelper::ClearFormater();
  EXPECT_TRUE(StringHelper::Formater().empty());
}

}  // namespace
