// A level as the game runs it headless: the cost of one frame of the busiest shipped level
// (the one with the most physics bodies once placed; input, physics,
// the characters' and components' logic, timers, tweens and the in-level form; nothing is
// drawn) beside one bare Box2D step of a copy of the same bodies and shapes, the cost of
// placing the level (GameMange::SpwanLevel), and the peak memory of the game executable
// playing the level headless.
//
// The game is started as the executable starts it (every layer's types, the first scene,
// the loading screen, the main screen); the level is then started as the start button
// starts one. A frame runs 5 physics steps of 0.02 s every 6 frames of 1/60 s.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_composition.h"
#include "content/content_types.h"
#include "content/res/ab_mgr.h"
#include "core/bridge/desktop_host.h"
#include "core/core_types.h"
#include "core/data/player_data_manger.h"
#include "core/thread/loom_util.h"
#include "engine/audio/audio_system.h"
#include "engine/base/host_clock.h"
#include "engine/device/paths.h"
#include "engine/driver/driver_phases.h"
#include "engine/driver/headless_driver.h"
#include "engine/engine_types.h"
#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/game_types.h"
#include "game/level/game_mange.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"
#include "ui/ui_types.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kStep = 0.02f;

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Engine::Instance().Frame(kFrame);
}

// The game up to its main screen, once per process.
class Game {
 public:
  static Game& Get() {
    static Game game;
    return game;
  }
  const std::string& error() const { return error_; }
  int level() const { return level_; }

  // Starts the measured level as the start button does; false when it cannot be placed.
  bool StartLevel() { return StartLevel(level_); }

 private:
  bool StartLevel(int level) {
    PlayerDataManger::Instance()->SetNowUseLevel(level);
    UGUI::CUIManager* ui = UGUI::CUIManager::Instance();
    ui->CloseForm(UGUI::UIFormName::MainForm);
    ui->OpenForm(UGUI::UIFormName::GamePlay, false, true, false);
    GameMange::Instance()->SpwanLevel();
    if (!PlayerDataManger::nowLevelPrefb) {
      error_ = "level " + std::to_string(level) + " cannot be placed (see the log)";
      return false;
    }
    return true;
  }

  // Places every shipped level once and keeps the one with the most bodies.
  void PickBusiestLevel() {
    const std::filesystem::path maps = REDBLUE_LEVEL_DIR;
    std::size_t most = 0;
    for (int n = 1; std::filesystem::exists(maps / ("level_" + std::to_string(n) + ".tmx")); ++n) {
      if (!StartLevel(n)) return;
      Frames(1);  // the replaced level is freed at the end of the frame
      const auto bodies = static_cast<std::size_t>(engine::PhysicsWorld::Instance().world().GetBodyCount());
      if (bodies > most) {
        most = bodies;
        level_ = n;
      }
    }
  }

  Game() {
    dataDir_ = std::filesystem::temp_directory_path() / ("redblue-bench-level-" + std::to_string(::getpid()));
    engine::Paths::SetWritablePath(dataDir_);
    engine::HostClock::Pin(engine::HeadlessDriver::kStartUtcMs);
    engine::AudioSystem::SetWantDevice(false);
    engine::JavaBridge::SetCurrent(std::make_shared<bridge::DesktopHost>(bridge::DesktopHostOptions{}));
    engine::RegisterEngineTypes();
    core::RegisterCoreTypes();
    content::RegisterContentTypes();
    ui::RegisterUiTypes();
    game::RegisterGameTypes();
    app::ComposeGameSystem();
    engine::SceneObject::Create("ABSystem")->AddComponent<ABSystem>();
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    scenes.AddScene("Launch", "Scenes/Launch");
    if (!scenes.LoadScene("Launch")) {
      error_ = "the first scene cannot be loaded";
      return;
    }
    LoomUtil::Current();
    engine::driver_detail::InstallPhases(nullptr, nullptr);
    // As the replays do: the level starts from the main screen, or without it after a while.
    for (int i = 0; i < 900 && !MainScreen(); ++i) Frames(1);
    PickBusiestLevel();
  }
  ~Game() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  static bool MainScreen() {
    return UGUI::CUIManager::HasInstance() && UGUI::CUIManager::Instance()->GetForm(UGUI::UIFormName::MainForm);
  }

  std::filesystem::path dataDir_;
  std::string error_;
  int level_ = 1;
};

// Lets a bare world keep the game's layer matrix: each copied fixture carries its layer.
class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(engine::PhysicsSettings settings) : settings_(std::move(settings)) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return settings_.LayersCollide(static_cast<int>(a->GetUserData().pointer),
                                   static_cast<int>(b->GetUserData().pointer));
  }

 private:
  engine::PhysicsSettings settings_;
};

// A bare Box2D world holding a copy of every body and fixture of the game's world.
struct BareCopy {
  std::unique_ptr<b2World> world;
  std::unique_ptr<LayerFilter> filter;

  BareCopy() {
    engine::PhysicsWorld& game = engine::PhysicsWorld::Instance();
    b2World& source = game.world();
    world = std::make_unique<b2World>(source.GetGravity());
    filter = std::make_unique<LayerFilter>(game.settings());
    world->SetContactFilter(filter.get());
    for (b2Body* b = source.GetBodyList(); b != nullptr; b = b->GetNext()) {
      b2BodyDef def;
      def.type = b->GetType();
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      def.linearVelocity = b->GetLinearVelocity();
      def.angularVelocity = b->GetAngularVelocity();
      def.gravityScale = b->GetGravityScale();
      def.fixedRotation = b->IsFixedRotation();
      def.bullet = b->IsBullet();
      def.enabled = b->IsEnabled();
      def.awake = b->IsAwake();
      def.allowSleep = b->IsSleepingAllowed();
      b2Body* copy = world->CreateBody(&def);
      for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        fd.userData.pointer = static_cast<std::uintptr_t>(LayerOf(f));
        copy->CreateFixture(&fd);
      }
      b2MassData mass;
      b->GetMassData(&mass);
      copy->SetMassData(&mass);
    }
  }

  // The host's fixtures point at their collider.
  static int LayerOf(b2Fixture* f) {
    const auto* collider = reinterpret_cast<const engine::Collider2D*>(f->GetUserData().pointer);
    return collider != nullptr && collider->sceneObject() != nullptr ? collider->sceneObject()->layer() : 0;
  }
};

void BM_LevelHeadlessFrame(benchmark::State& state) {
  Game& game = Game::Get();
  if (!game.error().empty() || !game.StartLevel()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  Frames(120);  // the level settles: characters land, the form's fly-ins end
  for (auto _ : state) engine::Engine::Instance().Frame(kFrame);
  state.counters["bodies"] = engine::PhysicsWorld::Instance().world().GetBodyCount();
}
BENCHMARK(BM_LevelHeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelBareBox2DStep(benchmark::State& state) {
  Game& game = Game::Get();
  if (!game.error().empty() || !game.StartLevel()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  Frames(120);
  BareCopy bare;
  for (auto _ : state) bare.world->Step(kStep, 8, 3);
  state.counters["bodies"] = bare.world->GetBodyCount();
  state.counters["contacts"] = bare.world->GetContactCount();
}
BENCHMARK(BM_LevelBareBox2DStep)->Unit(benchmark::kMicrosecond);

// Placing the level again, and the end of the frame that frees the level it replaces.
void BM_SpwanLevel(benchmark::State& state) {
  Game& game = Game::Get();
  if (!game.error().empty() || !game.StartLevel()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  Frames(1);
  for (auto _ : state) {
    GameMange::Instance()->SpwanLevel();
    state.PauseTiming();
    Frames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpwanLevel)->Unit(benchmark::kMicrosecond);

// The executable playing the level headless for 600 frames after it is placed (an empty
// replay of it), in a child process: its peak resident memory.
void BM_LevelHeadlessRunPeakMemory(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("redblue-bench-run-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string replay = (dir / "empty.replay").string();
  std::ofstream(replay) << "@level " << Game::Get().level() << "\n";
  long peakKb = 0;
  int status = 0;
  for (auto _ : state) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(REDBLUE_EXECUTABLE, REDBLUE_EXECUTABLE, "--headless", "--data-dir", dir.c_str(), "--replay",
              replay.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    peakKb = usage.ru_maxrss;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  // An empty replay is not won (status 1); anything else means the run failed.
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1)) {
    state.SkipWithError("the game executable did not finish its run");
    return;
  }
  state.counters["peak MiB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_LevelHeadlessRunPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::LogStore::Instance().SetEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("Level %d headless: a game frame of 1/60 s (no drawing) beside one bare Box2D 2.4 step of 0.02 s\n"
              "(8 velocity and 3 position iterations, the game's layer matrix as the contact filter).\n",
              Game::Get().level());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  engine::Engine::Instance().Reset();
  engine::JavaBridge::SetCurrent(nullptr);
  return 0;
}
