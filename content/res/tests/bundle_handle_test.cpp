// Assets read from bundles: bundle handles, dependencies, referencers and the sweep,
// including the cases where a failed or released load must leave nothing broken behind.

#include "content/res/tests/res_fixture.h"

namespace restest {
namespace {

class BundleHandleTest : public ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    PackAndInstall({
        {"assets/bundle/ui.ab",
         {{"assets/bundle/ui/panel.prefab", PrefabJson("Panel")}, {"assets/bundle/ui/readme.txt", "words"}},
         {"assets/bundle/common.ab"}},
        {"assets/bundle/common.ab", {{"assets/bundle/common/base.prefab", PrefabJson("Base")}}, {}},
        {"assets/bundle/other.ab", {{"assets/bundle/other/x.txt", "x"}}, {"assets/bundle/common.ab"}},
    });
  }
  // Goes from the bundle's name to its manifest row, because the cache is keyed by the row's
  // fileHashName and not by the name. The name must have a row, as the row is used without a
  // check; a bundle that is not cached gives null.
  std::shared_ptr<CBundle> Cached(const std::string& bundleName) {
    auto row = work().resConfig->GetConfigItemByAbName(bundleName);
    auto it = work().bundleCache.find(row->fileHashName);
    return it == work().bundleCache.end() ? nullptr : it->second;
  }
  // Gives up quietly after 30 frames, so callers have to check the result themselves.
  void PumpUntilDone(const std::shared_ptr<CAsset>& h) {
    for (int i = 0; i < 30 && !h->IsDone(true); ++i) Frames(1);
  }
};

TEST_F(BundleHandleTest, AssetsLoadAtOnceAndOverFramesWithTheirDependencies) {
  auto imme = work().LoadImme(AbTag::Null, enResType::ePrefab, "Assets/Bundle/UI/Panel.prefab");
  ASSERT_TRUE(imme);
  EXPECT_TRUE(imme->resPrefab());
  auto ui = Cached("assets/bundle/ui.ab");
  ASSERT_TRUE(ui);
  EXPECT_TRUE(ui->IsLoadImme);
  ASSERT_EQ(ui->dependencyList.size(), 1u);
  EXPECT_EQ(ui->dependencyList[0]->retainCount(), 1) << "held by ui.ab's name";

  AbUtility::loadType = enLoadType::eWeb;  // asynchronous bundles from the plain folder path
  std::shared_ptr<CAsset> got;
  auto h = work().LoadAsync(AbTag::Null, enResType::eText, "assets/bundle/other/x.txt",
                            [&](const std::shared_ptr<CAsset>& a) { got = a; });
  ASSERT_TRUE(h);
  auto other = Cached("assets/bundle/other.ab");
  ASSERT_TRUE(other);
  EXPECT_EQ(mgr_->abAsyncLoadList.front(), other) << "bundles stand in front of the assets";
  // The asset was requested but no frame has run yet, so neither its bundle nor the asset itself
  // has made progress.
  EXPECT_FLOAT_EQ(h->Progress(true), 0.0f);
  PumpUntilDone(h);
  EXPECT_EQ(got, h);
  ASSERT_TRUE(h->resTextAsset());
  EXPECT_EQ(*h->resTextAsset(), "x");
  // The bundle loads have given back their places in the static counter, the dependency's
  // included.
  EXPECT_EQ(AbTask::cur_bundle_async_num, 0);
  // The shared dependency is held by both bundles' names.
  EXPECT_EQ(Cached("assets/bundle/common.ab")->retainCount(), 2);
}

TEST_F(BundleHandleTest, BundlesLiveWhileAnyAssetHoldsThemAndReloadAfterTheSweep) {
  int owner = 0;
  auto panel = work().LoadImme(AbTag::Null, enResType::ePrefab, "assets/bundle/ui/panel.prefab");
  auto text = work().LoadImme(AbTag::Null, enResType::eText, "assets/bundle/ui/readme.txt");
  auto ui = Cached("assets/bundle/ui.ab");
  // Each asset's key is a referencer of the bundle, so two assets give 2 although the assets
  // themselves were loaded without a tag and have no referencer.
  EXPECT_EQ(ui->retainCount(), 2);
  panel->Retain(&owner);
  text->Retain(&owner);
  // The panel's last referencer leaves, which also takes the panel's key out of the bundle's set:
  // 2 becomes 1. The Retain before it is needed because the load added no referencer that could be
  // released.
  panel->Release(&owner, true);
  EXPECT_EQ(ui->retainCount(), 1);
  Sweep();
  // The sweep may free the panel, but the readme's key still holds the bundle.
  EXPECT_TRUE(Cached("assets/bundle/ui.ab"));
  text->Release(&owner, true);
  Sweep();
  EXPECT_FALSE(Cached("assets/bundle/ui.ab"));
  EXPECT_FALSE(Cached("assets/bundle/common.ab")) << "released one level with it";
  // The test's own pointer keeps the object alive after the sweep, so its cleared state can be
  // looked at. A sequence number of 0 marks a handle that lies in its pool.
  EXPECT_TRUE(text->resObject == nullptr && text->GetUsingSeq() == 0) << "pooled and cleared";
  auto again = work().LoadImme(AbTag::Null, enResType::eText, "assets/bundle/ui/readme.txt");
  EXPECT_NE(again->bundle, nullptr);
  EXPECT_TRUE(again->resTextAsset());
}

TEST_F(BundleHandleTest, AFailedImmediateLoadLeavesNothingHalfMade) {
  // Web bundles cannot load at once, so this mode makes the immediate load below throw partway,
  // after the asset handle has been taken.
  AbUtility::loadType = enLoadType::eWeb;
  // Both pools are static and may hold handles from earlier tests, so the checks compare with
  // these starting counts instead of fixed numbers.
  const int bundlesIdle = ClassPool<CBundle>::GetPoolCount();
  const int assetsIdle = ClassPool<CAsset>::GetPoolCount();
  try {
    work().LoadImme(AbTag::Global, enResType::ePrefab, "assets/bundle/ui/panel.prefab");
    FAIL() << "an immediate web bundle must throw";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Web AssetBundle不支持即时加载,缺少预加载资源:assets/bundle/ui.ab");
  }
  EXPECT_TRUE(work().assetCache.empty());
  EXPECT_TRUE(work().bundleCache.empty());
  EXPECT_EQ(ClassPool<CBundle>::GetPoolCount(), bundlesIdle);
  // With an empty pool a new handle is made and returned, so 0 becomes 1. With 3 idle handles one
  // is taken and put back, so the count stays 3. The maximum covers both cases.
  EXPECT_EQ(ClassPool<CAsset>::GetPoolCount(), std::max(assetsIdle, 1)) << "the asset handle went back";
  // The Global tag was asked for, but a failed load must not leave a tag set that refers to a
  // handle already returned to the pool.
  EXPECT_EQ(mgr_->assetTagMap.count(AbTag::Global), 0u);
  // A later load of the key starts afresh and finishes.
  auto h = work().LoadAsync(AbTag::Null, enResType::ePrefab, "assets/bundle/ui/panel.prefab", nullptr);
  PumpUntilDone(h);
  EXPECT_TRUE(h->resPrefab());

  // An immediate bundle whose dependency cannot load at once is undone as a whole.
  AbUtility::loadType = enLoadType::eFile;
  work().resConfig->GetConfigItemByAbName("assets/bundle/other.ab");
  AbUtility::loadType = enLoadType::eWeb;
  auto otherRow = work().resConfig->GetConfigItemByAbName("assets/bundle/other.ab");
  // The load just above left its bundles cached. Clearing them makes the final check of the empty
  // cache speak for this Get call alone.
  work().bundleCache.clear();
  EXPECT_THROW(CBundle::Get(&work(), otherRow, true), std::runtime_error);
  EXPECT_TRUE(work().bundleCache.empty());
}

TEST_F(BundleHandleTest, TheSweepKeepsABundleThatIsStillLoadingOrStillNeeded) {
  AbUtility::loadType = enLoadType::eWeb;
  int owner = 0;
  auto h = work().LoadAsync(AbTag::Null, enResType::eText, "assets/bundle/ui/readme.txt", nullptr);
  h->Retain(&owner);
  h->Release(&owner, true);  // released before anything loaded
  auto ui = Cached("assets/bundle/ui.ab");
  // Releasing the asset's last referencer also took its key off the bundle, so nothing holds the
  // bundle although its load has not finished.
  ASSERT_EQ(ui->retainCount(), 0);
  Sweep();  // the physics step sweeps before this frame's pump
  EXPECT_EQ(Cached("assets/bundle/ui.ab"), ui) << "still loading: held back";
  // A nonzero sequence number shows that the handle was not returned to its pool and could not be
  // handed out for another bundle during the load.
  EXPECT_NE(ui->GetUsingSeq(), 0u);
  PumpUntilDone(h);
  EXPECT_TRUE(h->resTextAsset()) << "the asset still read its bundle";
  // Done, but the pump takes it off its list only on its next frame.
  Sweep();
  EXPECT_EQ(Cached("assets/bundle/ui.ab"), ui);
  // The frame of the previous sweep has also pumped, so the finished bundle is off the task list
  // and this second sweep can free it.
  Sweep();
  EXPECT_FALSE(Cached("assets/bundle/ui.ab")) << "freed once nothing needs it";
  EXPECT_EQ(AbTask::cur_bundle_async_num, 0);
}

TEST_F(BundleHandleTest, RetainingAReleasedAssetRetainsItsBundleAgain) {
  int owner = 0;
  auto h = work().LoadImme(AbTag::Null, enResType::eText, "assets/bundle/ui/readme.txt");
  auto ui = Cached("assets/bundle/ui.ab");
  h->Retain(&owner);
  h->Release(&owner, true);
  // The released asset stays cached and keeps its handle, but its key no longer counts as a
  // referencer of the bundle.
  EXPECT_EQ(ui->retainCount(), 0);
  h->Retain(&owner);
  // Retaining the asset puts its key back into the bundle's set. Without this the sweep below
  // would unload the bundle under an asset that is in use.
  EXPECT_EQ(ui->retainCount(), 1);
  Sweep();
  // The release had already queued the bundle for removal, so the sweep has to look at the current
  // count and not trust the queue.
  EXPECT_EQ(Cached("assets/bundle/ui.ab"), ui);
  EXPECT_TRUE(ui->assetbundle);
  // Retained only after its bundle was swept: the bundle is fetched anew.
  h->Release(&owner, true);
  work().removeAssetKeys.clear();  // the asset stays, its bundle goes
  Sweep();
  EXPECT_FALSE(Cached("assets/bundle/ui.ab"));
  AbUtility::loadType = enLoadType::eWeb;
  h->Retain(&owner);
  auto fresh = Cached("assets/bundle/ui.ab");
  ASSERT_TRUE(fresh);
  // The new handle starts with an empty set, and the asset's key is its one referencer.
  EXPECT_EQ(fresh->retainCount(), 1);
}

TEST_F(BundleHandleTest, ProgressAndCallbacksOfAsyncBundles) {
  AbUtility::loadType = enLoadType::eWeb;
  auto row = work().resConfig->GetConfigItemByAbName("assets/bundle/ui.ab");
  // Gets the bundle directly in asynchronous mode, without an asset, so no asset key is added as a
  // referencer.
  auto b = CBundle::Get(&work(), row, false);
  EXPECT_FLOAT_EQ(b->Progress(true), 0.0f) << "no loader slot yet";
  int calls = 0;
  b->AddCall([&](const std::shared_ptr<CBundle>&) { ++calls; });
  // An empty callback is accepted and must not disturb the ones that are really called when the
  // load finishes.
  b->AddCall(nullptr);
  for (int i = 0; i < 10 && calls == 0; ++i) Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(b->IsDone(true));
  EXPECT_FLOAT_EQ(b->Progress(true), 1.0f);
  b->AddCall([&](const std::shared_ptr<CBundle>&) { ++calls; });
  EXPECT_EQ(calls, 2) << "done: runs at once";
  // Unload twice: the second only logs.
  b->Unload(false);
  b->Unload(false);
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "ab已经释放过:assets/bundle/ui.ab"));
}

TEST_F(BundleHandleTest, AnAssetWithoutAManifestRowGivesNull) {
  int calls = 0;
  // Starts as a real handle, so that finding null afterwards proves the callback was handed null
  // and did not just leave the variable as it was.
  std::shared_ptr<CAsset> seen = std::make_shared<CAsset>();
  EXPECT_EQ(work().LoadAsync(AbTag::Global, enResType::ePrefab, "assets/bundle/none.prefab",
                             [&](const std::shared_ptr<CAsset>& a) {
                               ++calls;
                               seen = a;
                             }),
            nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(work().LoadImme(AbTag::Global, enResType::ePrefab, "assets/bundle/none.prefab"), nullptr);
  // Both ways of loading report the missing row, so one asynchronous and one immediate request
  // give two lines.
  EXPECT_EQ(CountStartsWith(log_.Errors(), "asset资源未打进包:assets/bundle/none.prefab"), 2);
  // Neither request produced a handle, so the Global tag must not gain a set of its own.
  EXPECT_EQ(mgr_->assetTagMap.count(AbTag::Global), 0u);
}

}  // namespace
}  // namespace restest
