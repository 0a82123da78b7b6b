#pragma once
// Shared by the camera and draw-pass tests: a fresh engine with the drawing components
// registered, a design-sized software renderer, a camera that maps world units one to one
// onto design pixels (world (0, 0) at the bottom-left corner), and solid-colour sprites.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/device/screen.h"
#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/render/camera.h"
#include "engine/render/draw_pass.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace drawingtest {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kBlack = 0x000000FF;

// RGBA pixels from 0xRRGGBBAA values, top row first.
inline std::vector<std::uint8_t> Pixels(const std::vector<std::uint32_t>& colours) {
  std::vector<std::uint8_t> out;
  for (std::uint32_t c : colours)
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(c >> shift));
  return out;
}

inline std::shared_ptr<engine::Texture> Picture(int w, int h, const std::vector<std::uint32_t>& colours) {
  return engine::Texture::FromPixels(w, h, Pixels(colours));
}

// A w x h world-unit sprite of one colour (one texel per unit), pivot at the centre.
inline std::shared_ptr<engine::Sprite> Solid(std::uint32_t colour, int w = 10, int h = 10) {
  return engine::Sprite::Create(Picture(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, colour)),
                                nullptr, {0.5f, 0.5f}, 1);
}

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::Engine::Instance().Reset();
    engine::Screen::Reset();
    engine::LogStore::Instance().ClearRecent();
    renderer = engine::Renderer::CreateSoftware(engine::Renderer::kDesignWidth, engine::Renderer::kDesignHeight);
    ASSERT_NE(renderer, nullptr);
    engine::Renderer::SetCurrent(renderer.get());
  }
  void TearDown() override {
    engine::Engine::Instance().Reset();
    engine::Renderer::SetCurrent(nullptr);
    renderer.reset();
    engine::LogStore::Instance().SetEchoToStderr(true);
  }

  // An orthographic camera showing world (0, 0)..(1334, 750), background black.
  static engine::Camera* DesignCamera(const char* name = "Camera") {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->transform().SetPosition({667, 375, -10});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(375);
    cam->SetBackgroundColor(engine::Color::Black());
    return cam;
  }
  static engine::SpriteRenderer* SpriteAt(std::shared_ptr<engine::Sprite> sprite, engine::Vector3 at,
                                          int sortingOrder = 0, int layer = 0) {
    engine::SceneObject* o = engine::SceneObject::Create("Sprite");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingOrder(sortingOrder);
    return r;
  }
  // The colour at world (x, y) in the last frame (y up, one unit per pixel).
  std::uint32_t At(float x, float y) const {
    return frame.PixelRgba(static_cast<int>(x), engine::Renderer::kDesignHeight - 1 - static_cast<int>(y));
  }
  void Draw() {
    renderer->DrawFrame();
    frame = renderer->CaptureFrame();
    ASSERT_FALSE(frame.Empty());
  }

  std::unique_ptr<engine::Renderer> renderer;
  engine::FrameCapture frame;
};

}  // namespace drawingtest
