// The game-object pool's templates through the resource manager: the record holds the
// asset while it lives, and clearing the pool lets go of it.

#include "content/content_types.h"
#include "content/loader/pool_template_loader.h"
#include "content/lua/lua_manager.h"
#include "content/res/tests/res_fixture.h"
#include "core/pool/game_object_pool.h"
#include "core/state/launch_state.h"
#include "core/state/scene_loader.h"

namespace restest {
namespace {

// Runs the pool against the registered content hooks with one prefab resource, Fx/Coin, which the
// tests request without its extension.
class PoolLoaderTest : public ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    content::RegisterContentTypes();
    AddResource("Fx/Coin.json", PrefabJson("Coin"));
    CGameObjectPool::CreateInstance();
    pool = CGameObjectPool::Instance();
  }
  void TearDown() override {
    // The pool goes first, while its own loader is still installed. The hooks are static and
    // outlive the fixture, so they are reset for whichever test runs next.
    CGameObjectPool::DestroyInstance();
    CGameObjectPool::SetTemplateLoader(std::make_shared<BuiltinTemplateLoader>());
    CLaunchState::s_initAssetSystem = nullptr;
    UniGameLib::SceneLoader::s_isUseAssetBundle = nullptr;
    LuaManager::SetResourceAccess({});
    ResFixture::TearDown();
  }
  CGameObjectPool* pool = nullptr;
};

// Follows one asset through its life: two records share it and each is a referencer of its own,
// recycling keeps both references, and clearing the pool ends them.
TEST_F(PoolLoaderTest, TheRecordRetainsItsAssetUntilThePoolIsCleared) {
  ASSERT_TRUE(std::dynamic_pointer_cast<PoolTemplateLoader>(CGameObjectPool::TemplateLoader()))
      << "registered with the content types";
  CGameObjectPool::Record first = pool->GetGameObject("Fx/Coin", enResourceType::UIPrefab);
  CGameObjectPool::Record second = pool->GetGameObject("Fx/Coin", enResourceType::UIPrefab);
  ASSERT_TRUE(first && second && first->bundle);
  auto asset = std::static_pointer_cast<CAsset>(first->bundle->handle);
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset, std::static_pointer_cast<CAsset>(second->bundle->handle)) << "one asset for the path";
  EXPECT_TRUE(asset->mReferenceSet.count(AbRef(first.get())));
  EXPECT_TRUE(asset->mReferenceSet.count(AbRef(second.get())));
  EXPECT_EQ(first->gameObject.Get()->name(), "Coin(Clone)");

  pool->RecycleGameObject(first);
  pool->RecycleGameObject(second);
  Sweep();
  // The count is 2 because each of the two records retained the asset, and parking them releases
  // neither.
  EXPECT_EQ(asset->retainCount(), 2) << "parked records keep their template";
  pool->ClearPooledObjects();
  // The references are checked only after an Update has followed the clear.
  pool->Update();
  EXPECT_FALSE(asset->mReferenceSet.count(AbRef(first.get())));
  EXPECT_FALSE(asset->mReferenceSet.count(AbRef(second.get())));
  Sweep();
  // The local shared_ptr still keeps the object alive, yet the cache entry goes: the sweep depends
  // on retained references, not on shared_ptr owners.
  EXPECT_FALSE(work().assetCache.count(asset->key)) << "nobody holds it: the sweep drops it";
}

TEST_F(PoolLoaderTest, AMissingTemplateMakesNoRecord) {
  EXPECT_FALSE(pool->GetGameObject("Fx/None", enResourceType::UIPrefab));
  // The failed load may leave a cache entry as long as nobody retains it. The key joins the
  // resource type and the lower-case path, and the count check comes before at(), which would
  // throw for an absent key.
  EXPECT_TRUE(work().assetCache.empty() || !work().assetCache.count("ePrefab_fx/none") ||
              work().assetCache.at("ePrefab_fx/none")->retainCount() == 0);
}

}  // namespace
}  // namespace restest
