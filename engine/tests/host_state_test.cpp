// The host state: one reset gives a fresh engine, and the log store goes on working.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/host_clock.h"
#include "engine/base/host_state.h"
#include "engine/device/application.h"
#include "engine/device/paths.h"
#include "engine/frame/engine.h"
#include "engine/frame/host_reset.h"
#include "engine/time/time.h"
#include "engine/input/input.h"
#include "engine/log/log_store.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

namespace {

// Counts its living instances in a static, which lies outside the host state, so a test can watch
// a part being built and destroyed.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
  int value = 0;
};

// Hook calls in the order they happened. A reset does not touch this list, so a test clears it
// before counting afresh.
std::vector<std::string> g_hooks;

class Steps : public engine::Behaviour {
 public:
  void Update() override { g_hooks.push_back("update"); }
  void OnDestroy() override { g_hooks.push_back("destroy"); }
};

// One start of the host: a registered type, an object, two frames.
void StartAndRun() {
  // The type is registered on each start because a reset empties the registry.
  engine::RegisterComponentType<Steps>("Steps");
  engine::SceneObject::Create("Runner")->AddComponent<Steps>();
  engine::Engine::Instance().Frame(0.5);
  engine::Engine::Instance().Frame(0.5);
}

}  // namespace

TEST(HostState, APartLivesUntilTheResetAndComesBackFresh) {
  engine::ResetHostState();
  // The first Of call builds the part and later ones return the same object, which is why the 5
  // can be read back on the next line.
  engine::HostState::Get().Of<Counted>().value = 5;
  EXPECT_EQ(engine::HostState::Get().Of<Counted>().value, 5);
  EXPECT_EQ(Counted::alive, 1);
  engine::HostState::Get().Reset();
  EXPECT_EQ(Counted::alive, 0);
  // This Of call builds a new part: value is 0 again and alive climbs from 0 to 1.
  EXPECT_EQ(engine::HostState::Get().Of<Counted>().value, 0);
  EXPECT_EQ(Counted::alive, 1);
}

TEST(HostState, ResetTearsDownTheSceneAndEveryPartGoesBackToItsStart) {
  engine::ResetHostState();
  g_hooks.clear();
  StartAndRun();
  // The calls from here to the Pin each move one part of the state away from its start, so a part
  // that the reset missed would show up in the checks below.
  engine::Time::SetTimeScale(3);
  engine::Paths::SetWritablePath("/tmp/redblue_host_state_elsewhere");
  engine::Input::Queue(engine::InputEvent::KeyDownEvent(engine::KeyCode::Space));
  engine::Input::Update();
  engine::Application::Quit();
  engine::HostClock::Pin(1000);

  engine::ResetHostState();
  // Two frames give two updates; the destroy comes from the reset tearing down the scene.
  EXPECT_THAT(g_hooks, testing::ElementsAre("update", "update", "destroy"));
  EXPECT_EQ(engine::Time::frameCount(), 0u);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Time::timeAsDouble(), 0.0);
  EXPECT_NE(engine::Paths::WritablePath(), "/tmp/redblue_host_state_elsewhere");
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Space));
  EXPECT_FALSE(engine::Application::QuitRequested());
  EXPECT_FALSE(engine::HostClock::Pinned());
  EXPECT_EQ(engine::ComponentRegistry::Instance().Find("Steps"), nullptr);
  EXPECT_TRUE(engine::SceneManager::Instance().AllRootObjects().empty());

  // A second start in the same process runs as the first did.
  g_hooks.clear();
  StartAndRun();
  // No destroy this time, because the object is still alive when the list is checked.
  EXPECT_THAT(g_hooks, testing::ElementsAre("update", "update"));
  EXPECT_EQ(engine::Time::frameCount(), 2u);
  engine::ResetHostState();
}

TEST(HostState, TheLogStoreOutlivesTheResetAndForgetsWhatWasRegistered) {
  engine::ResetHostState();
  auto& store = engine::LogStore::Instance();
  store.SetEchoToStderr(false);
  std::vector<std::string> heard;
  // The listener holds a reference to the local heard, so it must be gone before this test
  // returns; the reset below drops it.
  store.AddListener([&](const engine::LogEntry& e) { heard.push_back(e.message); });
  store.AddSecret("hunter22");
  store.Add(engine::LogSeverity::Info, "token hunter22");
  ASSERT_THAT(heard, testing::ElementsAre("token ***"));

  engine::ResetHostState();
  EXPECT_TRUE(store.Recent().empty());
  store.SetEchoToStderr(false);
  store.Add(engine::LogSeverity::Info, "token hunter22");
  EXPECT_THAT(heard, testing::ElementsAre("token ***"));  // the listener is gone
  ASSERT_EQ(store.Recent().size(), 1u);
  EXPECT_EQ(store.Recent()[0].message, "token hunter22");  // and so is the secret
  // The reset empties the store in place, so a reference taken earlier stays usable.
  EXPECT_EQ(&engine::LogStore::Instance(), &store);
  engine::ResetHostState();
}
