#pragma once
// Shared by the pointer tests: the canvas fixture with an event system and a canvas, the
// engine's frame loop driving input (so times come from the frame clock), and a screen
// stand-in whose methods are bound as handlers and write what they saw into one log.

#include <string>
#include <vector>

#include "engine/frame/engine.h"
#include "engine/time/time.h"
#include "engine/ui/tests/ui_test_support.h"

namespace pointertest {

using engine::Vector2;

// Plays the part of a screen: handlers are (this, method) pairs, as screens bind them.
struct Screen {
  std::vector<std::string> log;
  void Note(const char* what, const engine::PointerEventData& d) { log.push_back(what + std::to_string(d.pointerId)); }
  void OnClick(engine::PointerEventData& d) { Note("click", d); }
  void OnDown(engine::PointerEventData& d) { Note("down", d); }
  void OnUp(engine::PointerEventData& d) { Note("up", d); }
  void OnEnter(engine::PointerEventData& d) { Note("enter", d); }
  void OnExit(engine::PointerEventData& d) { Note("exit", d); }
  void OnItem(engine::PointerEventData& d) { Note("item", d); }
  std::string Joined() const {
    std::string s;
    for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
    return s;
  }
};

class PointerTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    system = MakeEventSystem();
    canvas = MakeCanvas("Canvas");
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Input, [] { engine::Input::Update(); });
  }
  void TearDown() override {
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Input, std::function<void()>());
    UiTest::TearDown();
  }
  // One engine frame of `dt` seconds with these pointer events; the event system runs in
  // the frame's update pass.
  void Step(std::vector<engine::InputEvent> events, double dt = 1.0 / 60) {
    engine::CanvasSystem::Update();  // graphics added since take part
    for (const auto& e : events) engine::Input::Queue(e);
    engine::Engine::Instance().Frame(dt);
  }
  void Idle(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step({}, dt);
  }
  // An object with a rect but no graphic, centred at a screen point.
  engine::SceneObject* Bare(const char* name, Vector2 centre, Vector2 size = {100, 100}) {
    engine::SceneObject* o = engine::SceneObject::Create(name, canvas->sceneObject());
    auto* rt = o->AddComponent<engine::RectTransform>();
    engine::CanvasSystem::Update();
    rt->SetSizeDelta(size);
    Place(rt, centre);
    return o;
  }
  engine::SceneObject* Button(const char* name, Vector2 centre, Vector2 size = {100, 100}) {
    return MakeImage(canvas->sceneObject(), name, centre, size)->sceneObject();
  }

  engine::EventSystem* system = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace pointertest
