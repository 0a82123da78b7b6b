// The ripple on a camera: its material's numbers from the fields and the time since Play,
// pixels moved inside the ring and left alone outside it, and nothing done while disabled.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/frame/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "game/demo/wave_effect.h"
#include "game/level/tests/game_test_fixture.h"

namespace {

constexpr float kHalfPi = 1.5707964f;

// Red counts the column and green the row (each modulo 256), so where a pixel came from
// can be read off it.
engine::FrameCapture Gradient(int w, int h) {
  engine::FrameCapture f;
  f.width = w;
  f.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.rgba.insert(f.rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
  return f;
}

int Red(const engine::FrameCapture& f, int x, int y) { return static_cast<int>(f.PixelRgba(x, y) >> 24); }

// Distance of pixel (x, y) from the picture's centre in picture heights.
float FromCentre(const engine::FrameCapture& f, int x, int y) {
  const float dx = ((x + 0.5f) / f.width - 0.5f) * f.width / f.height;
  const float dy = (1 - (y + 0.5f) / f.height) - 0.5f;
  return std::sqrt(dx * dx + dy * dy);
}

TEST(Ripple, MovesPixelsInsideTheRingAlongTheRayAndLeavesTheRestAlone) {
  const engine::FrameCapture source = Gradient(200, 100);
  // distanceFactor 0 and time × timeFactor = ±π/2 give a sine of ±1 everywhere: at the
  // ring's middle the picture comes from totalFactor × kWaveAmplitude = 0.1 heights (10
  // pixels) farther out, or nearer in.
  struct Case {
    const char* what;
    float timeFactor, totalFactor;
    int shiftAtMiddle;
  } cases[] = {{"outwards", kHalfPi, 5, 10}, {"inwards", -kHalfPi, 5, -10}, {"flat", kHalfPi, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaveParameters p{0, c.timeFactor, c.totalFactor, 0.2f, 0.3f, {0.5f, 0.5f, 0, 0}};
    engine::FrameCapture out;
    Ripple(p, 1, source, out);
    ASSERT_EQ(out.width, 200);
    ASSERT_EQ(out.rgba.size(), source.rgba.size());
    // Right of the centre, 0.3 heights away (x 130 of 200, a row at the middle).
    EXPECT_NEAR(Red(out, 130, 49) - 130, c.shiftAtMiddle, 1.5);
    // Left of it the ray points the other way.
    EXPECT_NEAR(Red(out, 69, 49) - 69, -c.shiftAtMiddle, 1.5);
    int changedOutside = 0, changedInside = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool changed = out.PixelRgba(x, y) != source.PixelRgba(x, y);
        (std::fabs(FromCentre(source, x, y) - 0.3f) < 0.1f ? changedInside : changedOutside) += changed;
      }
    EXPECT_EQ(changedOutside, 0);
    if (c.shiftAtMiddle != 0) EXPECT_GT(changedInside, 1000);
    else EXPECT_EQ(changedInside, 0);
  }
}

class WaveEffectTest : public gametest::GameTest {
 protected:
  WaveEffectTest() : GameTest(REDBLUE_SOURCE_DIR "/assets/resources") {}
  void SetUp() override {
    GameTest::SetUp();
    renderer = engine::Renderer::CreateSoftware(engine::Renderer::kDesignWidth, engine::Renderer::kDesignHeight);
    ASSERT_NE(renderer, nullptr);
    engine::Renderer::SetCurrent(renderer.get());
    // One texel per design pixel over the whole screen.
    const engine::FrameCapture g = Gradient(engine::Renderer::kDesignWidth, engine::Renderer::kDesignHeight);
    engine::SceneObject* picture = engine::SceneObject::Create("Picture");
    picture->transform().SetPosition({667, 375, 0});
    picture->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Sprite::Create(engine::Texture::FromPixels(g.width, g.height, g.rgba), nullptr, {0.5f, 0.5f}, 1));
    engine::SceneObject* camObject = engine::SceneObject::Create("Camera");
    camObject->transform().SetPosition({667, 375, -10});
    camObject->AddComponent<engine::Camera>()->SetOrthographicSize(375);
    wave = camObject->AddComponent<WaveEffect>();
  }
  void TearDown() override {
    engine::Renderer::SetCurrent(nullptr);
    renderer.reset();
    GameTest::TearDown();
  }
  // Frames of a quarter second, which add up exactly.
  static void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 4); ++i) engine::Engine::Instance().Frame(0.25);
  }
  engine::FrameCapture Draw() {
    renderer->DrawFrame();
    return renderer->CaptureFrame();
  }

  std::unique_ptr<engine::Renderer> renderer;
  WaveEffect* wave = nullptr;
};

TEST_F(WaveEffectTest, TheRingHasTravelledWaveSpeedTimesTheTimeSincePlay) {
  EXPECT_EQ(wave->material(), nullptr) << "made on the first picture";
  Seconds(10);
  ASSERT_FLOAT_EQ(engine::Time::time(), 10);
  wave->Play(0.3f);
  Seconds(1);
  Draw();
  ASSERT_NE(wave->material(), nullptr);
  const engine::Material& m = *wave->material();
  EXPECT_EQ(m.shader(), "Game/UI/Effect/Wave");
  EXPECT_FLOAT_EQ(m.GetFloat("_curWaveDis"), 0.3f);
  EXPECT_FLOAT_EQ(m.GetFloat("_distanceFactor"), 60);
  EXPECT_FLOAT_EQ(m.GetFloat("_timeFactor"), -30);
  EXPECT_FLOAT_EQ(m.GetFloat("_totalFactor"), 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_waveWidth"), 0.3f);
  EXPECT_EQ(m.GetVector("_startPos"), (engine::Vector4{0.5f, 0.5f, 0, 0}));
  EXPECT_FLOAT_EQ(wave->waveSpeed, 0.3f);

  // The fields are read again for every picture.
  wave->waveWidth = 0.1f;
  Seconds(1);
  Draw();
  EXPECT_FLOAT_EQ(m.GetFloat("_waveWidth"), 0.1f);
  EXPECT_FLOAT_EQ(m.GetFloat("_curWaveDis"), 0.6f);
}

TEST_F(WaveEffectTest, TheCamerasPictureRipplesInsideTheRingOnlyAndNotWhileDisabled) {
  wave->SetEnabled(false);
  const engine::FrameCapture plain = Draw();
  ASSERT_FALSE(plain.Empty());
  wave->SetEnabled(true);
  wave->totalFactor = 5;
  wave->Play(0.3f);
  Seconds(1);
  wave->SetEnabled(false);
  EXPECT_EQ(Draw().rgba, plain.rgba) << "a disabled effect does nothing";
  wave->SetEnabled(true);
  const engine::FrameCapture rippled = Draw();
  ASSERT_EQ(rippled.rgba.size(), plain.rgba.size());
  int changedInside = 0, changedOutside = 0;
  for (int y = 0; y < plain.height; y += 3)
    for (int x = 0; x < plain.width; x += 3) {
      const bool changed = rippled.PixelRgba(x, y) != plain.PixelRgba(x, y);
      (std::fabs(FromCentre(plain, x, y) - 0.3f) < 0.15f ? changedInside : changedOutside) += changed;
    }
  EXPECT_EQ(changedOutside, 0);
  EXPECT_GT(changedInside, 1000);
}

}  // namespace
