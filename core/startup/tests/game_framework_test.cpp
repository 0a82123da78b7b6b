/*
 * Drives the framework component through whole engine frames and checks start-up, the update and
 * late passes, pause and focus events, quit and tear-down. The fixture installs a composition of
 * four real managers, a recording probe and two UI callbacks; tests then create a framework
 * object, run frames at a fixed step and compare what was recorded. Evidence comes from the shared
 * g_order list, captured log lines and the singletons' own state. The composition has to be in
 * place before the first frame, because the start hook that creates the managers runs in that
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/game_data_mgr.h"
#include "core/startup/game_framework_impl.h"
#include "core/framework/game_system_composition.h"
#include "core/log/tests/log_capture.h"
#include "core/pool/game_object_pool.h"
#include "core/state/game_state_mgr.h"
#include "core/timer/timer_manager.h"
#include "core/timer/update_manager.h"
#include "engine/device/application.h"
#include "engine/device/paths.h"
#include "engine/device/screen.h"
#include "engine/frame/engine.h"
#include "engine/resources/resources.h"
#include "engine/template/template.h"
#include "engine/settings/settings.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::LogCapture;

namespace {

// Shared by the probes, the loading state and the UI callbacks, so a single list shows their
// relative order. It outlives each test, which is why SetUp empties it.
std::vector<std::string> g_order;

// Stand-ins for the managers of the layers above, recording their lives and passes.
template <int N>
class Probe : public Framework::CSingleton<Probe<N>> {
 public:
  void Init() override { g_order.push_back("create " + std::to_string(N)); }
  void UnInit() override { g_order.push_back("destroy " + std::to_string(N)); }
};

// States are registered under their short class name, so the anonymous namespace drops out and
// this class answers to "CLoadingState". Renaming it would leave that name without a state.
class CLoadingState : public FSM::GameStateBase {
 public:
  void OnStateEnter() override { g_order.push_back("enter CLoadingState"); }
};

class GameFrameworkTest : public testing::Test {
 protected:
  void SetUp() override {
    // After the core states, as the layers above mark theirs.
    CGameStateMgr::MarkGameState<CLoadingState>();
    // The process id keeps test processes running side by side out of each other's directory,
    // which TearDown deletes whole.
    dataDir = std::filesystem::temp_directory_path() / ("redblue_framework_" + std::to_string(::getpid()));
    engine::Paths::SetWritablePath(dataDir);
    engine::Engine::Instance().Reset();
    engine::Application::Reset();
    // Emptied after the resets, so entries left by an earlier test or added during a reset do not
    // count.
    g_order.clear();
    Framework::GameSystemComposition c;
    c.startUp = {Framework::FrameworkSingleton::Of<Probe<1>>(), Framework::FrameworkSingleton::Of<CTimerManager>(),
                 Framework::FrameworkSingleton::Of<CGameStateMgr>(),
                 Framework::FrameworkSingleton::Of<CGameObjectPool>(), Framework::FrameworkSingleton::Of<GameDataMgr>()};
    // Differs from both the start-up order and its reverse: the probe is created first and
    // destroyed last, while the managers keep their relative order. The quit test can therefore
    // tell that this list itself is followed.
    c.tearDown = {Framework::FrameworkSingleton::Of<CTimerManager>(),
                  Framework::FrameworkSingleton::Of<CGameStateMgr>(),
                  Framework::FrameworkSingleton::Of<CGameObjectPool>(), Framework::FrameworkSingleton::Of<GameDataMgr>(),
                  Framework::FrameworkSingleton::Of<Probe<1>>()};
    // Records before it may throw, so an entry means the callback was reached even on a failing
    // frame. The flag is read through this at call time, which lets a test switch the failure on
    // and off between frames.
    c.uiUpdate = [this] {
      g_order.push_back("ui update");
      if (uiThrows) throw std::runtime_error("ui update failed");
    };
    c.uiLateUpdate = [this] {
      g_order.push_back("ui late");
      if (lateThrows) throw std::runtime_error("ui late failed");
    };
    Framework::GameSystem::SetComposition(std::move(c));
  }
  void TearDown() override {
    engine::Engine::Instance().Reset();
    // Has to come before the composition is replaced by an empty one, since the destroy functions
    // are read from it.
    for (const auto& s : Framework::GameSystem::Composition().tearDown) s.destroy();
    Framework::GameSystem::SetComposition({});
    // The update hub is not part of the composition, so the loop above does not dispose of it.
    UpdateManager::DisposeInstance();
    engine::Application::Reset();
    engine::Paths::Reset();
    std::filesystem::remove_all(dataDir);
  }

  Framework::GameFrameworkImpl* MakeFramework(const std::string& name = "GameFramework") {
    return engine::SceneObject::Create(name)->AddComponent<Framework::GameFrameworkImpl>();
  }
  // A fixed step makes the timer and delay tests count frames exactly, whatever the real speed of
  // the machine.
  void Frame() { engine::Engine::Instance().Frame(1.0 / 60.0); }

  std::filesystem::path dataDir;
  bool uiThrows = false;
  bool lateThrows = false;
};

}  // namespace

TEST_F(GameFrameworkTest, StartUpCreatesInOrderPreparesAndEntersTheLoadingState) {
  // Capturing starts before the framework exists, so the CreateInstance lines of the first frame
  // are included.
  LogCapture logs;
  Framework::GameFrameworkImpl* fw = MakeFramework();
  // Set before the first frame because the start hook copies them into GameDataMgr: 3 arrives as
  // ServiceType, 0 as ResourceType and false as isdebug.
  fw->isDubug = false;
  fw->DefSerType = 3;
  fw->DefResType = 0;
  EXPECT_EQ(Framework::GameFrameworkImpl::Instance(), fw);
  EXPECT_EQ(Framework::GameFramework::Instance(), fw);
  EXPECT_EQ(fw->sceneObject()->scene(), engine::SceneManager::Instance().GetKeptScene());

  // Until the start hook has run, the frame passes call nothing.
  fw->Update();
  fw->LateUpdate();
  EXPECT_TRUE(g_order.empty());

  // One frame covers the start hook, the update pass and the late pass, hence four entries after a
  // single call.
  Frame();
  EXPECT_THAT(g_order, ElementsAre("create 1", "enter CLoadingState", "ui update", "ui late"));
  EXPECT_TRUE(fw->isSystemPrepared());
  GameDataMgr* data = GameDataMgr::Instance();
  // An assertion rather than an expectation, because the lines below dereference the pointer.
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->ServiceType, 3);
  EXPECT_EQ(data->ResourceType, 0);
  EXPECT_FALSE(data->isdebug);
  EXPECT_FALSE(data->DoLoginGames);
  EXPECT_EQ(CGameStateMgr::Instance()->currentStateName(), "CLoadingState");
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::kNeverSleep);
  EXPECT_TRUE(engine::Application::RunInBackground());
  EXPECT_FALSE(engine::Screen::AutorotateToLandscapeLeft());

  auto infos = logs.Infos();
  EXPECT_THAT(infos, testing::Contains("setTargetFrameRate:60"));
  // The singletons are named as they are created, in the composed order.
  std::vector<std::string> created;
  for (const auto& line : infos)
    if (line.rfind("CreateInstance:", 0) == 0) created.push_back(line);
  EXPECT_THAT(created, ElementsAre("CreateInstance:(anonymous namespace).Probe<1>", "CreateInstance:CTimerManager",
                                   "CreateInstance:CGameStateMgr", "CreateInstance:CGameObjectPool",
                                   "CreateInstance:GameDataMgr"));
}

// The timer restarts from zero after firing and drops the excess. It fires in frame 8 at 112 ms,
// then seven frames later in frame 15; carrying the extra 12 ms over would give frame 14, as 12 +
// 6 * 16 = 108. The loop ends at frame 21, one short of a third firing.
TEST_F(GameFrameworkTest, TimersTickOncePerFrameWithTheFrameTime) {
  MakeFramework();
  Frame();
  std::vector<std::uint64_t> firedFrames;
  CTimerManager::Instance()->AddTimer(100, 0, CTimer::OnTimeUpHandler([&](int) {
                                        firedFrames.push_back(engine::Engine::Instance().frameCount());
                                      }));
  for (int i = 0; i < 20; ++i) Frame();
  // 16 ms a frame: 7 frames reach 112 ms; the timer was added after frame 1.
  EXPECT_THAT(firedFrames, ElementsAre(8, 15));
}

TEST_F(GameFrameworkTest, AFramePassExceptionIsSilentAndSkipsTheRestOfThatFrame) {
  MakeFramework();
  Frame();
  int ticks = 0;
  // With a delay of 0 the timer is due on every pass, so ticks counts the passes that reach the
  // timers.
  CTimerManager::Instance()->AddTimer(0, 0, CTimer::OnTimeUpHandler([&](int) { ++ticks; }));
  LogCapture logs;
  uiThrows = true;
  Frame();
  // Zero ticks shows that the UI update runs ahead of the timers and that its exception cuts the
  // pass short.
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(logs.Errors().empty());
  uiThrows = false;
  Frame();
  // The timer survived the failed frame and fires as soon as a pass completes again.
  EXPECT_EQ(ticks, 1);
}

// Unlike the update pass, the late pass reports its exception, as the type name followed by the
// message. The framework stays prepared afterwards.
TEST_F(GameFrameworkTest, ALatePassExceptionIsLoggedOnce) {
  MakeFramework();
  Frame();
  LogCapture logs;
  lateThrows = true;
  Frame();
  EXPECT_THAT(logs.Errors(), ElementsAre("std::runtime_error: ui late failed"));
  EXPECT_TRUE(Framework::GameFrameworkImpl::Instance()->isSystemPrepared());
}

TEST_F(GameFrameworkTest, TheSecondFrameworkObjectStaysDisabled) {
  Framework::GameFrameworkImpl* first = MakeFramework("first");
  Framework::GameFrameworkImpl* second = MakeFramework("second");
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(Framework::GameFrameworkImpl::Instance(), first);
  Frame();
  Frame();
  EXPECT_FALSE(second->isSystemPrepared());
  // A second start would have recorded "create 1" twice, and a second running object would have
  // added its own "ui update" entries to the two from the first.
  EXPECT_EQ(std::count(g_order.begin(), g_order.end(), "create 1"), 1);
  EXPECT_EQ(std::count(g_order.begin(), g_order.end(), "ui update"), 2);
}

TEST_F(GameFrameworkTest, PauseAndFocusCountersAndTheirLines) {
  Framework::GameFrameworkImpl* fw = MakeFramework();
  Frame();
  LogCapture logs;
  engine::Engine::Instance().SendApplicationPause(true);
  engine::Engine::Instance().SendApplicationPause(true);
  engine::Engine::Instance().SendApplicationPause(false);
  engine::Engine::Instance().SendApplicationFocus(false);
  EXPECT_EQ(fw->appPauseCount(), 1);
  EXPECT_EQ(fw->appFocusCount(), -1);
  // Each line shows the counters as they were before the event changed them. Pause goes 0, 1, 2
  // and back to 1; focus drops from 0 to -1, so it is not held at zero.
  EXPECT_THAT(logs.Infos(), ElementsAre("OnApplicationPause:True,FocusCount=0,PauseCount=0",
                                        "OnApplicationPause:True,FocusCount=0,PauseCount=1",
                                        "OnApplicationPause:False,FocusCount=0,PauseCount=2",
                                        "OnApplicationFocus:False,FocusCount=0,PauseCount=1"));
}

TEST_F(GameFrameworkTest, QuitTearsDownInOrderAndLaterFramesCallNothing) {
  MakeFramework();
  Frame();
  UpdateManager::GetInstance();
  int hubCalls = 0;
  LogCapture logs;
  engine::Engine::Instance().SendApplicationQuit();
  auto infos = logs.Infos();
  ASSERT_FALSE(infos.empty());
  // The line carries the current time, so only its shape can be checked.
  EXPECT_THAT(infos[0], testing::MatchesRegex("OnApplicationQuit:[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{2}_[0-9]{2}_[0-9]{2}"));
  // The normal tear-down notice is written at error level, so one error is expected here.
  EXPECT_THAT(logs.Errors(), ElementsAre("InitGameSystem TearDown"));
  std::vector<std::string> destroyed;
  for (const auto& line : infos)
    if (line.rfind("DestroyInstance:", 0) == 0) destroyed.push_back(line);
  EXPECT_THAT(destroyed, ElementsAre("DestroyInstance:CTimerManager", "DestroyInstance:CGameStateMgr",
                                     "DestroyInstance:CGameObjectPool", "DestroyInstance:GameDataMgr",
                                     "DestroyInstance:(anonymous namespace).Probe<1>"));
  EXPECT_FALSE(CTimerManager::HasInstance());
  EXPECT_FALSE(GameDataMgr::HasInstance());
  EXPECT_EQ(g_order.back(), "destroy 1");

  // Frames after the tear-down reach no manager and log nothing.
  UpdateManager::GetInstance()->DelayCallNextFrame(EventHandler([&](const std::any&) { ++hubCalls; }), {});
  // Both records are emptied so that the checks below see only what the later frames do.
  g_order.clear();
  logs.Clear();
  Frame();
  Frame();
  EXPECT_TRUE(g_order.empty());
  EXPECT_EQ(hubCalls, 0);
  EXPECT_TRUE(logs.Errors().empty());
  // The flag stays true after the tear-down, so it does not tell whether the managers still exist.
  EXPECT_TRUE(Framework::GameFrameworkImpl::Instance()->isSystemPrepared());
}

TEST_F(GameFrameworkTest, MissingManagersAreSkippedNotDereferenced) {
  Framework::GameSystemComposition bare;
  // Replaces the fixture's composition before the framework object is created; there are no
  // managers and no UI callbacks, yet start, frames and quit must all get through.
  Framework::GameSystem::SetComposition(bare);
  LogCapture logs;
  MakeFramework();
  Frame();
  Frame();
  engine::Engine::Instance().SendApplicationQuit();
  Frame();
  EXPECT_THAT(logs.Errors(), ElementsAre("InitGameSystem TearDown"));
}

TEST_F(GameFrameworkTest, TheUpdateHubIsDrivenEachFrame) {
  MakeFramework();
  Frame();
  std::vector<std::uint64_t> frames;
  UpdateManager::GetInstance()->DelayCall(
      EventHandler([&](const std::any&) { frames.push_back(engine::Engine::Instance().frameCount()); }), 0.05f, {});
  for (int i = 0; i < 6; ++i) Frame();
  // 1/60 s a frame: the third frame after the post reaches 0.05 s.
  EXPECT_THAT(frames, ElementsAre(4));
}

TEST(GameFrameworkText, QuitTimeIsLocalUtcPlusEight) {
  EXPECT_EQ(Framework::FormatQuitTime(0), "1970-01-01-08_00_00");
  // This is 23:59:58 on 29 February in UTC; adding eight hours crosses both the leap day and the
  // month.
  EXPECT_EQ(Framework::FormatQuitTime(1709251198), "2024-03-01-07_59_58");
  // -28801 + 28800 = -1, one second before the epoch, so negative times must round down to the
  // previous day.
  EXPECT_EQ(Framework::FormatQuitTime(-28801), "1969-12-31-23_59_59");
}

// The shipped first scene also holds the game's objects; the game's tests load it.
TEST_F(GameFrameworkTest, TheFrameworkObjectReadsItsFieldsFromATemplate) {
  // Leaves out isDubug and DefSerType, which therefore keep the component's defaults, true and 1.
  auto first = engine::Template::Parse(
      R"({"name":"GameFramework","components":[{"type":"GameFrameworkImpl","DefResType":0}]})", "first.json");
  engine::Instantiate(*first);
  Framework::GameFrameworkImpl* fw = Framework::GameFrameworkImpl::Instance();
  ASSERT_NE(fw, nullptr);
  EXPECT_TRUE(fw->isDubug);
  EXPECT_EQ(fw->DefSerType, 1);
  EXPECT_EQ(fw->DefResType, 0);

  auto tpl = engine::Template::Parse(
      R"({"name":"F","components":[{"type":"GameFrameworkImpl","isDubug":false,"DefSerType":4,"DefResType":0}]})",
      "inline.json");
  engine::SceneObject* copy = engine::Instantiate(*tpl);
  auto* second = copy->GetComponent<Framework::GameFrameworkImpl>();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->isDubug);
  EXPECT_EQ(second->DefSerType, 4);
  EXPECT_FALSE(second->enabled());  // a second framework object stands aside
  // The field is spelled isDubug, so isDebug is an unknown key, and parsing refuses it instead of
  // ignoring it.
  EXPECT_THROW(engine::Template::Parse(R"({"name":"F","components":[{"type":"GameFrameworkImpl","isDebug":true}]})",
                                       "typo.json"),
               engine::TemplateError);
}
