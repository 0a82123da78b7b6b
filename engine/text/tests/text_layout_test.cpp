// Layout in a rectangle: wrapping (words, CJK characters, Thai words), explicit lines,
// alignment, truncation and overflow, line spacing, best fit, and visual-order RTL lines.

#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TextAnchor;
using engine::TextLayout;
using engine::TextStyle;

// Runs LayoutText on short strings and checks the lines, positions, bounds and fits flag it
// returns. Expected sizes are not written down as pixels: they are measured with a FontChain
// through Width, or taken from a first "probe" layout, so they follow the metrics of the installed
// font. Lines reduces a layout to one string per line for comparison. Style and Width have to
// agree on face and size, since limits measured with one are applied to layouts made with the
// other.
TextStyle Style(int size = 20) {
  TextStyle s;
  s.font = "DejaVu Sans";
  s.fontSize = size;
  return s;
}

// Gives the width of a text set on one line. A limit of Width("one two three") + 1 lets those
// words through with a pixel to spare, but not a further word.
float Width(const std::string& text, int size = 20) {
  const engine::FontChain chain("DejaVu Sans", engine::FontStyle::Normal, size);
  return static_cast<float>(chain.Width(chain.Split(text)));
}

// Joins the runs of a line, so font changes within it do not matter to the comparison; a line
// without runs becomes an empty string.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& line : layout.lines) {
    std::string s;
    for (const auto& run : line.runs) s += run.text;
    out.push_back(s);
  }
  return out;
}

using Strings = std::vector<std::string>;

TEST(TextLayout, WrapsAtBreakOpportunitiesWithinTheWidth) {
  // Chinese breaks between any two characters; Thai between words found by dictionary.
  const std::string cjk = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD";  // 一二三四五六
  const std::string hello = "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5";  // สวัสดี
  const std::string khrap = "\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A";                         // ครับ
  struct Case {
    const char* what;
    std::string text;
    // The exact-fit case has no spare pixel, so a line as wide as the rectangle must still count
    // as fitting. In the CJK case substr(0, 12) is four characters of three bytes each, and
    // cutting elsewhere than at a multiple of three would split a character.
    float width;
    Strings lines;
  } cases[] = {
      {"words", "one two three four five", Width("one two three") + 1, {"one two three", "four five"}},
      {"exact fit", "one two three", Width("one two three"), {"one two three"}},
      {"a word wider than the rectangle gets its own line", "a extraordinarily b", Width("a extra"),
       {"a", "extraordinarily", "b"}},
      {"explicit lines, an empty one kept", "one\n\ntwo\r\nthree", 1000, {"one", "", "two", "three"}},
      {"spaces at a break are not drawn", "one     two", Width("one t"), {"one", "two"}},
      {"CJK between characters", cjk, Width(cjk.substr(0, 12)) + 1,
       {cjk.substr(0, 12), cjk.substr(12)}},
      {"Thai between words", hello + khrap, Width(hello) + 1, {hello, khrap}},
  };
  for (const Case& c : cases) {
    TextStyle s = Style();
    // Keeps lines below the height of 100, so that the cases test wrapping alone.
    s.verticalOverflow = engine::VerticalWrapMode::Overflow;
    const TextLayout layout = engine::LayoutText(c.text, s, c.width, 100);
    EXPECT_EQ(Lines(layout), c.lines) << c.what;
    const Strings texts = Lines(layout);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // A word is not broken inside, so this one may stick out of a rectangle measured for "a
      // extra"; the other lines must stay within the width.
      if (texts[i] != "extraordinarily") {
        EXPECT_LE(static_cast<float>(layout.lines[i].width), c.width) << c.what;
      }
    }
  }
}

TEST(TextLayout, OverflowKeepsOneLineTruncateDropsLinesThatDoNotFit) {
  TextStyle s = Style();
  s.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  TextLayout wide = engine::LayoutText("one two three four", s, 50, 100);
  EXPECT_EQ(Lines(wide), Strings{"one two three four"});
  EXPECT_GT(wide.lines[0].width, 50);
  // With horizontal overflow the line is kept whole, but fits still reports that it is wider than
  // the 50 pixels given.
  EXPECT_FALSE(wide.fits);

  const std::string three = "one\ntwo\nthree";
  // Starts from a fresh style to drop the horizontal overflow set above.
  s = Style();
  const TextLayout probe = engine::LayoutText(three, s, 500, 1000);
  ASSERT_EQ(probe.lines.size(), 3u);
  EXPECT_TRUE(probe.fits);
  // The first line needs ascent plus descent and a further one adds a line height. If both were
  // 24, two lines would need 48 pixels, and at 47 the second is dropped.
  const float twoLines = static_cast<float>(probe.lineHeight + probe.ascent + probe.descent);
  struct Case {
    engine::VerticalWrapMode mode;
    float height;
    // A height of 1 leaves no line at all, not even the first; Overflow keeps all three in the
    // height made for two.
    std::size_t lines;
  } cases[] = {
      {engine::VerticalWrapMode::Truncate, twoLines, 2},
      {engine::VerticalWrapMode::Truncate, twoLines - 1, 1},
      {engine::VerticalWrapMode::Truncate, 1, 0},
      {engine::VerticalWrapMode::Overflow, twoLines, 3},
  };
  for (const Case& c : cases) {
    s.verticalOverflow = c.mode;
    const TextLayout layout = engine::LayoutText(three, s, 500, c.height);
    EXPECT_EQ(layout.lines.size(), c.lines) << c.height;
    // Holds for the Overflow case too: fits tells whether the whole text has room, not whether
    // lines were dropped.
    EXPECT_FALSE(layout.fits) << c.height;
  }
}

TEST(TextLayout, LineSpacingScalesTheDistanceBetweenBaselines) {
  for (float spacing : {1.0f, 1.5f, 0.5f}) {
    TextStyle s = Style();
    s.lineSpacing = spacing;
    const TextLayout layout = engine::LayoutText("a\nb\nc", s, 500, 1000);
    ASSERT_EQ(layout.lines.size(), 3u);
    const int box = layout.ascent + layout.descent;
    // The tolerance allows for rounding to a whole pixel: a box of 25 at spacing 1.5 gives 37.5,
    // and both 37 and 38 are accepted.
    EXPECT_NEAR(layout.lineHeight, box * spacing, 0.51f) << spacing;
    // Spacing does not move the first line; its baseline lies one ascent below the top even at
    // 0.5.
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, static_cast<float>(layout.ascent)) << spacing;
    EXPECT_FLOAT_EQ(layout.lines[2].baseline - layout.lines[1].baseline, static_cast<float>(layout.lineHeight));
    // Three lines have two gaps, so the spacing counts twice and the last line adds just its own
    // box, with no extra space below it.
    EXPECT_FLOAT_EQ(layout.bounds.height, static_cast<float>(2 * layout.lineHeight + box)) << spacing;
  }
}

TEST(TextLayout, AlignmentPlacesLinesInTheRectangle) {
  const float W = 300, H = 120;
  const TextLayout probe = engine::LayoutText("Hi", Style(), W, H);
  const float w = static_cast<float>(probe.lines.at(0).width);
  const float box = static_cast<float>(probe.ascent + probe.descent);
  // Centred positions are rounded down to a whole pixel: a text 19 wide in 300 starts at 140, not
  // 140.5.
  const float left = 0, centre = std::floor((W - w) / 2), right = W - w;
  // The same rounding vertically: a box of 25 in 120 has its top at 47 when in the middle and at
  // 95 when at the bottom.
  const float upper = 0, middle = std::floor((H - box) / 2), lower = H - box;
  struct Case {
    TextAnchor anchor;
    float x, top;
  } cases[] = {
      {TextAnchor::UpperLeft, left, upper},     {TextAnchor::UpperCenter, centre, upper},
      {TextAnchor::UpperRight, right, upper},   {TextAnchor::MiddleLeft, left, middle},
      {TextAnchor::MiddleCenter, centre, middle}, {TextAnchor::MiddleRight, right, middle},
      {TextAnchor::LowerLeft, left, lower},     {TextAnchor::LowerCenter, centre, lower},
      {TextAnchor::LowerRight, right, lower},
  };
  for (const Case& c : cases) {
    TextStyle s = Style();
    s.alignment = c.anchor;
    const TextLayout layout = engine::LayoutText("Hi", s, W, H);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, c.top + static_cast<float>(probe.ascent)) << static_cast<int>(c.anchor);
    // The bounds enclose the text and not the rectangle it was laid out in, so they move with the
    // anchor and keep their size.
    EXPECT_EQ(layout.bounds, (engine::RectF{c.x, c.top, w, box})) << static_cast<int>(c.anchor);
  }
  // Lines of different widths are aligned each on its own.
  TextStyle s = Style();
  s.alignment = TextAnchor::UpperRight;
  const TextLayout two = engine::LayoutText("a\nlonger", s, W, H);
  ASSERT_EQ(two.lines.size(), 2u);
  // The left ends differ but both right ends meet the edge, which would fail if the lines were
  // shifted together as one block.
  EXPECT_FLOAT_EQ(two.lines[0].x + static_cast<float>(two.lines[0].width), W);
  EXPECT_FLOAT_EQ(two.lines[1].x + static_cast<float>(two.lines[1].width), W);
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  struct Case {
    const char* what;
    float width, height;
    int minSize, maxSize;
  } cases[] = {
      {"wrapped into a box", 200, 90, 8, 60},
      {"one line", 1000, 40, 8, 60},
      {"roomy box: the maximum", 2000, 500, 8, 30},
      {"nothing fits: the minimum", 20, 5, 12, 30},
  };
  for (const Case& c : cases) {
    TextStyle s = Style();
    s.bestFit = true;
    s.minSize = c.minSize;
    s.maxSize = c.maxSize;
    const TextLayout fitted = engine::LayoutText(text, s, c.width, c.height);
    const int size = fitted.fontSize;
    ASSERT_GE(size, c.minSize) << c.what;
    ASSERT_LE(size, c.maxSize) << c.what;
    TextStyle fixed = Style(size);
    // A size above the minimum was chosen because it fits, so laying the text out at that fixed
    // size must fit too. At the minimum this is checked only if the layout claims to fit, since
    // the minimum is also the answer when nothing does, as for 12 in the 20 by 5 box.
    if (size > c.minSize || fitted.fits) {
      EXPECT_TRUE(engine::LayoutText(text, fixed, c.width, c.height).fits) << c.what << " at " << size;
    }
    // One size more must fail, or a larger one was passed over. At the maximum there is nothing to
    // check: in the roomy box 31 would fit, but it is not allowed.
    if (size < c.maxSize) {
      fixed.fontSize = size + 1;
      EXPECT_FALSE(engine::LayoutText(text, fixed, c.width, c.height).fits) << c.what << " at " << size + 1;
    }
  }
}

TEST(TextLayout, RightToLeftLinesKeepTheirRightEndWhenWrapped) {
  // Visual order: the reader starts at the right, so "first" (rightmost) opens the first
  // line and the leftmost word moves down.
  TextStyle s = Style();
  s.rightToLeft = true;
  s.alignment = TextAnchor::UpperRight;
  s.verticalOverflow = engine::VerticalWrapMode::Overflow;
  // Leaves no room for "third", so there is exactly one break to place.
  const float width = Width("second first") + 1;
  const TextLayout layout = engine::LayoutText("third second first", s, width, 100);
  // Lines are filled from the end of the string, while the words within a line keep their order.
  // Filling from the front would put "third" on the first line.
  EXPECT_EQ(Lines(layout), (Strings{"second first", "third"}));
  for (const auto& line : layout.lines) EXPECT_FLOAT_EQ(line.x + static_cast<float>(line.width), width);
}

TEST(TextLayout, EmptyTextHasNoLines) {
  const TextLayout layout = engine::LayoutText("", Style(), 100, 100);
  // Unlike the empty line between two line breaks, which is kept, an empty text yields no line, so
  // code reading lines[0] has to check first.
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_TRUE(layout.fits);
  EXPECT_EQ(layout.bounds, engine::RectF{});
}

}  // namespace
