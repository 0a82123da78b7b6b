/*
 * Checks both UTF converters under each BadUnicode policy. Well-formed text must survive a round
 * trip whichever policy is given, while ill-formed input must give exact U+FFFD replacements or no
 * value.
 */
#include <gtest/gtest.h>

#include "engine/base/utf.h"

using engine::BadUnicode;

TEST(Utf, WellFormedTextRoundTripsUnderBothPolicies) {
  const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // a é 中 and one pair
  for (BadUnicode bad : {BadUnicode::Replace, BadUnicode::Refuse}) {
    auto units = engine::Utf8ToUtf16(text, bad);
    ASSERT_TRUE(units);
    EXPECT_EQ(*units, u"a\u00E9\u4E2D\U0001F600");
    EXPECT_EQ(units->size(), 5u);
    EXPECT_EQ(engine::Utf16ToUtf8(*units, bad), text);
    EXPECT_EQ(engine::Utf8ToUtf16("", bad), u"");
  }
}

TEST(Utf, IllFormedUtf8IsReplacedOrRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string replaced;
  };
  // The first literal is split because \x80b would be read as one hex escape. E4 B8 is a good
  // beginning cut short, so it gives one replacement; C0 cannot begin a sequence and AF cannot
  // stand alone, so that pair gives two.
  const Case cases[] = {
      {"stray continuation byte", "a\x80" "b", u"a\uFFFDb"},
      {"truncated sequence at the end", "a\xE4\xB8", u"a\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"byte that never occurs", "x\xFF", u"x\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::Utf8ToUtf16(c.bytes, BadUnicode::Replace), c.replaced);
    EXPECT_FALSE(engine::Utf8ToUtf16(c.bytes, BadUnicode::Refuse));
  }
}

TEST(Utf, LoneSurrogatesAreReplacedOrRefused) {
  const std::u16string cases[] = {std::u16string(u"a") + char16_t(0xD800), std::u16string(1, char16_t(0xDC00)) + u"b"};
  const std::string replaced[] = {"a\xEF\xBF\xBD", "\xEF\xBF\xBD" "b"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(engine::Utf16ToUtf8(cases[i], BadUnicode::Replace), replaced[i]);
    EXPECT_FALSE(engine::Utf16ToUtf8(cases[i], BadUnicode::Refuse));
  }
}
