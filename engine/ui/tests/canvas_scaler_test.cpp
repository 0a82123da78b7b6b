/*
 * Checks how a canvas is scaled to the screen and how points convert between screen, world and
 * rect. The first test asks a scaler alone for factors; the others build a scene, run
 * CanvasSystem::Update so canvases take their size and place, and then compare rects, corners and
 * converted points. The last one puts a zero scale in the chain and requires conversions to fail
 * cleanly, with finite results.
 */
#include <cmath>

#include "engine/device/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui_test_support.h"

namespace {

using engine::Vector2;

using engine::CanvasScaler;
using engine::ScreenMatchMode;

TEST(CanvasScaler, MatchesTheReferenceResolutionByWidthHeightOrInBetween) {
  struct Case {
    Vector2 screen;
    float match;
    ScreenMatchMode mode;
    float factor;
  };
  // The reference is 1334 x 750, so a 2668 x 750 screen has ratios 2 across and 1 up. Match 0
  // takes the width's, 1 the height's, and 0.5 averages their base-2 logarithms: (1 + 0) / 2 gives
  // 2 to the power 0.5, about 1.414. Expand takes the smaller ratio, Shrink the larger.
  const Case cases[] = {
      {{1334, 750}, 0, ScreenMatchMode::MatchWidthOrHeight, 1},
      {{2668, 750}, 0, ScreenMatchMode::MatchWidthOrHeight, 2},
      {{2668, 750}, 1, ScreenMatchMode::MatchWidthOrHeight, 1},
      {{2668, 750}, 0.5f, ScreenMatchMode::MatchWidthOrHeight, std::sqrt(2.0f)},  // log-space halfway
      {{2400, 1080}, 1, ScreenMatchMode::MatchWidthOrHeight, 1080.0f / 750},
      {{2668, 750}, 0, ScreenMatchMode::Expand, 1},
      {{2668, 750}, 0, ScreenMatchMode::Shrink, 2},
      {{0, 0}, 0, ScreenMatchMode::MatchWidthOrHeight, 1},  // no screen yet: no zero factor
  };
  for (const Case& c : cases) {
    // A new scaler for each case keeps settings from carrying over. It belongs to no scene object:
    // the factor comes from its settings and the size passed in.
    CanvasScaler scaler;
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y << " m=" << c.match;
  }
}

class CanvasPlacement : public uitest::UiTest {};

TEST_F(CanvasPlacement, AnOverlayCanvasCoversTheScreenInReferenceUnits) {
  // Twice the reference on both axes, so the factor is 2 whatever the match value.
  engine::Screen::SetSize(2668, 1500, false);
  engine::Canvas* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
  engine::CanvasSystem::Update();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  const engine::Rect r = canvas->GetComponent<engine::RectTransform>()->rect();
  EXPECT_FLOAT_EQ(r.width, 1334);
  EXPECT_FLOAT_EQ(r.height, 750);
  // The canvas's corners are the screen's corners.
  const auto corners = canvas->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right. World units of an overlay canvas are
  // screen pixels, so these are full screen sizes although the rect itself measures 1334 x 750.
  EXPECT_NEAR(corners[0].x, 0, 1e-3);
  EXPECT_NEAR(corners[0].y, 0, 1e-3);
  EXPECT_NEAR(corners[2].x, 2668, 1e-3);
  EXPECT_NEAR(corners[2].y, 1500, 1e-3);
}

TEST_F(CanvasPlacement, ACameraCanvasFillsItsCamerasView) {
  engine::SceneObject* camObject = engine::SceneObject::Create("UICamera");
  // Away from the origin, so a conversion that ignored the camera's position would miss the points
  // below.
  camObject->transform().SetPosition({100, 50, -10});
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(5);
  engine::Canvas* canvas = MakeCanvas("Canvas");
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  engine::Image* img = MakeImage(canvas->sceneObject(), "Button", {0, 0}, {100, 100});
  // Zero puts the button at the canvas's centre, replacing the position it was created with.
  img->rectTransform()->SetAnchoredPosition({0, 0});
  engine::CanvasSystem::Update();
  // The screen centre is the canvas centre, and the button's rect holds it.
  EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*img->rectTransform(), {667, 375}, camera));
  // The button reaches 50 units from (667, 375), to 717 and 425: this point is just inside the
  // corner and the next, at 720, just past the edge.
  EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*img->rectTransform(), {716, 424}, camera));
  EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*img->rectTransform(), {720, 375}, camera));
  const Vector2 onScreen = canvas->WorldToScreen(img->transform()->position());
  EXPECT_NEAR(onScreen.x, 667, 1e-2);
  EXPECT_NEAR(onScreen.y, 375, 1e-2);
}

TEST_F(CanvasPlacement, AZeroScaleGivesNoNanOrInfinityInPointConversions) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::Image* img = MakeImage(canvas->sceneObject(), "Button", {400, 300}, {100, 100});
  engine::SceneObject* holder = engine::SceneObject::Create("Holder", canvas->sceneObject());
  holder->AddComponent<engine::RectTransform>();
  // Moved under Holder before the scale is set, so the zero comes from a parent and not from the
  // image's own scale.
  img->transform()->SetParent(&holder->transform());
  // A zero scale has no inverse, so a world point has no matching local point and the conversions
  // have to report failure.
  holder->transform().SetLocalScale({0, 0, 0});
  engine::CanvasSystem::Update();
  Vector2 local{7, 7};
  EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*img->rectTransform(), {400, 300},
                                                                                nullptr, local));
  // local starts finite, so this fails only if the refused call wrote a NaN or an infinity into
  // it.
  EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
  EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*img->rectTransform(), {400, 300}, nullptr));
  engine::Vector3 l;
  EXPECT_FALSE(engine::RectTransformUtility::WorldToLocal(*img->transform(), {400, 300, 0}, l));
  // Nothing under a zero scale is hit or drawn, and the scaler never hands out a zero factor.
  engine::PointerEventData data;
  data.position = {400, 300};
  std::vector<engine::RaycastResult> hits;
  MakeEventSystem()->RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty());
  MakeRenderer();
  // Having no batches passes too; what is ruled out is a vertex that is not finite.
  for (const auto& batch : engine::CanvasSystem::BuildBatches(*renderer))
    for (const auto& v : batch.vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
  // A stored zero would break later divisions by the factor, so the getter must stay above it.
  canvas->SetScaleFactor(0);
  EXPECT_GT(canvas->scaleFactor(), 0);
}

}  // namespace
