/*
 * Checks the lifetime rules of the plain-object and component singleton bases: who creates an
 * instance, when Init and UnInit run, and what a missing instance logs. Test classes record their
 * hooks in g_events or in counters, and the tests compare those records with the expected order.
 * Singleton state is static per class and outlives a test, so the plain-object tests destroy what
 * they create, while the component tests reset the engine before and after each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/framework/mono_singleton.h"
#include "core/framework/singleton.h"
#include "core/log/tests/log_capture.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_manager.h"

using testing::ElementsAre;
using testing_support::LogCapture;

namespace {
// Shared by the test classes below and emptied in SetUp, so each test sees only its own events.
std::vector<std::string> g_events;
}

namespace UGUI {
class CUIManager : public Framework::CSingleton<CUIManager> {
 public:
  void Init() override { g_events.push_back("Init"); }
  void UnInit() override { g_events.push_back("UnInit"); }
  // DestroyInstance moves the pointer out before freeing, so HasInstance is already false here and
  // "freed" is recorded.
  ~CUIManager() override { g_events.push_back(HasInstance() ? "freed while stored" : "freed"); }
};
}  // namespace UGUI

namespace {

class Renamed : public Framework::CSingleton<Renamed> {
 public:
  // The missing-instance log is expected to show this text in place of the C++ class name.
  static constexpr std::string_view kTypeName = "UniGameLib.VostraSceneMgr";
};

// The counters are static because they must outlast the instance: they total the constructions
// across a destroy and a fresh read.
class Lazy : public Singleton<Lazy> {
 public:
  Lazy() { ++constructed; }
  void Init() override {
    ++inits;
    // Reading the instance from its own Init gets this one, not a second.
    seenFromInit = Instance();
  }
  static inline std::atomic<int> constructed{0};
  static inline std::atomic<int> inits{0};
  // A plain pointer is enough: Init writes it while Instance holds its lock, and the test reads it
  // after joining the threads.
  static inline Lazy* seenFromInit = nullptr;
};

class Throwing : public Singleton<Throwing> {
 public:
  void Init() override { throw std::runtime_error("init failed"); }
};

class SingletonTest : public testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
};

}  // namespace

TEST_F(SingletonTest, CSingletonIsExplicitAndNamesItsTypeWhenMissing) {
  LogCapture logs;
  EXPECT_EQ(UGUI::CUIManager::Instance(), nullptr);
  EXPECT_EQ(Renamed::GetInstance(), nullptr);
  EXPECT_THAT(logs.Errors(), ElementsAre("未创建实例:UGUI.CUIManager", "未创建实例:UniGameLib.VostraSceneMgr"));

  UGUI::CUIManager::CreateInstance();
  UGUI::CUIManager* first = UGUI::CUIManager::Instance();
  // A second create must keep the stored object; the single "Init" in the final event list shows
  // that Init did not run again.
  UGUI::CUIManager::CreateInstance();
  EXPECT_EQ(UGUI::CUIManager::Instance(), first);
  EXPECT_TRUE(UGUI::CUIManager::HasInstance());

  logs.Clear();
  UGUI::CUIManager::CheckDestroy();
  EXPECT_THAT(logs.Errors(), ElementsAre("实例未销毁:UGUI.CUIManager"));

  UGUI::CUIManager::DestroyInstance();
  // The repeated call finds nothing stored and returns, so "UnInit" and "freed" appear once each.
  UGUI::CUIManager::DestroyInstance();
  EXPECT_FALSE(UGUI::CUIManager::HasInstance());
  logs.Clear();
  UGUI::CUIManager::CheckDestroy();
  EXPECT_TRUE(logs.Errors().empty());
  EXPECT_THAT(g_events, ElementsAre("Init", "UnInit", "freed"));
}

TEST_F(SingletonTest, SingletonIsMadeOnceEvenByRacingFirstReaders) {
  std::vector<std::thread> threads;
  std::set<Lazy*> seen;
  std::mutex lock;
  // Holds the eight threads in a spin until all are started, so that their first reads overlap as
  // much as possible.
  std::atomic<bool> go{false};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      Lazy* p = Lazy::Instance();
      // Guards only the test's set; it is taken after Instance has returned, so it does not
      // serialise the reads under test.
      std::lock_guard g(lock);
      seen.insert(p);
    });
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(Lazy::constructed.load(), 1);
  EXPECT_EQ(Lazy::inits.load(), 1);
  EXPECT_EQ(Lazy::seenFromInit, *seen.begin());

  // Forgets the first instance, so the next read constructs a second one and the running total
  // becomes 2.
  Lazy::DestroyInstance();
  EXPECT_NE(Lazy::GetInstance(), nullptr);
  EXPECT_EQ(Lazy::constructed.load(), 2);
  Lazy::DestroyInstance();
}

TEST_F(SingletonTest, AnInitThatThrowsReachesTheCallerAndLeavesTheInstance) {
  EXPECT_THROW(Throwing::Instance(), std::runtime_error);
  // The instance was stored before Init threw, and it was published while the exception unwound.
  // This read returns it without running Init again, otherwise it would throw too.
  EXPECT_NE(Throwing::Instance(), nullptr);
  Throwing::DestroyInstance();
}

namespace {

class Hub : public Framework::CMonoSingleton<Hub> {
 public:
  void Init() override { g_events.push_back("Init " + sceneObject()->name()); }
  void UnInit() override { g_events.push_back("UnInit " + sceneObject()->name()); }
  void Update() override { g_events.push_back("Update " + sceneObject()->name()); }
};

class Shared : public SingletonMono<Shared> {
 public:
  void Init() override { ++inits; }
  int inits = 0;
};
class OtherShared : public SingletonMono<OtherShared> {};

class MonoTest : public SingletonTest {
 protected:
  void SetUp() override {
    SingletonTest::SetUp();
    engine::Engine::Instance().Reset();
  }
  void TearDown() override { engine::Engine::Instance().Reset(); }
};

}  // namespace

TEST_F(MonoTest, TheFirstComponentRegistersAndASecondCopyStandsAside) {
  LogCapture logs;
  EXPECT_EQ(Hub::Instance(), nullptr);
  EXPECT_THAT(logs.Errors(), ElementsAre(testing::StartsWith("GameObject未加载:")));

  Hub* first = engine::SceneObject::Create("first")->AddComponent<Hub>();
  Hub* second = engine::SceneObject::Create("second")->AddComponent<Hub>();
  EXPECT_EQ(Hub::Instance(), first);
  EXPECT_FALSE(second->enabled());
  engine::Engine::Instance().Frame(1.0 / 60);
  // The second copy was disabled in Awake before reaching Init, so it adds neither an "Init" nor
  // an "Update" entry.
  EXPECT_THAT(g_events, ElementsAre("Init first", "Update first"));

  // The second copy going away leaves the first registered.
  engine::Destroy(second->sceneObject());
  engine::Engine::Instance().Frame(1.0 / 60);
  EXPECT_EQ(Hub::Instance(), first);
  // No "UnInit second" appears, because Unregister returns early for a component that is not the
  // registered one.
  EXPECT_THAT(g_events, ElementsAre("Init first", "Update first", "Update first"));

  engine::Destroy(first->sceneObject());
  engine::Engine::Instance().Frame(1.0 / 60);
  EXPECT_FALSE(Hub::HasInstance());
  EXPECT_EQ(g_events.back(), "UnInit first");

  // A later one registers afresh.
  Hub* third = engine::SceneObject::Create("third")->AddComponent<Hub>();
  EXPECT_EQ(Hub::Instance(), third);
}

TEST_F(MonoTest, QuittingUnregistersClassesWithoutTheirOwnQuitHook) {
  // Hub overrides no quit hook, so the base's OnApplicationQuit runs UnInit and clears the
  // registration.
  engine::SceneObject::Create("only")->AddComponent<Hub>();
  engine::Engine::Instance().SendApplicationQuit();
  EXPECT_FALSE(Hub::HasInstance());
  EXPECT_EQ(g_events.back(), "UnInit only");
}

TEST_F(MonoTest, SingletonMonoFindsOneInTheSceneOrMakesTheSharedHolder) {
  Shared* placed = engine::SceneObject::Create("placed")->AddComponent<Shared>();
  // Instance finds the placed component by searching the scenes, so no holder is created and Init
  // is not run a second time.
  EXPECT_EQ(Shared::Instance(), placed);
  EXPECT_EQ(engine::SceneManager::Instance().FindObjectByName("SingletonManager"), nullptr);
  EXPECT_EQ(placed->inits, 1);
  EXPECT_EQ(placed->sceneObject()->scene(), engine::SceneManager::Instance().GetKeptScene());
}

TEST_F(MonoTest, SingletonMonoClassesShareOneSingletonManager) {
  // This first read creates the holder; the read of Shared then finds it by name and adds its
  // component to the same object.
  OtherShared* a = OtherShared::Instance();
  Shared* b = Shared::Instance();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->sceneObject(), b->sceneObject());
  EXPECT_EQ(a->sceneObject()->name(), "SingletonManager");
  EXPECT_EQ(Shared::Instance(), b);

  // Taken before the destroy, since b must not be used to reach its object once the component is
  // gone.
  engine::SceneObject* holder = b->sceneObject();
  b->DestroyInstance();
  EXPECT_FALSE(Shared::HasInstance());
  // The handle is cleared at once, but the component's removal from the holder is checked only
  // after a frame.
  engine::Engine::Instance().Frame(1.0 / 60);
  EXPECT_EQ(holder->GetComponent<Shared>(), nullptr);
  EXPECT_EQ(OtherShared::Instance(), a);
}
