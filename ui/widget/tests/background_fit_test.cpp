// Background fitting: to the screen's aspect against the design, and to the parent's width.

#include "engine/device/screen.h"
#include "ui/widget/background_fit.h"
#include "ui/widget/tests/widget_fixture.h"

namespace widgettest {
namespace {

// The screen size is global, so the teardown resets it before handing over to the base fixture;
// otherwise the last size a test set would carry over into the next one.
class BackgroundFitTest : public WidgetFixture {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    WidgetFixture::TearDown();
  }
};

TEST_F(BackgroundFitTest, ChangeBGSizeScalesTheSpriteByTheScreensAspectAgainstTheDesign) {
  // The width alone decides the factor, because 750 / 1600 * 1334 / 750 is 1334 / 1600 = 0.83375,
  // and at 1000 x 750 it is 1334 / 1000 = 1.334.
  struct Case {
    int w, h;
    float factor;
  };
  // The factor is the screen height over the width times 1334 / 750: 1 on any design-shaped screen.
  for (const Case& c : {Case{1334, 750, 1.0f}, Case{1600, 750, 0.83375f}, Case{1000, 750, 1.334f},
                        Case{2668, 1500, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Screen::SetSize(c.w, c.h, false);
    engine::SceneObject* o = Build(R"({"name": "Bg", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
        "components": [{"type": "Image"}, {"type": "SceneBGAdapter"}]})");
    auto* image = o->GetComponent<engine::Image>();
    image->SetSprite(Solid(400, 200));  // 4 x 2 units at 100 pixels per unit
    o->GetComponent<UGUI::SceneBGAdapter>()->ChangeBGSize(image);
    auto* rt = image->rectTransform();
    // The template stretches the image over its parent. With both anchors at one point sizeDelta
    // is the full size, which the checks below rely on.
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    const engine::Vector2 size = rt->sizeDelta();
    const float ppu = image->pixelsPerUnit();
    EXPECT_NEAR(size.x, 400 / ppu * c.factor, 1e-3 * 400);
    EXPECT_NEAR(size.y, 200 / ppu * c.factor, 1e-3 * 200);
    engine::Destroy(o);
  }
}

TEST_F(BackgroundFitTest, AutomaticRectTakesTheNativeSizeScaledByTheParentsWidth) {
  // The scale is the parent's width over 1334: 667 halves the 300 x 150 picture to 150 x 75, and
  // 2001 makes it 1.5 times as large, 450 x 225.
  struct Case {
    float parentWidth;
    engine::Vector2 size;
  };
  for (const Case& c : {Case{1334, {300, 150}}, Case{667, {150, 75}}, Case{2001, {450, 225}}}) {
    SCOPED_TRACE(c.parentWidth);
    engine::SceneObject* parent = Build(R"({"name": "Holder", "rectTransform": {"sizeDelta": [)" +
                                        std::to_string(c.parentWidth) + R"(, 100]},
        "children": [{"name": "Pic", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                      "components": [{"type": "Image"}, {"type": "BG_AutomaticRect"}]}]})");
    auto* image = parent->Find("Pic")->GetComponent<engine::Image>();
    // Set before the frame that starts the component, since its fitting works from the sprite's
    // native size.
    image->SetSprite(Solid(300, 150));
    const float ppu = image->pixelsPerUnit();
    Frames(1);  // starts
    const engine::Rect r = image->rectTransform()->rect();
    EXPECT_NEAR(r.width, c.size.x / ppu, 1e-3);
    EXPECT_NEAR(r.height, c.size.y / ppu, 1e-3);
    engine::Destroy(parent);
  }
}

}  // namespace
}  // namespace widgettest
