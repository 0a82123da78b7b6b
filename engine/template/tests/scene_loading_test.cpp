/*
 * Loads scene files through the scene manager, at once and spread over frames, and checks which
 * objects exist at each step. A load swaps the active scene's roots and reports through
 * sceneLoaded, while objects marked to be kept live on outside that scene. A failed load must
 * leave the current roots untouched. Hook entries in the shared journal show which objects were
 * created, destroyed or left alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/frame/tests/test_support.h"
#include "engine/template/component_registry.h"

namespace {

using engine::Ref;
using engine::SceneManager;
using engine::SceneObject;
using enginetest::Journal;
using enginetest::JournalWith;
using enginetest::Probe;
using testing::ElementsAre;

class SceneLoading : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterComponentType<Probe>("Probe", engine::Field("value", &Probe::value));
    engine::Resources::SetRoot(REDBLUE_FIXTURES "/resources");
  }
  // Lists the active scene's roots alone, so kept objects drop out of it after the next load
  // although they are still alive.
  static std::vector<std::string> RootNames() {
    std::vector<std::string> out;
    for (SceneObject* o : SceneManager::Instance().GetRootObjects(SceneManager::Instance().GetActiveScene()))
      out.push_back(o->name());
    return out;
  }
};

TEST_F(SceneLoading, LoadReplacesTheSceneButKeepsKeptObjects) {
  auto& sm = SceneManager::Instance();
  std::vector<std::string> loaded;
  sm.sceneLoaded().Add([&](const engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name); });

  ASSERT_TRUE(sm.LoadScene("scenes/first")) << "scene paths are case-insensitive";
  EXPECT_THAT(RootNames(), ElementsAre("Framework", "GameRoot"));
  // The scene takes its name from the path as the caller wrote it, hence the lower case.
  EXPECT_EQ(sm.GetActiveScene().name, "first");
  EXPECT_THAT(JournalWith("Awake"), ElementsAre("Framework.0:Awake", "LevelRoot.0:Awake"));

  SceneObject* framework = sm.FindObjectByName("Framework");
  sm.DontDestroyOnLoad(framework);
  // Added after its parent was marked, to show that keeping covers the subtree as it is at load
  // time.
  SceneObject* keptChild = SceneObject::Create("KeptChild", framework);
  SceneObject* temp = SceneObject::Create("Temp");
  temp->AddComponent<Probe>();
  // Refs turn false once their object is destroyed, so they can be tested after the load, when a
  // plain pointer to these objects would dangle.
  Ref<SceneObject> tempRef = temp, levelRef = sm.FindByPath("GameRoot/LevelRoot");
  Ref<SceneObject> frameworkRef = framework, keptChildRef = keptChild;
  // Runs a frame before clearing, so hooks still due from the first load do not show up as effects
  // of the second.
  Frames(1);
  Journal().clear();

  // Registers a short name for the path. The scene is then loaded, and reported, under that name.
  sm.AddScene("Second", "Scenes/Second");
  ASSERT_TRUE(sm.LoadScene("Second"));
  EXPECT_FALSE(tempRef) << "the old scene goes at once";
  EXPECT_FALSE(levelRef);
  EXPECT_TRUE(frameworkRef);
  EXPECT_TRUE(keptChildRef);
  EXPECT_THAT(RootNames(), ElementsAre("MainS"));
  EXPECT_THAT(JournalWith("OnDestroy"), testing::UnorderedElementsAre("LevelRoot.0:OnDestroy", "Temp.0:OnDestroy"));
  // A kept object goes through the load without any hook: it is neither destroyed nor woken again.
  EXPECT_THAT(JournalWith("Framework"), testing::IsEmpty());
  EXPECT_THAT(loaded, ElementsAre("first", "Second"));
  EXPECT_EQ(sm.FindObjectByName("KeptChild"), keptChild);

  // A missing or broken scene is logged and leaves the current one.
  for (const char* bad : {"Scenes/Missing", "Scenes/Broken"}) {
    SCOPED_TRACE(bad);
    engine::LogStore::Instance().ClearRecent();
    EXPECT_FALSE(sm.LoadScene(bad));
    EXPECT_FALSE(Errors().empty());
    EXPECT_THAT(RootNames(), ElementsAre("MainS"));
  }
  // The log was cleared at the start of each pass, so this entry comes from the last one, the
  // broken scene.
  EXPECT_TRUE(ErrorContains("NoSuchType"));
  // Failed loads do not raise sceneLoaded, so the count stays at the two good ones.
  EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(SceneLoading, AsyncLoadSpreadsOverFrames) {
  auto& sm = SceneManager::Instance();
  ASSERT_TRUE(sm.LoadScene("Scenes/Second"));
  std::vector<std::string> events;
  // Added after the first load, so only the asynchronous one is recorded.
  sm.sceneLoaded().Add([&](const engine::Scene& s, engine::LoadSceneMode) { events.push_back("loaded:" + s.name); });

  auto op = sm.LoadSceneAsync("Scenes/First");
  op->OnCompleted([&](engine::AsyncOperation& o) {
    events.push_back("done:" + std::to_string(o.progress()));
  });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.0f);
  std::vector<float> progress;
  int frames = 0;
  // The limit of ten frames turns a load that never finishes into a failed assertion instead of a
  // hang.
  while (!op->isDone() && frames < 10) {
    EXPECT_THAT(RootNames(), ElementsAre("MainS")) << "the old scene stays until the last step";
    Frames(1);
    ++frames;
    progress.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_GT(frames, 1) << "spread over more than one frame";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(op->scene().name, "First");
  EXPECT_THAT(RootNames(), ElementsAre("Framework", "GameRoot"));
  // sceneLoaded comes before the operation's own handlers, and those already see full progress.
  // std::to_string prints six decimals.
  EXPECT_THAT(events, ElementsAre("loaded:First", "done:1.000000"));

  bool lateHandler = false;
  op->OnCompleted([&](engine::AsyncOperation&) { lateHandler = true; });
  EXPECT_TRUE(lateHandler) << "a handler added after completion runs at once";

  auto bad = sm.LoadSceneAsync("Scenes/Nowhere");
  // A missing scene must also reach the done state, within three frames, or code waiting on isDone
  // would wait forever.
  Frames(3);
  EXPECT_TRUE(bad->isDone());
  EXPECT_TRUE(bad->failed());
  EXPECT_THAT(RootNames(), ElementsAre("Framework", "GameRoot"));
}

}  // namespace
