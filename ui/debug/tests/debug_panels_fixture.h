#pragma once
// Shared by the developer panel tests: the resource fixture with the shipped templates of
// the test panel and the log console, a form manager, frames that run input and the form manager, and clicks
// at window points (top-left origin, as the window tests click).

#include <fstream>
#include <iterator>
#include <string>

#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_system.h"
#include "ui/debug/log_console_loader.h"
#include "content/res/tests/res_fixture.h"
#include "core/event/event_router.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_manager.h"

namespace debugtest {

class DebugPanelsTest : public restest::ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    for (const char* path : {"Canvas_Test.json", "Canvas_Debug.json", "Debug/Canvas_LogConsole.json"}) {
      std::ifstream in(std::string(REDBLUE_SOURCE_DIR) + "/assets/resources/" + path);
      AddResource(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    EventRouter::CreateInstance();
    UGUI::CUIManager::CreateInstance();
    UGUI::LogConsoleLoader::ResetForTesting();
    engine::Input::Reset();
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Input, [] { engine::Input::Update(); });
  }
  void TearDown() override {
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Input, std::function<void()>());
    UGUI::LogConsoleLoader::ResetForTesting();
    engine::Input::Reset();
    UGUI::CUIManager::DestroyInstance();
    EventRouter::DestroyInstance();
    ResFixture::TearDown();
  }
  UGUI::CUIManager& ui() { return *UGUI::CUIManager::Instance(); }
  // One frame: input, the event system, then the form manager's pass.
  void Frame(double dt = 0.1) {
    engine::CanvasSystem::Update();
    engine::Engine::Instance().Frame(dt);
    ui().Update();
  }
  // A left click at a window point, pressed and released in two frames.
  void Click(float x, float y) {
    const engine::Vector2 at{x, static_cast<float>(engine::Screen::Height()) - y};
    engine::Input::Queue(
        engine::InputEvent::Pointer(engine::InputEventType::PointerDown, engine::Input::kMousePointer, at, 0));
    Frame();
    engine::Input::Queue(
        engine::InputEvent::Pointer(engine::InputEventType::PointerUp, engine::Input::kMousePointer, at, 0));
    Frame();
    Frame();  // past the click debounce
  }
};

}  // namespace debugtest
