#pragma once
// Shared by the game's tests: a fresh engine, settings in a temporary folder, the game's
// singletons and per-level flags back at their start values, and a first scene with the
// roots a level is placed under ("GameRoot" with its child "LevelRoot", and an object
// tagged "MainCamera").

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/timer/timer_manager.h"
#include "engine/bridge/fake_java_bridge.h"
#include "engine/device/paths.h"
#include "engine/driver/driver_phases.h"
#include "engine/frame/engine.h"
#include "engine/input/input.h"
#include "engine/log/log_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings.h"
#include "engine/tilemap/tile_map_builder.h"
#include "game/audio/audio_manager.h"
#include "game/level/component_manage.h"
#include "game/level/game_mange.h"

namespace gametest {

// Every per-level flag at its value at start.
inline void ResetLevelFlags() {
  using P = PlayerDataManger;
  P::NowCtrPlayer = 2;
  P::Door_Blue_Open = P::Door_Red_Open = false;
  P::nowLevelPrefb = {};
  P::PlayMoveR = P::PlayMoveL = P::MapScale = P::JumpBtnDwon = false;
  P::isSuccess = P::DoorNotOpenAuto = false;
  P::RedKeyGet = P::BlueKeyGet = false;
  P::MagnetActive = false;
  P::isPlayerCanMove = true;
}

// The shipped resources with the level maps of a fixtures folder in place of the shipped
// ones: made once per process (named after it, so trees running at once never share it)
// and removed at its end.
class ShippedResourcesWithLevels {
 public:
  ShippedResourcesWithLevels(const std::string& tag, const std::filesystem::path& levels) {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("redblue-" + tag + "-res-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::copy(REDBLUE_SOURCE_DIR "/assets/resources", dir_, fs::copy_options::recursive);
    for (const auto& e : fs::directory_iterator(dir_ / "levelpreb"))
      if (e.path().extension() == ".tmx") fs::remove(e.path());
    for (const auto& e : fs::directory_iterator(levels)) fs::copy(e.path(), dir_ / "levelpreb");
  }
  ~ShippedResourcesWithLevels() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ShippedResourcesWithLevels(const ShippedResourcesWithLevels&) = delete;
  ShippedResourcesWithLevels& operator=(const ShippedResourcesWithLevels&) = delete;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// Some folders of the shipped resources beside a fixtures folder of level maps (copied as
// "LevelPreb"): made once per process (named after it) and removed at its end.
class ShippedResourceFolders {
 public:
  ShippedResourceFolders(const std::string& tag, std::initializer_list<const char*> folders,
                         const std::filesystem::path& levels) {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("redblue-" + tag + "-res-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    for (const char* folder : folders) {
      fs::create_directories(dir_ / folder);
      fs::copy(fs::path(REDBLUE_SOURCE_DIR "/assets/resources") / folder, dir_ / folder, fs::copy_options::recursive);
    }
    fs::copy(levels, dir_ / "LevelPreb", fs::copy_options::recursive);
  }
  ~ShippedResourceFolders() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ShippedResourceFolders(const ShippedResourceFolders&) = delete;
  ShippedResourceFolders& operator=(const ShippedResourceFolders&) = delete;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

class GameTest : public ::testing::Test {
 protected:
  // The built-in resources the test reads (a fixtures folder).
  explicit GameTest(std::filesystem::path resources) : resources_(std::move(resources)) {}

  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::Engine::Instance().Reset();
    engine::Input::Reset();  // no key or pointer held over from an earlier test
    // Input, tweens and effects run in their frame phases, as under the drivers.
    engine::driver_detail::InstallPhases(nullptr, nullptr);
    engine::LogStore::Instance().ClearRecent();
    dataDir_ = std::filesystem::temp_directory_path() /
               ("redblue-game-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir_);
    engine::Paths::SetWritablePath(dataDir_);
    engine::Settings::ResetInstance();
    bridge_ = std::make_shared<engine::FakeJavaBridge>();
    engine::JavaBridge::SetCurrent(bridge_);
    engine::Resources::SetRoot(resources_);
    engine::ClearTileMapCache();
    EventDispatcher::Clear();
    PlayerDataManger::ResetInstance();
    ResetLevelFlags();
    ComponentManage::ResetInstance();
    ComponentManage::Instance()->ComponentRegist();
    GameMange::ResetInstance();
    if (!Framework::CSingleton<CTimerManager>::HasInstance()) Framework::CSingleton<CTimerManager>::CreateInstance();
    gameRoot_ = engine::SceneObject::Create("GameRoot");
    gameRoot_->SetTag("GameRoot");
    levelRoot_ = engine::SceneObject::Create("LevelRoot", gameRoot_);
    camera_ = engine::SceneObject::Create("Main Camera");
    camera_->SetTag("MainCamera");
  }

  void TearDown() override {
    AudioManager::DestroyInstance();
    GameMange::ResetInstance();
    ComponentManage::ResetInstance();
    EventDispatcher::Clear();
    ResetLevelFlags();
    PlayerDataManger::ResetInstance();
    if (Framework::CSingleton<CTimerManager>::HasInstance()) Framework::CSingleton<CTimerManager>::DestroyInstance();
    engine::driver_detail::RemovePhases();
    engine::Engine::Instance().Reset();
    engine::Settings::ResetInstance();
    engine::Paths::Reset();
    engine::JavaBridge::SetCurrent(nullptr);
    std::filesystem::remove_all(dataDir_);
    engine::LogStore::Instance().SetEchoToStderr(true);
  }

  // Frames of 1/60 s, with the frame loop as the game runs it (timers included).
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Engine::Instance().Frame(1.0 / 60);
      if (CTimerManager* timers = Framework::CSingleton<CTimerManager>::Instance()) timers->Update();
    }
  }

  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& e : engine::LogStore::Instance().Recent())
      if (e.severity == engine::LogSeverity::Error) out.push_back(e.message);
    return out;
  }

  // Places level n as the start button does.
  void PlaceLevel(int n) {
    PlayerDataManger::Instance()->SetNowUseLevel(n);
    GameMange::Instance()->SpwanLevel();
  }

  engine::SceneObject* levelRoot() const { return levelRoot_; }
  // What the game asked of the host application.
  engine::FakeJavaBridge& host() const { return *bridge_; }
  engine::SceneObject* camera() const { return camera_; }

 private:
  std::filesystem::path resources_;
  std::filesystem::path dataDir_;
  std::shared_ptr<engine::FakeJavaBridge> bridge_;
  engine::SceneObject* gameRoot_ = nullptr;
  engine::SceneObject* levelRoot_ = nullptr;
  engine::SceneObject* camera_ = nullptr;
};

}  // namespace gametest
