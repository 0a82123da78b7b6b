/*
 * Drives the scene loader and the scene manager through simulated engine frames and checks what
 * they report: progress, log lines, scene objects and the finish action. Each test starts from a
 * reset engine that knows two scenes, Level_3 and Empty, and has a RoutineHost on an object for
 * the loader's routines to run on. A fake bundle lets a test move the done flag, the progress and
 * the completion action separately. Progress advances with the frames, so a test calls Load, runs
 * frames and then reads the loader's state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/game_framework.h"
#include "core/state/scene_loader.h"
#include "core/state/vostra_scene_mgr.h"
#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UniGameLib::SceneLoader;
using UniGameLib::VostraSceneMgr;

// The framework object only as the host of the loader's routines.
class RoutineHost : public Framework::GameFramework {
 public:
  void Start() override {}
  void PrepareGameSystem() override {}
};

// done and progress are plain fields and the stored actions run only through Finish, so a test can
// hold the bundle in a state where it is done but its action is still outstanding.
class FakeBundle : public UniGameLib::ISceneBundle {
 public:
  void AddCall(std::function<void()> onLoaded) override { calls.push_back(std::move(onLoaded)); }
  bool IsDone(bool) override { return done; }
  float Progress(bool) override { return progress; }
  // done is set before the actions run, so an action that asks IsDone sees true; the list is then
  // emptied and a second call repeats none of them.
  void Finish() {
    done = true;
    for (auto& c : calls) c();
    calls.clear();
  }
  std::vector<std::function<void()>> calls;
  bool done = false;
  float progress = 0;
};

class SceneLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::Engine::Instance().Reset();
    engine::Resources::SetRoot(REDBLUE_FIXTURES "/resources");
    engine::SceneManager::Instance().AddScene("Level_3", "Scenes/Level_3");
    engine::SceneManager::Instance().AddScene("Empty", "Scenes/Empty");
    engine::SceneObject::Create("Framework")->AddComponent<RoutineHost>();
    // Cleared last, so that lines logged during the set-up stay out of the exact comparisons in
    // the tests.
    engine::LogStore::Instance().ClearRecent();
  }
  void TearDown() override {
    SceneLoader::s_isUseAssetBundle = nullptr;
    VostraSceneMgr::DestroyInstance();
    engine::Engine::Instance().Reset();
    engine::LogStore::Instance().SetEchoToStderr(true);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Instance().Frame(1.0 / 60);
  }
  static std::vector<std::string> Lines(engine::LogSeverity severity) {
    std::vector<std::string> out;
    for (const auto& e : engine::LogStore::Instance().Recent())
      if (e.severity == severity) out.push_back(e.message);
    return out;
  }
};

TEST_F(SceneLoadingTest, WithoutBundlesTheSceneStageFindsNoOperation) {
  SceneLoader::s_isUseAssetBundle = [] { return false; };
  SceneLoader loader;
  loader.Load("unused", "Assets/Scenes/Sub/Level_3.unity", nullptr);
  EXPECT_EQ(loader.levelName(), "Level_3");
  EXPECT_EQ(loader.curScenePath(), "Assets/Scenes/Sub/Level_3.unity");
  EXPECT_TRUE(loader.isLoadAbFinish());
  Frames(3);
  // Reaching 100 does not prove that a scene was loaded: here the operation is null, and the error
  // line below reports it.
  EXPECT_EQ(loader.nProgress(), 100);
  EXPECT_FALSE(loader.IsRunning());
  EXPECT_EQ(loader.asyncOperation(), nullptr);
  EXPECT_THAT(Lines(engine::LogSeverity::Info),
              ElementsAre("Scene Mgr Loader Reset", "加载场景assetbundle完成:Level_3", "load scene res is start!!!",
                          "场景bundle加载完成:50"));
  EXPECT_THAT(Lines(engine::LogSeverity::Error), ElementsAre("mAsync is null:True,levelName:Level_3"));

  // The same path again, even after the load, is refused.
  engine::LogStore::Instance().ClearRecent();
  loader.Load("", "Assets/Scenes/Sub/Level_3.unity", nullptr);
  EXPECT_THAT(Lines(engine::LogSeverity::Warn), ElementsAre("场景已经在加载中:Assets/Scenes/Sub/Level_3.unity"));
  EXPECT_THAT(Lines(engine::LogSeverity::Info), IsEmpty());
  EXPECT_EQ(loader.nProgress(), 100);
}

TEST_F(SceneLoadingTest, TheBundleStageReportsHalfOfTheBundleProgress) {
  auto bundle = std::make_shared<FakeBundle>();
  SceneLoader loader;
  loader.Load("", "Scenes/Level_3", bundle);
  EXPECT_FALSE(loader.isLoadAbFinish());
  std::vector<int> seen;
  for (float p : {0.0f, 0.37f, 0.99f}) {
    bundle->progress = p;
    Frames(1);
    seen.push_back(loader.nProgress());
  }
  // The bundle stage covers 0 to 50 and drops fractions: 0.37 gives 18.5, read as 18, and 0.99
  // gives 49.5, read as 49.
  EXPECT_THAT(seen, ElementsAre(0, 18, 49));

  // Done before its completion action ran: the loader waits for the action.
  bundle->done = true;
  Frames(2);
  EXPECT_EQ(loader.nProgress(), 50);
  EXPECT_THAT(Lines(engine::LogSeverity::Info), Contains("mIsLoadAbFinish is false"));
  // Finish runs the action, which flips isLoadAbFinish at once, before another frame; the two
  // frames after it carry the load to 100.
  bundle->Finish();
  EXPECT_TRUE(loader.isLoadAbFinish());
  Frames(2);
  EXPECT_EQ(loader.nProgress(), 100);
  EXPECT_FALSE(loader.IsRunning());
}

TEST_F(SceneLoadingTest, ALaterLoadIgnoresTheOldBundlesAction) {
  auto first = std::make_shared<FakeBundle>();
  SceneLoader loader;
  loader.Load("", "Scenes/Level_3", first);
  loader.Load("", "Scenes/Empty", std::make_shared<FakeBundle>());
  // The old bundle still holds the action of the load that was replaced; running it must not mark
  // the new load's bundle as finished.
  first->Finish();
  EXPECT_FALSE(loader.isLoadAbFinish());
  EXPECT_EQ(loader.levelName(), "Empty");
}

TEST_F(SceneLoadingTest, WithBundlesTheSceneLoadsAndTheFinishActionRunsOnce) {
  SceneLoader::s_isUseAssetBundle = [] { return true; };
  VostraSceneMgr::CreateInstance();
  VostraSceneMgr* mgr = VostraSceneMgr::Instance();
  std::vector<std::string> finished;
  mgr->LoadSceneSync("Level_3", [&](const engine::Scene& s, engine::LoadSceneMode) { finished.push_back(s.name); });

  std::vector<int> progress;
  // The cap of 30 frames ends the loop even if the loader never stops; the check for 100 then
  // fails instead of the test hanging.
  for (int i = 0; i < 30 && mgr->loader().IsRunning(); ++i) {
    Frames(1);
    progress.push_back(mgr->loader().nProgress());
  }
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  ASSERT_NE(mgr->loader().asyncOperation(), nullptr);
  EXPECT_FALSE(mgr->loader().asyncOperation()->failed());
  EXPECT_NE(engine::SceneManager::Instance().FindObjectByName("LevelRoot"), nullptr);
  EXPECT_THAT(finished, ElementsAre("Level_3"));
  EXPECT_THAT(Lines(engine::LogSeverity::Info), Contains(::testing::StartsWith("加载场景成功:Level_3 sceneLoaded=")));
  EXPECT_THAT(Lines(engine::LogSeverity::Error), IsEmpty());

  // The action was one-shot.
  engine::LogStore::Instance().ClearRecent();
  mgr->LoadSceneImme("Empty");
  EXPECT_THAT(finished, ElementsAre("Level_3"));
  EXPECT_THAT(Lines(engine::LogSeverity::Info), ElementsAre("load scene:Empty", "加载场景成功:Empty sceneLoaded=null"));
}

TEST_F(SceneLoadingTest, TheManagerHearsSceneLoadsOnlyWhileItExists) {
  VostraSceneMgr::CreateInstance();
  int calls = 0;
  VostraSceneMgr::Instance()->LoadSceneImme("Level_3", [&](const engine::Scene&, engine::LoadSceneMode) { ++calls; });
  // LoadSceneImme notifies before it returns, so the count is 1 without a frame being run.
  EXPECT_EQ(calls, 1);
  VostraSceneMgr::DestroyInstance();
  engine::LogStore::Instance().ClearRecent();
  // Loaded through the engine directly: a handler left behind by the destroyed manager would log
  // its success line here.
  engine::SceneManager::Instance().LoadScene("Empty");
  EXPECT_THAT(Lines(engine::LogSeverity::Info), IsEmpty());
}

}  // namespace
