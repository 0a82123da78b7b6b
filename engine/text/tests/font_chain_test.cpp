// Font names resolve only among registered faces, and the fallback chain gives every
// script's code points to a font that has them, keeping marks with their base.

#include "engine/text/font_chain.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log_store.h"
#include "engine/text/font_registry.h"

namespace {

using engine::FontChain;
using engine::FontRegistry;
using engine::FontStyle;

// Checks font lookup at two levels: FontRegistry turns a name into a face, a file and an open
// font, and FontChain picks a face of its list for a code point or a whole text. Registry tests
// work on the shared FontRegistry::Instance(), so fonts opened by one test stay cached for the
// next. Chain tests build their own FontChain from a name, style and pixel size, and turn the
// index from FontFor or Split into a face with FaceName. LogsContain searches the shared LogStore,
// where older messages match too, so a test clears it before the call it watches.
bool LogsContain(const std::string& part) {
  for (const auto& e : engine::LogStore::Instance().Recent())
    if (e.message.find(part) != std::string::npos) return true;
  return false;
}

TEST(FontRegistry, NamesResolveOnlyToRegisteredFaces) {
  struct Case {
    const char* name;
    const char* face;  // nullptr: not a font name
  } cases[] = {
      {"Arial.ttf", "Liberation Sans"},
      {"arial", "Liberation Sans"},
      {"Liberation Sans", "Liberation Sans"},
      {"DejaVu Sans", "DejaVu Sans"},
      {"dejavusans.TTF", "DejaVu Sans"},
      {"Droid Sans Fallback", "Droid Sans Fallback"},
      {"", nullptr},
      {"Comic Sans", nullptr},
      {"../../../../usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr},
      {"fonts/Arial.ttf", nullptr},
  };
  for (const Case& c : cases) {
    // Canonical is asked first because it involves no files; a test of the accepted names
    // therefore does not depend on where a font is installed.
    const auto got = FontRegistry::Instance().Canonical(c.name);
    if (c.face) {
      // Must stop the test here, since the next check dereferences the optional.
      ASSERT_TRUE(got.has_value()) << c.name;
      EXPECT_EQ(*got, c.face) << c.name;
    } else {
      // The streamed operands are evaluated when the check fails, and then got holds a value, so
      // *got is never read from an empty optional.
      EXPECT_FALSE(got.has_value()) << c.name << " -> " << *got;
      // Resolve takes a raw name as well, so a rejected name is tried there too: a path to a font
      // that exists must not yield a file by this way either.
      EXPECT_FALSE(FontRegistry::Instance().Resolve(c.name, FontStyle::Normal).has_value()) << c.name;
    }
  }
}

TEST(FontRegistry, StylesPickTheirFilesOrAreSynthesised) {
  struct Case {
    const char* name;
    FontStyle style;
    // Just the end of the path is compared, because the directory depends on whether the Debian
    // path or fontconfig supplied the file.
    const char* fileEnd;
    // What the file itself cannot show. KacstOne in BoldAndItalic resolves to its bold file, so
    // bold stays false and italic alone is synthesised; Droid Sans Fallback in Bold has to
    // synthesise the weight.
    bool syntheticBold, syntheticItalic;
  } cases[] = {
      {"Arial.ttf", FontStyle::Bold, "LiberationSans-Bold.ttf", false, false},
      {"Arial.ttf", FontStyle::BoldAndItalic, "LiberationSans-BoldItalic.ttf", false, false},
      {"DejaVu Sans", FontStyle::Normal, "DejaVuSans.ttf", false, false},
      {"DejaVu Sans", FontStyle::Italic, "DejaVuSans-Oblique.ttf", false, false},
      {"Droid Sans Fallback", FontStyle::Bold, "DroidSansFallbackFull.ttf", true, false},
      {"KacstOne", FontStyle::BoldAndItalic, "KacstOne-Bold.ttf", false, true},
  };
  for (const Case& c : cases) {
    const auto file = FontRegistry::Instance().Resolve(c.name, c.style);
    ASSERT_TRUE(file.has_value()) << c.name;
    const std::string end = c.fileEnd;
    // Guards the unsigned subtraction below: a path of 10 characters against an ending of 14 would
    // wrap to a huge offset and substr would throw.
    ASSERT_GE(file->path.size(), end.size());
    EXPECT_EQ(file->path.substr(file->path.size() - end.size()), end) << c.name;
    EXPECT_EQ(file->syntheticBold, c.syntheticBold) << c.name;
    EXPECT_EQ(file->syntheticItalic, c.syntheticItalic) << c.name;
  }
}

TEST(FontRegistry, UnknownAndPathNamesOpenTheDefaultFaceWithAWarning) {
  auto& log = engine::LogStore::Instance();
  log.SetEchoToStderr(false);
  // Drops messages of earlier tests, so that the warning looked for below comes from the Open call
  // made here.
  log.ClearRecent();
  FontRegistry& registry = FontRegistry::Instance();
  TTF_Font* fallback = registry.Open(FontRegistry::kDefaultFont, FontStyle::Normal, 20);
  ASSERT_NE(fallback, nullptr);
  // The path names a Liberation Sans file, so getting the same pointer as for DejaVu Sans at 20
  // pixels shows that the default face was opened and not the file.
  EXPECT_EQ(registry.Open("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", FontStyle::Normal, 20),
            fallback);
  EXPECT_TRUE(LogsContain("not a known font"));
  EXPECT_EQ(registry.Open("Arial.ttf", FontStyle::Normal, 20), registry.Open("Liberation Sans", FontStyle::Normal, 20))
      << "one name, one cached font";
  // The pixel size is part of the cache key, so 20 and 21 give two separate fonts for the same
  // face and style.
  EXPECT_NE(registry.Open("Arial.ttf", FontStyle::Normal, 20), registry.Open("Arial.ttf", FontStyle::Normal, 21));
  log.SetEchoToStderr(true);
}

TEST(FontChain, EachScriptGoesToAFaceThatHasIt) {
  const FontChain chain("DejaVu Sans", FontStyle::Normal, 24);
  // Six is the number of different faces the cases below expect: DejaVu Sans itself and five
  // fallbacks.
  ASSERT_GE(chain.size(), 6) << "fallback faces missing: run tools/setup-deps.sh";
  struct Case {
    const char* what;
    // The choice is made by code point, not by script: of the two Arabic cases, U+FEB3 is found in
    // DejaVu Sans while U+FDF2 has to go on to KacstOne.
    char32_t codePoint;
    const char* face;
  } cases[] = {
      {"Latin", U'A', "DejaVu Sans"},
      {"Latin with accent", U'\u00E9', "DejaVu Sans"},
      {"Cyrillic", U'\u0416', "DejaVu Sans"},
      {"Chinese", U'\u4E2D', "Droid Sans Fallback"},
      {"Traditional Chinese", U'\u9AD4', "Droid Sans Fallback"},
      {"Japanese hiragana", U'\u3042', "Droid Sans Fallback"},
      {"Japanese katakana", U'\u30AB', "Droid Sans Fallback"},
      {"Korean syllable", U'\uD55C', "Guseul"},
      {"Thai", U'\u0E01', "Loma"},
      {"Thai mark", U'\u0E48', "Loma"},
      {"Devanagari", U'\u0939', "Lohit Devanagari"},
      {"Devanagari sign", U'\u093F', "Lohit Devanagari"},
      {"Arabic presentation form B", U'\uFEB3', "DejaVu Sans"},
      {"Arabic ligature", U'\uFDF2', "KacstOne"},
  };
  for (const Case& c : cases) {
    const int font = chain.FontFor(c.codePoint);
    // A negative index means that no face has the code point, and it must not reach FaceName
    // below.
    ASSERT_GE(font, 0) << c.what << ": no face has it";
    EXPECT_EQ(chain.FaceName(font), c.face) << c.what;
  }
  // FontFor reports the miss as -1, whereas Split keeps the same code point in the first font, as
  // its missing-glyph case expects.
  EXPECT_EQ(chain.FontFor(U'\uE000'), -1) << "a private-use code point has no glyph anywhere";
}

TEST(FontChain, ArialFirstThenTheFallbacks) {
  // Bold applies to the whole chain, yet a face without a bold file, such as Droid Sans Fallback,
  // still takes its place in it with synthetic bold.
  const FontChain chain("Arial.ttf", FontStyle::Bold, 24);
  ASSERT_GE(chain.size(), 2);
  EXPECT_EQ(chain.FaceName(0), "Liberation Sans");
  EXPECT_EQ(chain.FaceName(1), "DejaVu Sans");
  EXPECT_EQ(chain.FaceName(chain.FontFor(U'\u4E2D')), "Droid Sans Fallback");
}

TEST(FontChain, SplitsIntoRunsKeepingMarksAndSpacesWithTheirText) {
  const FontChain chain("DejaVu Sans", FontStyle::Normal, 24);
  struct Expect {
    const char* face;
    const char* text;
    const char* script;
  };
  struct Case {
    const char* what;
    const char* text;
    // Expected runs in text order. "Hi " keeps its space in the Latin run, the two Chinese
    // characters form the second run, and "!" goes back to the first face as a run of its own,
    // tagged Zyyy (common) because it holds no letter that would give it a script. The text may
    // differ from the input: the stray byte FF comes back as U+FFFD, encoded EF BF BD.
    std::vector<Expect> runs;
  } cases[] = {
      {"Latin and Chinese", "Hi \xE4\xBD\xA0\xE5\xA5\xBD!",
       {{"DejaVu Sans", "Hi ", "Latn"},
        {"Droid Sans Fallback", "\xE4\xBD\xA0\xE5\xA5\xBD", "Hani"},
        {"DejaVu Sans", "!", "Zyyy"}}},
      // "e" and a combining acute accent the fallback would have to itself.
      {"combining accent", "e\xCC\x81", {{"DejaVu Sans", "e\xCC\x81", "Latn"}}},
      {"Thai with tone marks and a space", "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88 \xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9\x88",
       {{"Loma", "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88 \xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9\x88", "Thai"}}},
      {"Hindi with vowel signs and a virama", "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80",
       {{"Lohit Devanagari", "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80", "Deva"}}},
      // Already shaped and in visual order: shaped as common glyphs, never re-joined.
      {"Arabic presentation forms", "\xEF\xBB\xB3\xEF\xBA\xAE", {{"DejaVu Sans", "\xEF\xBB\xB3\xEF\xBA\xAE", "Zyyy"}}},
      {"Korean among Latin", "A\xED\x95\x9C", {{"DejaVu Sans", "A", "Latn"}, {"Guseul", "\xED\x95\x9C", "Hang"}}},
      {"missing glyph stays in the first font", "\xEE\x80\x80", {{"DejaVu Sans", "\xEE\x80\x80", "Zyyy"}}},
      {"broken UTF-8 reads as a replacement", "a\xFF", {{"DejaVu Sans", "a\xEF\xBF\xBD", "Latn"}}},
  };
  for (const Case& c : cases) {
    const auto runs = chain.Split(c.text);
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.what;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(chain.FaceName(runs[i].font), c.runs[i].face) << c.what << " run " << i;
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.what << " run " << i;
      EXPECT_EQ(runs[i].script, c.runs[i].script) << c.what << " run " << i;
    }
  }
}

TEST(FontChain, RunsAreShapedNotDrawnGlyphByGlyph) {
  // KA, VIRAMA, SSA form one conjunct when shaped, narrower than the three glyphs side by
  // side; Thai SARA AM after a consonant with a tone mark likewise shapes into place.
  const FontChain chain("DejaVu Sans", FontStyle::Normal, 32);
  // Splits and measures every part by itself, so no shaping can happen across the parts; the sum
  // is the width of the glyphs side by side.
  auto separate = [&](std::initializer_list<const char*> parts) {
    int sum = 0;
    for (const char* p : parts) sum += chain.Width(chain.Split(p));
    return sum;
  };
  // The comparison is strict because adding up separate glyphs would make both sides equal.
  EXPECT_LT(chain.Width(chain.Split("\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7")),
            separate({"\xE0\xA4\x95", "\xE0\xA5\x8D", "\xE0\xA4\xB7"}));
  // A Devanagari I sign is drawn before its consonant but measured with it.
  EXPECT_LE(chain.Width(chain.Split("\xE0\xA4\x95\xE0\xA4\xBF")), separate({"\xE0\xA4\x95", "\xE0\xA4\xBF"}));
}

}  // namespace
