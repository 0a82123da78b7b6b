// Texts drawn: the block's texture cache, colour as a tint, placement in a scene through
// TextRenderer, and a headless screenshot of many scripts that shows real glyphs.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <unicode/utf8.h>

#include "engine/render/tests/drawing_support.h"
#include "engine/template/template.h"
#include "engine/text/text_block.h"
#include "engine/text/text_renderer.h"

namespace {

using drawingtest::DrawingTest;

// Draws texts at three levels: a TextBlock rendered to a texture by itself, a block drawn straight
// into a frame, and TextRenderer components in a scene. Pixels are read back as packed RGBA with
// alpha in the lowest byte, so "& 0xFF" gives the coverage and ">> 8" the colour. Coverage and Lit
// reduce a texture to alphas and a count of them, which lets tests compare or measure drawings
// without stored reference images. The tests that look at a frame use the DrawingTest fixture, and
// fill its frame member before they read pixels from it.
engine::TextStyle Style(int size = 32) {
  engine::TextStyle s;
  s.fontSize = size;
  return s;
}

std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t n = static_cast<int32_t>(text.size());
  // U8_NEXT moves i past a whole sequence, hence no increment here: a Chinese character takes i
  // from 0 to 3. A malformed sequence would set c negative; the texts passed in are well-formed.
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    U8_NEXT(s, i, n, c);
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

// Alpha of every texel, row by row.
std::vector<std::uint8_t> Coverage(const engine::Texture& t) {
  // The result does not carry the width: a 2x3 and a 3x2 texture both give six values, so a caller
  // comparing two textures has to compare their widths as well.
  std::vector<std::uint8_t> out;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) out.push_back(static_cast<std::uint8_t>(t.PixelRgba(x, y) & 0xFF));
  return out;
}

// Counts faint antialiased edge texels like solid ones, so the thresholds used with it are rough
// lower limits for "something was drawn".
int Lit(const std::vector<std::uint8_t>& coverage) {
  int n = 0;
  for (std::uint8_t a : coverage) n += a > 0;
  return n;
}

TEST(TextBlock, TextureIsWhiteCoverageMadeOnceUntilTextStyleOrSizeChange) {
  engine::TextBlock block;
  block.SetSize(300, 60);
  block.SetText("Red and Blue");
  block.SetStyle(Style());
  const auto first = block.Render();
  ASSERT_NE(first, nullptr);
  // Comparing pointers shows that the cached texture itself came back, not an equal copy.
  EXPECT_EQ(block.Render(), first);
  EXPECT_GT(Lit(Coverage(*first)), 50);
  for (int y = 0; y < first->Height(); ++y)
    for (int x = 0; x < first->Width(); ++x)
      if ((first->PixelRgba(x, y) & 0xFF) != 0) {
        // Shifting out alpha leaves the colour, which must be full white even at a faint edge:
        // 0xFFFFFF40 gives 0xFFFFFF. A colour already multiplied by coverage would darken the
        // edges once the tint is applied.
        ASSERT_EQ(first->PixelRgba(x, y) >> 8, 0xFFFFFFu) << x << "," << y;
      }

  engine::TextStyle red = Style();
  red.color = {1, 0, 0, 0.5f};
  block.SetStyle(red);
  EXPECT_EQ(block.Render(), first) << "a colour is a tint, not a new texture";
  // Render has been called three times by now, and the counter shows that one texture was made.
  EXPECT_EQ(block.renders(), 1);

  struct Change {
    const char* what;
    void (*apply)(engine::TextBlock&);
  } changes[] = {
      {"text", [](engine::TextBlock& b) { b.SetText("Blue and Red"); }},
      {"size", [](engine::TextBlock& b) { b.SetSize(200, 60); }},
      {"font style", [](engine::TextBlock& b) {
         // Starts from a copy of the block's present style, so the font style is the one thing
         // that differs and must be what causes the new texture.
         engine::TextStyle s = b.style();
         s.fontStyle = engine::FontStyle::Bold;
         b.SetStyle(s);
       }},
  };
  // Each change must add exactly one to this count, taking it from 1 to 2, 3 and 4.
  int renders = block.renders();
  for (const Change& c : changes) {
    c.apply(block);
    ASSERT_NE(block.Render(), nullptr) << c.what;
    EXPECT_EQ(block.renders(), ++renders) << c.what;
  }
  // Empty text has no texture at all, so users of Render have to expect null.
  block.SetText("");
  EXPECT_EQ(block.Render(), nullptr);
}

TEST(TextBlock, SizesFromOutsideStayWithinBounds) {
  // A template may carry any number: the font size is clamped and so is the texture.
  struct Case {
    int fontSize;
    bool bestFit;
    int maxSize;
    // Outside 1..1000 the nearest end is taken: 2000000000 becomes 1000, and -7 and 0 become 1.
    // With best fit the font size of 14 plays no part; the maximum is clamped to 1000 and then
    // reached.
    int expectedSize;
  } cases[] = {
      {2000000000, false, 0, engine::FontRegistry::kMaxPixelSize},
      {-7, false, 0, 1},
      {0, false, 0, 1},
      {14, true, 2000000000, engine::FontRegistry::kMaxPixelSize},
  };
  for (const Case& c : cases) {
    engine::TextBlock block;
    engine::TextStyle s = Style(c.fontSize);
    s.bestFit = c.bestFit;
    s.minSize = 1;
    s.maxSize = c.maxSize;
    s.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    s.verticalOverflow = engine::VerticalWrapMode::Overflow;
    block.SetStyle(s);
    // Large enough for ten W at 1000 pixels, so best fit is stopped by the clamped maximum and not
    // by the rectangle.
    block.SetSize(100000, 100000);
    block.SetText("WWWWWWWWWW");
    EXPECT_EQ(block.Layout().fontSize, c.expectedSize) << c.fontSize;
    const auto texture = block.Render();
    ASSERT_NE(texture, nullptr) << c.fontSize;
    // The layout may be larger than a texture can be, so both sides are checked against the limit
    // separately from the font size.
    EXPECT_LE(texture->Width(), engine::TextBlock::kMaxTextureSide);
    EXPECT_LE(texture->Height(), engine::TextBlock::kMaxTextureSide);
  }
}

TEST_F(DrawingTest, ABlockDrawsInItsColourInsideItsRectangle) {
  engine::TextBlock block;
  engine::TextStyle s = Style(40);
  s.color = {1, 0, 0, 1};
  s.alignment = engine::TextAnchor::MiddleRight;
  block.SetStyle(s);
  block.SetSize(400, 100);
  block.SetText("HHHH");
  // Emptied so that the frame holds just what this test draws itself.
  engine::Renderer::DrawPasses().Clear();
  renderer->Clear(engine::Color::Black());
  block.Draw(*renderer, {100, 200});
  renderer->Present();
  frame = renderer->CaptureFrame();
  int inside = 0, outside = 0, rightmost = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t p = frame.PixelRgba(x, y);
      // Black is the cleared background; alpha is shifted out, as it says nothing about whether
      // text was drawn here.
      if ((p >> 8) == 0) continue;
      // The mask keeps green and blue. An edge pixel blended with black, such as 0x800000FF, is
      // darker but still pure red and passes.
      EXPECT_EQ(p & 0x00FFFF00u, 0u) << "not red at " << x << "," << y;
      // The rectangle is half open: 400 by 100 at (100, 200) covers columns 100 to 499 and rows
      // 200 to 299.
      const bool in = x >= 100 && x < 500 && y >= 200 && y < 300;
      (in ? inside : outside)++;
      if (in) rightmost = std::max(rightmost, x);
    }
  }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
  // Column 499 is the last one inside, which leaves some pixels for the blank margin at the right
  // of the last H.
  EXPECT_GT(rightmost, 480) << "right alignment ends near the rectangle's right edge";
}

TEST_F(DrawingTest, TextRendererReadsItsFieldsFromATemplate) {
  const auto tpl = engine::Template::Parse(R"({"name": "Title", "components": [{"type": "TextRenderer",
      "text": "Level 3", "font": "Arial.ttf", "fontSize": 28, "fontStyle": "Bold", "color": [1, 0, 0, 1],
      "alignment": "LowerRight", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow",
      "lineSpacing": 1.25, "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 30,
      "rightToLeft": true, "size": [240, 50], "sortingOrder": 4}]})",
                                           "title.json");
  engine::SceneObject* o = engine::Instantiate(*tpl);
  ASSERT_NE(o, nullptr);
  const auto* t = o->GetComponent<engine::TextRenderer>();
  ASSERT_NE(t, nullptr);
  const engine::TextStyle s = t->style();
  EXPECT_EQ(t->text(), "Level 3");
  EXPECT_EQ(s.font, "Arial.ttf");
  EXPECT_EQ(s.fontSize, 28);
  EXPECT_EQ(s.fontStyle, engine::FontStyle::Bold);
  EXPECT_EQ(s.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(s.alignment, engine::TextAnchor::LowerRight);
  EXPECT_EQ(s.horizontalOverflow, engine::HorizontalWrapMode::Overflow);
  EXPECT_EQ(s.verticalOverflow, engine::VerticalWrapMode::Overflow);
  EXPECT_FLOAT_EQ(s.lineSpacing, 1.25f);
  EXPECT_TRUE(s.bestFit);
  EXPECT_EQ(s.minSize, 12);
  EXPECT_EQ(s.maxSize, 30);
  EXPECT_TRUE(s.rightToLeft);
  EXPECT_EQ(t->size(), (engine::Vector2{240, 50}));
  EXPECT_EQ(t->sortingOrder(), 4);
  // "Middle" is no TextAnchor name, as the middle row has MiddleLeft, MiddleCenter and
  // MiddleRight. Parse itself must throw, so a bad template is rejected before anything is
  // instantiated from it.
  EXPECT_THROW(engine::Template::Parse(R"({"name": "T", "components": [{"type": "TextRenderer",
      "alignment": "Middle"}]})", "bad.json"), std::exception);
}

// One line per script, each drawn by a TextRenderer in the scene; the screenshot is
// written for a person to look at, and checked here for real glyphs.
TEST_F(DrawingTest, ScreenshotOfManyScriptsShowsGlyphsNotBoxes) {
  struct Line {
    const char* what;
    std::string text;
    engine::Color color;
  } lines[] = {
      {"Latin", "Red and Blue: level 12", {1, 1, 1, 1}},
      {"Cyrillic", "Красный и Синий", {1, 0.6f, 0.6f, 1}},
      {"Chinese", "红与蓝：欢迎来到第十二关", {1, 0.3f, 0.3f, 1}},
      {"Japanese", "こんにちは、カタカナ", {0.6f, 0.8f, 1, 1}},
      {"Korean", "안녕하세요 레벨", {0.8f, 1, 0.6f, 1}},
      // Already shaped and in visual order: "مرحبا بكم"
      {"Arabic", "\uFEE2\uFEDC\uFE91 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3", {0.4f, 0.6f, 1, 1}},
      {"Thai", "สวัสดีครับ ยินดีต้อนรับ", {1, 0.9f, 0.4f, 1}},
      {"Hindi", "नमस्ते दुनिया, स्वागत है", {1, 0.6f, 0.2f, 1}},
  };
  DesignCamera();
  const float pitch = 86;
  std::vector<engine::TextRenderer*> texts;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    engine::SceneObject* o = engine::SceneObject::Create(lines[i].what);
    o->transform().SetPosition({667, 750 - pitch / 2 - pitch * static_cast<float>(i) - 8, 0});
    auto* t = o->AddComponent<engine::TextRenderer>();
    engine::TextStyle s = Style(44);
    s.color = lines[i].color;
    s.alignment = engine::TextAnchor::MiddleCenter;
    t->SetStyle(s);
    t->SetText(lines[i].text);
    t->SetSize({1300, pitch});
    // Kept so that the checks after drawing can reuse the style and the block of the very
    // component that was drawn.
    texts.push_back(t);
  }
  Draw();
  // Written ahead of the glyph checks, so there is a picture to look at when one of them fails.
  ASSERT_TRUE(engine::SavePng(frame, "text_scripts.png"));

  const engine::FontChain chain(engine::FontRegistry::kDefaultFont, engine::FontStyle::Normal, 44);
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    const Line& line = lines[i];
    for (char32_t c : CodePoints(line.text))
      EXPECT_GE(chain.FontFor(c), 0) << line.what << ": U+" << std::hex << static_cast<std::uint32_t>(c);

    // The same number of missing-glyph boxes, laid out alike.
    engine::TextBlock boxes;
    boxes.SetStyle(texts[i]->style());
    boxes.SetSize(1300, pitch);
    std::string privateUse;
    // Replaces each code point but a space with U+E000 (EE 80 80), which none of the faces has.
    // "Hi you" would become two boxes, a space and three boxes.
    for (char32_t c : CodePoints(line.text)) privateUse += c == U' ' ? " " : "\xEE\x80\x80";
    boxes.SetText(privateUse);
    const auto drawn = texts[i]->block().Render();
    const auto notdef = boxes.Render();
    ASSERT_NE(drawn, nullptr) << line.what;
    ASSERT_NE(notdef, nullptr);
    const auto coverage = Coverage(*drawn);
    EXPECT_GT(Lit(coverage), 300) << line.what;
    // Different widths already prove different drawings; with equal widths the alphas must differ
    // somewhere, or the line consisted of missing-glyph boxes.
    EXPECT_TRUE(drawn->Width() != notdef->Width() || coverage != Coverage(*notdef)) << line.what << " drew boxes";

    // In the frame, the line's band holds its colour.
    const int top = static_cast<int>(pitch * static_cast<float>(i) + 8);
    int coloured = 0;
    for (int y = top; y < top + static_cast<int>(pitch); ++y)
      for (int x = 0; x < frame.width; ++x) coloured += (frame.PixelRgba(x, y) >> 8) != 0;
    EXPECT_GT(coloured, 300) << line.what;
  }
}

}  // namespace
