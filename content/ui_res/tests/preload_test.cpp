// The launch preload of the UI resource facade: what it loads, its progress figure and
// when it counts as done.

#include "content/content_types.h"
#include "content/lua/lua_manager.h"
#include "content/res/tests/res_fixture.h"
#include "core/state/launch_state.h"
#include "core/state/scene_loader.h"

namespace restest {
namespace {

// A task at a fixed progress that counts how often its callbacks ran.
class FixedTask : public AbTask {
 public:
  explicit FixedTask(float p) : p_(p) {}
  bool Update() override { return false; }
  // Done is derived from the fixed progress: 1.0 counts as finished, 0.5 does not.
  bool IsDone(bool) override { return p_ >= 1.0f; }
  float Progress(bool) override { return p_; }
  void Retain(const AbRef&) override {}
  void Release(const AbRef&, bool) override {}
  // Counts calls instead of running callbacks, so a test can see which tasks IsPreLoadDone
  // reached.
  void DoneInvoke() override { ++invoked; }
  std::string ToString() const override { return "[Fixed]"; }
  int invoked = 0;

 private:
  float p_;
};

// Sets up two debug form templates and the web load type. The preload tests rely on exactly two
// forms, since the task counts include them.
class PreloadTest : public ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    content::RegisterContentTypes();
    AbUISystem::s_debugFormPaths = {"UIFromPrefb/Canvas_Debug", "UIFromPrefb/Canvas_Log"};
    // The resource is added with ".json" while the form path has no extension; the built-in lookup
    // is made without it.
    for (const auto& p : AbUISystem::s_debugFormPaths) AddResource(p + ".json", PrefabJson("Debug"));
    AbUtility::loadType = enLoadType::eWeb;
  }
  void TearDown() override {
    // These are static members, so values left behind would carry over into the next test of the
    // same process.
    AbUISystem::s_debugFormPaths.clear();
    CLaunchState::s_initAssetSystem = nullptr;
    UniGameLib::SceneLoader::s_isUseAssetBundle = nullptr;
    LuaManager::SetResourceAccess({});
    ResFixture::TearDown();
  }
  AbUISystem& ui() { return ABSystem::ui(); }
};

TEST_F(PreloadTest, ProgressIsTheMeanOfTheTasks) {
  // With no tasks there is nothing to divide by; the figure must be 0 and the info log must say
  // so.
  EXPECT_FLOAT_EQ(ui().GetPreLoadProgress(), 0.0f);
  EXPECT_TRUE(AnyStartsWith(log_.Infos(), "资源数为0"));
  // The mean is (1.0 + 0.5 + 0.0) / 3 = 0.5.
  for (float p : {1.0f, 0.5f, 0.0f}) ui().m_preLoadData.push_back(std::make_shared<FixedTask>(p));
  EXPECT_FLOAT_EQ(ui().GetPreLoadProgress(), 0.5f);
}

TEST_F(PreloadTest, DoneRunsTheCallbacksOfFinishedTasksInFrontOnce) {
  auto a = std::make_shared<FixedTask>(1.0f), b = std::make_shared<FixedTask>(0.5f), c = std::make_shared<FixedTask>(1.0f);
  // The half-done b sits between two finished tasks, so the walk from the front must stop there
  // and leave c alone although c is finished.
  ui().m_preLoadData = {a, b, c};
  // While mCollectLoaded is false the answer is false before any task is touched, hence no
  // callback for a.
  EXPECT_FALSE(ui().IsPreLoadDone()) << "nothing collected yet";
  EXPECT_EQ(a->invoked, 0);
  ui().mCollectLoaded = true;
  EXPECT_FALSE(ui().IsPreLoadDone());
  EXPECT_EQ(a->invoked, 1);
  EXPECT_EQ(c->invoked, 0);
}

TEST_F(PreloadTest, ThePreloadTakesItsTemplatesBundlesAndTheBookPreviewList) {
  // Music.ab is left out on purpose, so the preload must log its failure and go on with the
  // bundles that exist.
  PackAndInstall({
      {"assets/bundle/resident.ab", {{"assets/bundle/resident/r.txt", "r"}}, {}},
      {"assets/bundle/role.ab", {{"assets/bundle/role/hero.txt", "hero"}}, {}},
      {"assets/bundle/data.ab", {{"assets/bundle/data/t.txt", "t"}}, {}},
      {"assets/bundle/book.ab",
       {{"assets/bundle/bookpreview.prefab",
         R"({"name": "Book", "components": [{"type": "AbBookRes", "objs": ["assets/bundle/role/hero.txt"]}]})"}},
       {}},
  });
  ui().PreLoad();
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "预加载失败:bundle=assets/bundle/Music.ab"));
  // The missing Music.ab adds no task: two forms plus resident, role and data make 5.
  EXPECT_EQ(ui().m_preLoadData.size(), 5u) << "two templates, three bundles";
  ASSERT_TRUE(ui().confiDataBundle);
  // Without this call the loop below could not succeed, because the preload is not done until the
  // book list has been collected.
  ui().PreLoadBookBanner();
  bool done = false;
  // Loads advance as frames run, so the state is polled after each one. The limit of 40 turns a
  // stuck preload into a failed test instead of an endless loop.
  for (int i = 0; i < 40 && !done; ++i) {
    Frames(1);
    done = ui().IsPreLoadDone();
  }
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(ui().GetPreLoadProgress(), 1.0f);
  // The one name in the template's objs list raises the count from 5 to 6; the logged "res
  // count:1:" is the same single entry.
  EXPECT_EQ(ui().m_preLoadData.size(), 6u) << "the book preview's asset joined";
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "res count:1:"));
  // The preloads are held by the facade and the tag "Global": a sweep keeps them.
  Sweep();
  EXPECT_FALSE(work().bundleCache.empty());
  // The cache key is the resource type name, an underscore and the asset path.
  EXPECT_TRUE(work().assetCache.count("eObject_assets/bundle/role/hero.txt"));
}

// Both getters answer at once and report a miss with null and an error line of their own, so the
// two messages are checked separately.
TEST_F(PreloadTest, ImmediateGetters) {
  AddResource("UI/Panel.json", PrefabJson("Panel"));
  EXPECT_TRUE(ui().GetGameObject(AbTag::Global, "UI/Panel"));
  EXPECT_FALSE(ui().GetGameObject(AbTag::Global, "UI/None"));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "缓存中不存在资源:UI/None"));
  EXPECT_FALSE(ui().GetUITexture(AbTag::Global, "UI/None"));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "资源不存在:UI/None"));
}

}  // namespace
}  // namespace restest

#include "content/ui_res/resource_manager.h"

namespace restest {
namespace {

class ResourceManagerTest : public ResFixture {
 protected:
  void TearDown() override {
    // Destroyed before the fixture goes down, so the next test starts with a fresh instance. The
    // static spriteDates map is not part of the instance and is not cleared by this.
    ResourceManager::DestroyInstance();
    ResFixture::TearDown();
  }
};

TEST_F(ResourceManagerTest, BuiltinAndBundleTemplatesAndSoundClips) {
  AddResource("UI/Panel.json", PrefabJson("Panel"));
  AddResource("music/click.wav", "RIFF....");
  ResourceManager* rm = ResourceManager::Instance();
  // Null is the expected result for an existing template when no instance is asked for; the next
  // check shows that the template is there.
  EXPECT_EQ(rm->Load("UI/Panel", nullptr, false), nullptr) << "the template, not an instance";
  EXPECT_TRUE(rm->LoadTemplate("UI/Panel"));
  engine::SceneObject* parent = engine::SceneObject::Create("Parent");
  engine::SceneObject* made = rm->Load("UI/Panel", parent, true);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  EXPECT_EQ(rm->Load("UI/None", nullptr, true), nullptr);
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "Resources Load Error : path is 'UI/None'"));
  EXPECT_TRUE(rm->LoadResourcesUI("UI/Panel", ResourceLoadType::RecesourceLoad));
  EXPECT_FALSE(rm->LoadResourcesUI("UI/None", ResourceLoadType::RecesourceLoad));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "RecesourceLoad,don't find prefab:UI/None"));
  ASSERT_TRUE(rm->GetAudioTones("click"));
  EXPECT_EQ(*rm->GetAudioTones("click"), "RIFF....");
  EXPECT_FALSE(rm->GetAudioTones("none"));

  PackAndInstall({{"assets/bundle/ui.ab", {{"assets/bundle/ui/box.prefab", PrefabJson("Box")}}, {}}});
  AbUtility::loadType = enLoadType::eFile;
  // The bundle was packed with "ui" in lower case and is asked for with "UI", so this also checks
  // that bundle asset paths are matched regardless of case.
  EXPECT_TRUE(rm->LoadAssetBundleUI("assets/bundle/UI/box.prefab", ResourceLoadType::AssetBundle));
  EXPECT_FALSE(rm->LoadAssetBundleUI("assets/bundle/UI/none.prefab", ResourceLoadType::AssetBundle));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "AssetBundle,don't find prefab:assets/bundle/UI/none.prefab"));
}

}  // namespace
}  // namespace restest
