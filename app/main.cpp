// The game executable: start-up before the first scene, the first scene with the
// framework object, the run (window or headless) and the tear-down after quitting.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/debug_panel_opener.h"
#include "app/service_select_opener.h"
#include "app/game_composition.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/state_tracer.h"
#include "content/bundle/ab_utility.h"
#include "content/content_types.h"
#include "content/res/ab_mgr.h"
#include "core/bridge/desktop_host.h"
#include "core/core_types.h"
#include "core/log/log.h"
#include "core/thread/loom_util.h"
#include "core/timer/timer_manager.h"
#include "core/timer/update_manager.h"
#include "game/game_types.h"
#include "core/util/game_utility.h"
#include "engine/audio/audio_system.h"
#include "engine/base/host_clock.h"
#include "engine/device/application.h"
#include "engine/device/paths.h"
#include "engine/engine_types.h"
#include "engine/driver/headless_driver.h"
#include "engine/driver/window_driver.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "net/net_types.h"
#include "ui/ui_types.h"

namespace {

constexpr const char* kFirstScene = "Launch";
constexpr const char* kFirstScenePath = "Scenes/Launch";
constexpr std::int64_t kHeadlessDefaultFrames = 300;

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "redblue: %s\n%s", parsed.error.c_str(), app::Usage());
    return 2;
  }
  const app::AppOptions& options = parsed.options;

  // A replay is read before anything starts, so a bad file costs nothing.
  engine::InputRecord replay;
  int replayLevel = 0;
  if (!options.replay.empty()) {
    try {
      replay = engine::InputRecord::Load(options.replay);
      replayLevel = app::ReplayLevel(replay, options.replay);
    } catch (const engine::InputRecordError& e) {
      std::fprintf(stderr, "redblue: %s\n", e.what());
      return 2;
    }
  }
  // A replay plays on fresh progress and settings of its own (so stored values cannot
  // change its outcome, and the player's progress is left alone), unless a folder is given.
  struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  } scratch;
  if (!options.dataDir.empty()) {
    engine::Paths::SetWritablePath(options.dataDir);
  } else if (replayLevel > 0) {
    std::string pattern = (std::filesystem::temp_directory_path() / "redblue-replay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
      scratch.path = pattern;
      engine::Paths::SetWritablePath(scratch.path);
    }
  }

  bool headless = options.headless;
  if (!headless && !engine::WindowDriver::DisplayAvailable()) {
    std::fprintf(stderr, "redblue: no display found; running headless\n");
    headless = true;
  }
  // A headless run reads the same wall-clock times on any day, start-up included.
  if (headless) {
    engine::HostClock::Pin(engine::HeadlessDriver::kStartUtcMs);
    // No sound device either: sounds still play in frame time.
    engine::AudioSystem::SetWantDevice(false);
  }

  // Before the first scene: paths, the main thread and the log file.
  GameUtility::OnGameStartUp();
  // The bundle store is packed at build time into <build>/ab/, beside the app folder.
  {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path store = exe.parent_path().parent_path() / "ab" / GameUtility::Platform();
    if (!ec && std::filesystem::is_directory(store, ec)) AbUtility::SetBaseLocation(store.string() + "/");
  }

  // On the desktop the host application is simulated in-process.
  bridge::DesktopHostOptions host;
  host.appVersionName = engine::Application::Version();
  // Headless frames outrun the wall clock: a simulated advertisement lasts its length in
  // frame time there, so a replay gets its reward in the same frame on every run.
  if (headless) {
    host.scheduleShowingEnd = [](std::chrono::milliseconds length, std::function<void()> end) {
      if (!CTimerManager::HasInstance()) {
        end();
        return;
      }
      CTimerManager::Instance()->AddTimer(static_cast<int>(length.count()), 1,
                                          CTimer::OnTimeUpHandler([end](int) { end(); }));
    };
  }
  engine::JavaBridge::SetCurrent(std::make_shared<bridge::DesktopHost>(host));

  // Every layer's types and states, lowest first.
  engine::RegisterEngineTypes();
  core::RegisterCoreTypes();
  content::RegisterContentTypes();
  ui::RegisterUiTypes();
  net::RegisterNetTypes();
  game::RegisterGameTypes();
  app::ComposeGameSystem();

  // The resource manager serves every scene from the first on (it keeps itself across loads).
  engine::SceneObject::Create("ABSystem")->AddComponent<ABSystem>();

  engine::SceneManager& scenes = engine::SceneManager::Instance();
  scenes.AddScene(kFirstScene, kFirstScenePath);
  if (!scenes.LoadScene(kFirstScene)) {
    LOG::Error(std::string("the first scene cannot be loaded: ") + kFirstScenePath, false);
    return 1;
  }
  // The main-thread queue exists before any other thread can post to it.
  LoomUtil::Current();

  if (options.traceState) {
    engine::SceneObject* tracer = engine::SceneObject::Create("StateTracer");
    tracer->AddComponent<app::StateTracer>();
    scenes.DontDestroyOnLoad(tracer);
  }

  engine::Ref<app::ReplayPlayer> player;
  if (replayLevel > 0) {
    engine::SceneObject* holder = engine::SceneObject::Create("ReplayPlayer");
    auto* replayer = holder->AddComponent<app::ReplayPlayer>();
    replayer->Play(std::move(replay), replayLevel);
    player = replayer;
    scenes.DontDestroyOnLoad(holder);
  } else if (!headless) {
    engine::SceneObject* holder = engine::SceneObject::Create("ReplayRecorder");
    holder->AddComponent<app::ReplayRecorder>();
    scenes.DontDestroyOnLoad(holder);
  }
  if (options.serviceSelect) {
    engine::SceneObject* opener = engine::SceneObject::Create("ServiceSelectOpener");
    opener->AddComponent<app::ServiceSelectOpener>();
    scenes.DontDestroyOnLoad(opener);
  }
  if (options.debugPanel) {
    engine::SceneObject* opener = engine::SceneObject::Create("DebugPanelOpener");
    opener->AddComponent<app::DebugPanelOpener>();
    scenes.DontDestroyOnLoad(opener);
  }

  engine::DriverOptions run;
  run.screenshotPath = options.screenshot;
  int code = 0;
  if (headless) {
    // A replay ends itself once its level has passed or its time is up.
    run.frameLimit = options.frames.value_or(replayLevel > 0 ? -1 : kHeadlessDefaultFrames);
    engine::HeadlessDriver driver;
    code = driver.Run(run);
  } else {
    run.frameLimit = options.frames.value_or(-1);
    engine::WindowDriver driver;
    code = driver.Run(run);
  }

  if (replayLevel > 0) {
    const std::string outcome = player ? player->Describe() : "not won level " + std::to_string(replayLevel);
    std::printf("%s\n", outcome.c_str());
    std::fflush(stdout);
    if (code == 0 && !(player && player->outcome() && player->outcome()->won)) code = 1;
  }

  // The drivers end through the quit hooks; what is left of the scene goes now.
  engine::Engine::Instance().Reset();
  UpdateManager::DisposeInstance();
  engine::JavaBridge::SetCurrent(nullptr);
  return code;
}
