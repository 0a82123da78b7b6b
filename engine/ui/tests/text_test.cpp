// A canvas text: its glyphs land inside its rectangle where its alignment puts them, in the
// graphic's colour, and its texture is kept while only the colour changes.

#include <algorithm>

#include "engine/template/template.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace {

using engine::Vector2;

// Bounds of a set of pixels. The starting values are inside out, so the first pixel sets all four
// sides, and xMax stays -1 if there is none.
struct Box {
  int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
  bool Empty() const { return xMax < 0; }
};

// Builds a red "Hello" label and measures the drawn frame. Tests that look at pixels or count
// texture renders must call MakeRenderer before Draw.
class CanvasText : public uitest::UiTest {
 protected:
  engine::Text* MakeText(engine::SceneObject* parent, Vector2 centre, Vector2 size, engine::TextAnchor alignment) {
    engine::SceneObject* o = engine::SceneObject::Create("Label", parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    engine::CanvasSystem::Update();
    rt->SetSizeDelta(size);
    auto* text = o->AddComponent<engine::Text>();
    text->SetText("Hello");
    engine::TextStyle style;
    style.fontSize = 40;
    style.alignment = alignment;
    text->SetStyleParts(style);
    text->SetColor({1, 0, 0, 1});
    // Placed only after its size is set, so that the rectangle the tests reckon with is centre
    // plus and minus half the size.
    Place(rt, centre);
    return text;
  }
  // The lit pixels of the frame, and whether every one of them is pure red.
  Box LitPixels(bool* allRed) const {
    Box b;
    *allRed = true;
    for (int y = 0; y < engine::Renderer::kDesignHeight; ++y)
      for (int x = 0; x < engine::Renderer::kDesignWidth; ++x) {
        const std::uint32_t p = At(x, y);
        // Red is the top byte and alpha the lowest. Alpha is ignored, so an opaque black
        // background counts as unlit.
        if ((p & 0xFFFFFF00u) == 0) continue;
        // Tests only green and blue, so a dim red such as 0x800000FF at a soft glyph edge still
        // passes.
        if ((p & 0x00FFFF00u) != 0) *allRed = false;
        b.xMin = std::min(b.xMin, x), b.xMax = std::max(b.xMax, x);
        b.yMin = std::min(b.yMin, y), b.yMax = std::max(b.yMax, y);
      }
    return b;
  }
};

TEST_F(CanvasText, GlyphsLandInsideTheRectangleWhereTheAlignmentPutsThem) {
  // The rectangle spans x 250..550 and y 350..450 (y up).
  const struct {
    engine::TextAnchor alignment;
    bool nearLeft, nearTop;
  } cases[] = {{engine::TextAnchor::UpperLeft, true, true}, {engine::TextAnchor::LowerRight, false, false},
               {engine::TextAnchor::UpperRight, false, true}, {engine::TextAnchor::LowerLeft, true, false}};
  for (const auto& c : cases) {
    // The test framework has already set the fixture up once, so each case tears that down first
    // and starts with an empty scene; otherwise the labels of earlier cases would be in the frame
    // too. The last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    MakeRenderer();
    engine::Canvas* canvas = MakeCanvas("Canvas");
    MakeText(canvas->sceneObject(), {400, 400}, {300, 100}, c.alignment);
    Draw();
    bool allRed = false;
    const Box b = LitPixels(&allRed);
    SCOPED_TRACE(static_cast<int>(c.alignment));
    // Stops here on an empty frame, because the starting bounds would make the checks below
    // meaningless.
    ASSERT_FALSE(b.Empty());
    EXPECT_TRUE(allRed);
    EXPECT_GE(b.xMin, 250);
    EXPECT_LE(b.xMax, 550);
    EXPECT_GE(b.yMin, 350);
    EXPECT_LE(b.yMax, 450);
    // "Hello" at 40 px is far narrower than 300 and shorter than 100: it hugs one side.
    if (c.nearLeft) {
      // Allows a gap of 15 pixels from the left or right side and 20 from the top or bottom, as
      // the glyphs need not touch the edge.
      EXPECT_LT(b.xMin, 265);
    } else {
      EXPECT_GT(b.xMax, 535);
    }
    if (c.nearTop) {
      EXPECT_GT(b.yMax, 430);
    } else {
      EXPECT_LT(b.yMin, 370);
    }
  }
}

TEST_F(CanvasText, AColourChangeKeepsTheTextureAndATextChangeRemakesIt) {
  MakeRenderer();
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::Text* text = MakeText(canvas->sceneObject(), {400, 400}, {300, 100}, engine::TextAnchor::MiddleCenter);
  Draw();
  // Kept as a baseline, so the test does not depend on how many renders the first drawing takes.
  const int first = text->block().renders();
  text->SetColor({0, 0, 1, 1});
  Draw();
  // Read after a Draw, since a needless render could show up only then. The new colour has to
  // reach the screen without remaking the texture.
  EXPECT_EQ(text->block().renders(), first);
  text->SetText("Goodbye");
  Draw();
  EXPECT_EQ(text->block().renders(), first + 1);
}

TEST_F(CanvasText, TemplatesSetTheTextAndItsStyle) {
  // Covers the way from JSON keys to the component. Most keys match the TextStyle members by name,
  // but resizeTextForBestFit arrives as bestFit.
  auto tpl = engine::Template::Parse(R"({"name":"Label","rectTransform":{},"components":[
      {"type":"Text","text":"Start","font":"Arial.ttf","fontSize":32,"fontStyle":"Bold",
       "alignment":"MiddleCenter","color":[0,1,0,1],"resizeTextForBestFit":true}]})",
                                     "label.json");
  engine::SceneObject* o = engine::Instantiate(*tpl);
  auto* text = o->GetComponent<engine::Text>();
  // Must stop the test here, because the pointer is used right below.
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Start");
  const engine::TextStyle s = text->style();
  EXPECT_EQ(s.font, "Arial.ttf");
  EXPECT_EQ(s.fontSize, 32);
  EXPECT_EQ(s.fontStyle, engine::FontStyle::Bold);
  EXPECT_EQ(s.alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_TRUE(s.bestFit);
  // The style also carries the colour, which the template gives as an array of red, green, blue
  // and alpha.
  EXPECT_EQ(s.color, (engine::Color{0, 1, 0, 1}));
}

}  // namespace
