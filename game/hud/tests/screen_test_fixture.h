#pragma once
// Shared by the screens' tests: the game fixture over a resource root made of the game's
// own form templates, UI sprites and texts, plus two tiny levels whose characters are bare
// objects; a form manager, the first scene's MainS and EffectManager, and frames that run
// the form manager as the framework does.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/bundle/ab_utility.h"
#include "content/res/ab_mgr.h"
#include "core/event/event_router.h"
#include "engine/template/template.h"
#include "core/timer/timer_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/input/input.h"
#include "game/hud/effect_manager.h"
#include "game/hud/main_s.h"
#include "game/level/level_hooks.h"
#include "game/level/tests/game_test_fixture.h"
#include "engine/template/component_registry.h"
#include "ui/form/ui_manager.h"

namespace screentest {

namespace fs = std::filesystem;

inline fs::path TestResourceRoot() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return fs::temp_directory_path() /
         ("redblue-screens-" + std::to_string(::getpid()) + "-" + std::string(info->test_suite_name()) + "-" +
          info->name()) /
         "resources";
}

// The fixture levels' characters: present, and nothing more.
class StandInCharacter : public LevelCharacter {
 public:
  void stopGame(bool) override {}
};

class ScreenTest : public gametest::GameTest {
 protected:
  ScreenTest() : GameTest(TestResourceRoot()) {}

  void SetUp() override {
    root_ = TestResourceRoot();
    fs::remove_all(root_.parent_path());
    fs::create_directories(root_);
    const fs::path assets = fs::path(REDBLUE_SOURCE_DIR) / "assets/resources";
    for (const char* folder : {"UIFromPrefb", "UIPrefab", "UI", "ComponentUI", "Sprites", "Data", "music"})
      fs::copy(assets / folder, root_ / folder, fs::copy_options::recursive);
    fs::copy(fs::path(REDBLUE_SOURCE_DIR) / "game/hud/tests/fixtures/resources", root_, fs::copy_options::recursive);
    engine::Template::ClearCache();
    ABSystem::ResetForTesting();
    AbUtility::ResetForTesting();
    GameTest::SetUp();
    engine::RegisterComponentType<StandInCharacter>("StandInCharacter");
    // Forms load through the resource manager, as under the game.
    engine::SceneObject::Create("ABSystem")->AddComponent<ABSystem>();
    EventRouter::CreateInstance();
    UGUI::CUIManager::CreateInstance();
    mainS_ = engine::SceneObject::Create("MainS")->AddComponent<MainS>();
    auto* effects = engine::SceneObject::Create("EffectManager")->AddComponent<EffectManager>();
    effects->coinItem.path = "UIPrefab/CoinItem";
    effects->keyItem.path = "UIPrefab/KeyItem";
    effects->magnetItem.path = "UIPrefab/MagnetItem";
    // The level camera as the first scene has it, so world points map to the screen.
    auto* camera = this->camera()->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(375);
    this->camera()->transform().SetPosition({0, 0, -10});
    engine::Input::Reset();
  }

  void TearDown() override {
    UGUI::CUIManager::DestroyInstance();
    EventRouter::DestroyInstance();
    GameTest::TearDown();
    ABSystem::ResetForTesting();
    AbUtility::ResetForTesting();
    engine::Template::ClearCache();
    fs::remove_all(root_.parent_path());
  }

  static UGUI::CUIManager& ui() { return *UGUI::CUIManager::Instance(); }

  // Frames of 1/60 s with the form manager's steps after the frame's own, as the
  // framework object runs them.
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Engine::Instance().Frame(1.0 / 60);
      if (CTimerManager* timers = CTimerManager::Instance()) timers->Update();
      ui().Update();
      ui().LateUpdate();
    }
  }
  static void RunSeconds(double seconds) { Run(static_cast<int>(seconds * 60 + 0.5)); }

  // Where a control of a form is on the screen (pixels, y up).
  static engine::Vector2 ScreenPointOf(engine::SceneObject* control) {
    return engine::RectTransformUtility::WorldToScreenPoint(ui().uiCamera(), control->transform().position());
  }
  static engine::InputEvent Pointer(engine::InputEventType type, int id, engine::SceneObject* control) {
    return engine::InputEvent::Pointer(type, id, ScreenPointOf(control));
  }
  // One frame with these input events.
  static void Input(std::vector<engine::InputEvent> events) {
    for (const auto& e : events) engine::Input::Queue(e);
    Run(1);
  }
  static void Click(engine::SceneObject* control) {
    Input({Pointer(engine::InputEventType::PointerDown, 9, control)});
    Input({Pointer(engine::InputEventType::PointerUp, 9, control)});
  }

  // The statistics events sent to the host, in order, as "event remark1".
  std::vector<std::string> StatEvents() const {
    std::vector<std::string> out;
    for (const auto& call : host().Calls()) {
      if (call.method != "statEvent") continue;
      // The host takes (event, location, remark1, remark2).
      std::string line = call.args.at(0).AsString();
      if (auto remark = call.args.at(2).AsOptionalString()) line += " " + *remark;
      out.push_back(line);
    }
    return out;
  }

  MainS* mainS_ = nullptr;

 private:
  fs::path root_;
};

}  // namespace screentest
