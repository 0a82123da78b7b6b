// Rect transforms: layout inside the parent rect (anchors, pivot, size), nesting, offsets,
// the local position as the truth, and the template entry.

#include "engine/template/rect_transform_fields.h"

#include <gtest/gtest.h>

#include "engine/frame/tests/test_support.h"
#include "engine/template/template.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// The tolerance absorbs float rounding in the layout sums. The label tells table rows and steps
// apart, since they fail on the same lines here.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

void ExpectRect(const Rect& r, Rect expected, const char* what) {
  EXPECT_NEAR(r.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(r.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(r.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(r.height, expected.height, 1e-3f) << what;
}

class RectTransformTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterRectTransformType();
    // The canvas size is static and shared by all rect transforms, so it is set before each test.
    // Half of it, 667 by 375, is where many of the expected numbers come from.
    RectTransform::SetCanvasSize({1334, 750});
  }
  // Without a parent the rect is laid out against the canvas. The scene object holds the
  // component, so callers keep only a plain pointer.
  static RectTransform* Make(const char* name, SceneObject* parent = nullptr) {
    return SceneObject::Create(name, parent)->AddComponent<RectTransform>();
  }
};

// Local positions count from the canvas centre: anchor (0, 0) lies at (-667, -375), and adding the
// anchored position (10, 20) gives (-657, -355). Size is the anchor span plus sizeDelta: stretched
// with margins, the width is 1334 - 20 = 1314 and the height 750 - 10 = 740.
TEST_F(RectTransformTest, LayoutInsideTheCanvas) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    // Measured from the rect's own pivot, so x is -pivot.x * width: pivot 1 with width 40 gives
    // -40, and pivot 0 gives 0. The anchored position has no part in it.
    Rect rect;
    Vector2 local;
  };
  // The canvas rect runs from (-667, -375) to (667, 375).
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
      {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {-657, -355}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {40, 40}, {-5, -5}, {-40, -40, 40, 40}, {662, 370}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-657, -370, 1314, 740}, {0, 0}},
      {"stretched across, pivot low", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {0, 5}, {-667, 0, 1334, 30}, {0, 5}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = Make(c.what);
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    // Set last, so the values read back below do not depend on how the earlier setters treat the
    // position.
    rt->SetAnchoredPosition(c.anchored);
    ExpectRect(rt->rect(), c.rect, c.what);
    ExpectNear(rt->transform()->localPosition().xy(), c.local, c.what);
    ExpectNear(rt->anchoredPosition(), c.anchored, c.what);
  }
}

// The panel keeps its default centred anchors and pivot, so at 400 by 200 it spans -200 to 200 and
// -100 to 100. That puts the corner at (200, 100) and makes the fill 390 by 190.
TEST_F(RectTransformTest, NestedRectsFollowTheirParent) {
  RectTransform* panel = Make("Panel");
  panel->SetSizeDelta({400, 200});
  RectTransform* corner = Make("Corner", panel->sceneObject());
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({20, 20});
  corner->SetAnchoredPosition({0, 0});
  RectTransform* fill = Make("Fill", panel->sceneObject());
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({1, 1});
  fill->SetSizeDelta({-10, -10});
  // A grandchild of the panel: resizing the panel must reach it through the fill, whose own
  // sizeDelta does not change.
  RectTransform* inner = Make("Inner", fill->sceneObject());
  inner->SetAnchorMin({0, 0});
  inner->SetAnchorMax({0, 0});
  inner->SetPivot({0, 0});
  inner->SetAnchoredPosition({0, 0});

  ExpectNear(corner->transform()->localPosition().xy(), {200, 100}, "corner at the panel's top right");
  ExpectRect(fill->rect(), {-195, -95, 390, 190}, "fill inside the panel");
  ExpectNear(inner->transform()->localPosition().xy(), {-195, -95}, "inner at the fill's bottom left");

  // Growing the panel keeps every anchored position, so the children move with its edges.
  panel->SetSizeDelta({600, 300});
  // Half of 600 by 300. The local position is rewritten while the anchored position stays (0, 0).
  ExpectNear(corner->transform()->localPosition().xy(), {300, 150}, "corner after growing");
  ExpectRect(fill->rect(), {-295, -145, 590, 290}, "fill after growing");
  ExpectNear(inner->transform()->localPosition().xy(), {-295, -145}, "inner after growing");
  ExpectNear(corner->anchoredPosition(), {0, 0}, "corner keeps its anchored position");

  // A move of the transform itself is a move of the rect.
  corner->transform()->SetLocalPosition({290, 150, 0});
  // The anchor is at (300, 150) after growing, so a local position of (290, 150) reads back as 290
  // - 300 = -10 across and 0 up.
  ExpectNear(corner->anchoredPosition(), {-10, 0}, "anchored position read from the transform");

  // A rect under an object without a rect transform measures against the canvas.
  SceneObject* plain = SceneObject::Create("Plain", panel->sceneObject());
  RectTransform* loose = Make("Loose", plain);
  loose->SetAnchorMin({0, 0});
  loose->SetAnchorMax({1, 1});
  loose->SetSizeDelta({0, 0});
  // Only the direct parent counts: the panel two levels up is 600 by 300, yet the stretched rect
  // takes the canvas size.
  ExpectRect(loose->rect(), {-667, -375, 1334, 750}, "canvas-sized");
}

// An off-centre pivot makes the test sensitive to how each offset shifts the position as well as
// the size. Setting one offset must leave the other corner in place.
TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly) {
  RectTransform* rt = Make("R");
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.25f, 0.5f});
  rt->SetSizeDelta({0, 0});
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  ExpectNear(rt->offsetMin(), {10, 20}, "offsetMin");
  ExpectNear(rt->offsetMax(), {-30, -40}, "offsetMax");
  // sizeDelta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60.
  ExpectNear(rt->sizeDelta(), {-40, -60}, "sizeDelta");
  const auto corners = rt->GetWorldCorners();
  ASSERT_EQ(corners.size(), 4u);
  // Index 0 is the bottom left, (-667 + 10, -375 + 20), and index 2 the opposite corner, (667 -
  // 30, 375 - 40).
  ExpectNear(corners[0].xy(), {-657, -355}, "bottom-left corner");
  ExpectNear(corners[2].xy(), {637, 335}, "top-right corner");

  // Axis 0 is the width. The value is the resulting width and not the sizeDelta: with these
  // stretched anchors the delta has to become 100 - 1334 = -1234.
  rt->SetSizeWithCurrentAnchors(0, 100);
  EXPECT_NEAR(rt->rect().width, 100, 1e-3f);
}

TEST_F(RectTransformTest, TemplatesPlaceAndClonesKeepTheLayout) {
  const char* json = R"({"name": "Panel",
    "rectTransform": {"sizeDelta": [400, 200]},
    "children": [{"name": "Button",
      "rectTransform": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                        "sizeDelta": [80, 30], "anchoredPosition": [-10, 10]}}]})";
  auto tpl = engine::Template::Parse(json, "panel.json");
  SceneObject* panel = engine::Instantiate(*tpl);
  ASSERT_NE(panel, nullptr);
  SceneObject* button = panel->Find("Button");
  ASSERT_NE(button, nullptr);
  auto* rt = button->GetComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  // The panel's bottom right is (200, -100) from its centre, and the anchored position (-10, 10)
  // moves the pivot to (190, -90).
  ExpectNear(button->transform().localPosition().xy(), {190, -90}, "button at the panel's bottom right");
  ExpectRect(rt->rect(), {-80, 0, 80, 30}, "button rect");

  // Copies from the live components and not from the template, so the layout has to survive a pass
  // through the registered fields.
  SceneObject* copy = engine::Instantiate(panel);
  auto* copied = copy->Find("Button")->GetComponent<RectTransform>();
  ExpectNear(copied->anchoredPosition(), {-10, 10}, "copy's anchored position");
  ExpectNear(copied->sizeDelta(), {80, 30}, "copy's size");
  ExpectNear(copied->pivot(), {1, 0}, "copy's pivot");

  try {
    // Parse itself throws, so a bad rect is found before anything is instantiated. The error names
    // the inner key, not "rectTransform".
    engine::Template::Parse(R"({"name": "Bad", "rectTransform": {"anchorMin": "left"}})", "bad.json");
    ADD_FAILURE() << "a bad anchor must not load";
  } catch (const engine::TemplateError& e) {
    EXPECT_EQ(e.field(), "anchorMin");
  }
}

}  // namespace
