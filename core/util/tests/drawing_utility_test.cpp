// The utilities over drawn objects: the camera snapshot, the size of an object by its
// renderers, and the rect transform reset.

#include <gtest/gtest.h>

#include <memory>

#include "core/util/game_utility.h"
#include "core/util/utility.h"
#include "core/util/utils.h"
#include "engine/device/screen.h"
#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/render/camera.h"
#include "engine/render/draw_pass.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;

std::shared_ptr<engine::Sprite> Solid(int w, int h) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {255, 0, 0, 255});
  return engine::Sprite::Create(engine::Texture::FromPixels(w, h, rgba), nullptr, {0.5f, 0.5f}, 1);
}

class DrawingUtilityTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::Engine::Instance().Reset();
    engine::Screen::Reset();
  }
  void TearDown() override {
    engine::Engine::Instance().Reset();
    engine::LogStore::Instance().SetEchoToStderr(true);
  }
  static engine::SpriteRenderer* SpriteOn(engine::SceneObject* o, int w, int h) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(Solid(w, h));
    return r;
  }
};

TEST_F(DrawingUtilityTest, SnapshootRendersOnceAndRestoresTheTargets) {
  // A camera over world (0, 0)..(1334, 750), a red sprite at (100, 100).
  engine::SceneObject* o = engine::SceneObject::Create("Camera");
  o->transform().SetPosition({667, 375, -10});
  auto* cam = o->AddComponent<engine::Camera>();
  cam->SetBackgroundColor({0, 0, 1, 1});
  auto own = std::make_shared<engine::RenderTexture>(8, 8);
  cam->SetTargetTexture(own);
  engine::RenderTexture active(4, 4);
  engine::RenderTexture::SetActive(&active);
  SpriteOn(engine::SceneObject::Create("Sprite"), 20, 20)->transform()->SetPosition({100, 100, 0});

  // Half the design size: every texel is two world units.
  std::shared_ptr<engine::Texture> shot = GameUtility::Snapshoot(cam, 667, 375);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Width(), 667);
  EXPECT_EQ(shot->Height(), 375);
  EXPECT_EQ(shot->PixelRgba(50, 375 - 1 - 50), kRed);
  EXPECT_EQ(shot->PixelRgba(300, 100), kBlue);
  EXPECT_EQ(cam->targetTexture(), own);
  EXPECT_EQ(engine::RenderTexture::active(), &active);
  EXPECT_EQ(own->ReadPixels().PixelRgba(1, 1), 0u);  // its own target was not drawn into

  EXPECT_EQ(GameUtility::Snapshoot(nullptr, 10, 10), nullptr);
  EXPECT_THROW(GameUtility::Snapshoot(cam, 0, 10), std::invalid_argument);
  EXPECT_EQ(cam->targetTexture(), own);
  engine::RenderTexture::SetActive(nullptr);
}

TEST_F(DrawingUtilityTest, GameObjectSizeIsTheLargestRendererSizePerAxis) {
  engine::SceneObject* root = engine::SceneObject::Create("Root");
  engine::SceneObject* tall = engine::SceneObject::Create("Tall", root);
  engine::SceneObject* wide = engine::SceneObject::Create("Wide", root);
  engine::SceneObject* hidden = engine::SceneObject::Create("Hidden", wide);
  EXPECT_EQ(Utility::GetGameObjectSize(root), engine::Vector3());  // no renderers at all
  EXPECT_EQ(Utility::GetGameObjectSize(nullptr), engine::Vector3());

  SpriteOn(tall, 10, 40);
  SpriteOn(wide, 30, 5)->transform()->SetPosition({500, 0, 0});  // where it is does not matter
  SpriteOn(hidden, 300, 300);
  hidden->SetActive(false);  // the child search leaves inactive objects out
  EXPECT_EQ(Utility::GetGameObjectSize(root), engine::Vector3(30, 40, 0));

  SpriteOn(root, 20, 20)->transform()->SetLocalScale({3, 1, 1});  // the children grow with it
  EXPECT_EQ(Utility::GetGameObjectSize(root), engine::Vector3(90, 40, 0));
  EXPECT_EQ(Utility::GetGameObjectSize(tall), engine::Vector3(30, 40, 0));  // under the scaled root
}

TEST_F(DrawingUtilityTest, ResetRectTransformZeroesTheAnchoredPlacement) {
  engine::SceneObject* o = engine::SceneObject::Create("Panel");
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition3D({15, 25, 7});
  o->transform().SetLocalEulerAngles({0, 0, 30});
  o->transform().SetLocalScale({2, 2, 2});

  Utils::ResetRectTransform(rt);
  EXPECT_EQ(rt->anchoredPosition3D(), engine::Vector3());
  // Anchored at the canvas's bottom-left corner, so the local position is that corner.
  EXPECT_EQ(o->transform().localPosition(), engine::Vector3(-667, -375, 0));
  EXPECT_EQ(o->transform().localRotation(), engine::Quaternion::Identity());
  EXPECT_EQ(o->transform().localScale(), engine::Vector3(1, 1, 1));
  Utils::ResetRectTransform(nullptr);
}

}  // namespace
