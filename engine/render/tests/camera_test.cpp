// Cameras: orthographic and perspective projections, world / screen / viewport
// conversions both ways, a projection set from outside, and which cameras count as main
// and live.

#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/render/render_texture.h"
#include "engine/render/tests/drawing_support.h"

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

using CameraTest = drawingtest::DrawingTest;

// The expected numbers follow from a camera at (667, 375, -10) with an orthographic size of 375:
// one world unit is one pixel, the world origin is the screen's bottom-left corner, and a point's
// depth is its z plus 10.
TEST_F(CameraTest, OrthographicConversionsAtTheDesignSize) {
  Camera* cam = DesignCamera();
  EXPECT_NEAR(cam->aspect(), 1334.0f / 750, 1e-5f);
  struct Case {
    Vector3 world, screen, viewport;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 10}, {0, 0, 10}},
      {{1334, 750, 0}, {1334, 750, 10}, {1, 1, 10}},
      {{667, 375, 5}, {667, 375, 15}, {0.5f, 0.5f, 15}},
      {{100, 700, -5}, {100, 700, 5}, {100.0f / 1334, 700.0f / 750, 5}},
      {{-200, 900, 0}, {-200, 900, 10}, {-200.0f / 1334, 1.2f, 10}},  // outside the view
  };
  // The way back starts from the expected value, not from the result just computed, so two errors
  // that cancel out cannot pass.
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.world.x) + "," + std::to_string(c.world.y);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f, what + " to screen");
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, 1e-4f, what + " to viewport");
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-2f, what + " back from screen");
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, 1e-2f, what + " back from viewport");
  }

  // Half the size is twice the zoom, about the camera's position.
  cam->SetOrthographicSize(187.5f);
  // The view is now 375 units high on 750 pixels, so 100 units right of the centre become 200
  // pixels.
  ExpectNear(cam->WorldToScreenPoint({667 + 100, 375, 0}), {667 + 200, 375, 10}, 1e-2f, "zoomed");

  // A camera turned a quarter about z sees the world turned the other way.
  cam->transform()->SetEulerAngles({0, 0, 90});
  cam->SetOrthographicSize(375);
  ExpectNear(cam->WorldToScreenPoint({667, 375 + 100, 0}), {667 + 100, 375, 10}, 1e-2f, "turned");
  ExpectNear(cam->ScreenToWorldPoint({667 + 100, 375, 10}), {667, 375 + 100, 0}, 1e-2f, "turned back");

  // A half-width viewport on the right: screen x of the view's left edge is 667.
  cam->transform()->SetEulerAngles({0, 0, 0});
  cam->SetRect({0.5f, 0, 0.5f, 1});
  // The viewport is 667 pixels wide and still 750 high, so the aspect halves with it.
  EXPECT_NEAR(cam->aspect(), 667.0f / 750, 1e-5f);
  EXPECT_NEAR(cam->WorldToScreenPoint(cam->ViewportToWorldPoint({0, 0.5f, 10})).x, 667, 1e-2f);
}

TEST_F(CameraTest, PerspectiveProjectionAndOneSetFromOutside) {
  Camera* cam = DesignCamera();
  cam->transform()->SetPosition({0, 0, 0});
  cam->SetOrthographic(false);
  cam->SetFieldOfView(90);
  cam->SetNearClipPlane(1);
  cam->SetFarClipPlane(101);
  cam->SetTargetTexture(std::make_shared<engine::RenderTexture>(200, 100));  // aspect 2

  const engine::Matrix4x4 p = cam->projectionMatrix();
  // With a field of view of 90 the vertical scale is 1 / tan(45) = 1, and aspect 2 halves the
  // horizontal one. The depth row is -(far + near) / (far - near) = -102 / 100 and -2 * far * near
  // / (far - near) = -202 / 100.
  const float expected[4][4] = {
      {0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -102.0f / 100, -2.0f * 101 / 100}, {0, 0, -1, 0}};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) EXPECT_NEAR(p.At(row, col), expected[row][col], 1e-5f) << row << "," << col;

  // At distance d the view is 2d high and 4d wide.
  struct Case {
    Vector3 world, viewport;
  };
  // At distance 10 the top edge is y = 10, hence viewport y 1. At 20 the left bottom corner is
  // (-40, -20). At 40 the view is 160 wide, so x = 10 lies 10 / 160 right of the middle.
  for (const Case& c : {Case{{0, 10, 10}, {0.5f, 1, 10}}, Case{{-40, -20, 20}, {0, 0, 20}},
                        Case{{10, 0, 40}, {0.5f + 10.0f / 160, 0.5f, 40}}}) {
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, 1e-4f, "perspective");
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world, 1e-3f, "perspective back");
  }
  ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {100, 100, 10}, 1e-3f, "screen of the target texture");

  // A projection set from outside holds until it is reset.
  engine::Matrix4x4 custom = p;
  custom.m[2][0] = 1;  // the frustum shifted sideways
  cam->SetProjectionMatrix(custom);
  EXPECT_TRUE(cam->hasCustomProjection());
  // The new angle must not disturb the custom matrix, yet it has to be remembered: after the reset
  // the vertical scale is 1 / tan(15), about 3.73.
  cam->SetFieldOfView(30);
  EXPECT_EQ(cam->projectionMatrix().m[2][0], 1);
  // This holds only if the inverse conversion uses the custom matrix as well.
  ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint({3, 4, 50})), {3, 4, 50}, 1e-3f, "custom round trip");
  cam->ResetProjectionMatrix();
  EXPECT_NEAR(cam->projectionMatrix().At(1, 1), 1 / std::tan(15 * 0.017453292f), 1e-4f);
}

TEST_F(CameraTest, MainAllCamerasAndCullingMask) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = DesignCamera("Plain");
  Camera* tagged = DesignCamera("Main");
  tagged->sceneObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{plain, tagged}));

  tagged->SetEnabled(false);
  // The untagged camera is still live, but main does not fall back to it.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{plain});
  tagged->SetEnabled(true);
  plain->sceneObject()->SetActive(false);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{tagged});
  engine::DestroyImmediate(tagged->sceneObject());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());

  Camera* ui = DesignCamera("UI");
  struct Case {
    std::int32_t mask;
    int layer;
    bool seen;
  };
  // Mask 32 is bit 5, so layer 5 is seen and layer 4 is not. Bit 31 makes the signed mask negative
  // and must still count. Layer 32 has no bit in a 32-bit mask, so it stays unseen even with every
  // bit set.
  for (const Case& c : {Case{-1, 0, true}, Case{-1, 31, true}, Case{32, 5, true}, Case{32, 0, false},
                        Case{32, 4, false}, Case{static_cast<std::int32_t>(0x80000000u), 31, true}, Case{0, 0, false},
                        Case{-1, 32, false}}) {
    ui->SetCullingMask(c.mask);
    EXPECT_EQ(ui->SeesLayer(c.layer), c.seen) << c.mask << " layer " << c.layer;
  }
}

}  // namespace
