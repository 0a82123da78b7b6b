#pragma once
// Shared by the widget tests: the form fixture (resources, form manager, event router)
// and a helper that builds a tree from template text.

#include <memory>
#include <string>
#include <vector>

#include "engine/frame/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_system.h"
#include "engine/render/sprite.h"
#include "engine/template/template.h"
#include "engine/time/time.h"
#include "ui/form/tests/form_fixture.h"

namespace widgettest {

class WidgetFixture : public formtest::FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Input, [] { engine::Input::Update(); });
  }
  void TearDown() override {
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Input, std::function<void()>());
    FormFixture::TearDown();
  }
  static engine::SceneObject* Build(const std::string& json, engine::SceneObject* parent = nullptr) {
    auto tpl = engine::Template::Parse(json, "widget_test.json");
    return engine::Instantiate(tpl, parent);
  }
  // Runs one frame with these pointer events queued first.
  static void Pointer(std::vector<engine::InputEvent> events) {
    engine::CanvasSystem::Update();
    for (const auto& e : events) engine::Input::Queue(e);
    Frames(1);
  }
  static engine::InputEvent Down(engine::Vector2 p, int id = 0) {
    return engine::InputEvent::Pointer(engine::InputEventType::PointerDown, id, p);
  }
  static engine::InputEvent Up(engine::Vector2 p, int id = 0) {
    return engine::InputEvent::Pointer(engine::InputEventType::PointerUp, id, p);
  }
  // A one-colour sprite of w x h pixels at 100 pixels per unit.
  static std::shared_ptr<engine::Sprite> Solid(int w, int h, std::uint8_t shade = 255) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, shade);
    return engine::Sprite::Create(engine::Texture::FromPixels(w, h, rgba), nullptr, {0.5f, 0.5f}, 100, {});
  }
  // Runs frames of dt seconds through the whole frame loop, each followed by the form
  // manager's pass (which the framework object makes in a running game).
  static void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      engine::Engine::Instance().Frame(dt);
      if (UGUI::CUIManager::HasInstance()) UGUI::CUIManager::Instance()->Update();
    }
  }
};

}  // namespace widgettest
