// Loads of built-in resources through the UI work context, at once and over frames.

#include "content/res/tests/res_fixture.h"

namespace restest {
namespace {

// Stores one prefab and one text under names with file extensions; the tests ask for them without
// the extension and in varying letter case.
class BuiltinLoadTest : public ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    AddResource("UIFromPrefb/Canvas_Main.json", PrefabJson("Canvas_Main"));
    AddResource("Data/Info.txt", "hello");
  }
};

TEST_F(BuiltinLoadTest, ImmediateLoadsByKindWithLowerCasedKeys) {
  struct Case {
    enResType kind;
    const char* name;
    const char* key;
    bool prefab, text;
  } cases[] = {
      {enResType::ePrefab, "UIFromPrefb/Canvas_Main", "ePrefab_uifromprefb/canvas_main", true, false},
      {enResType::eObject, "UIFROMPREFB/canvas_main", "eObject_uifromprefb/canvas_main", true, false},
      {enResType::eAtlas, "uifromprefb/Canvas_Main", "eAtlas_uifromprefb/canvas_main", true, false},
      {enResType::eText, "Data/Info", "eText_data/info", false, true},
  };
  // Three rows name the same prefab in different letter case, yet each asks for another kind. The
  // kind is the key's prefix, so they make three separate handles instead of sharing one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = work().LoadImme(AbTag::Null, c.kind, c.name);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->key, c.key);
    EXPECT_TRUE(h->IsDone(true));
    EXPECT_FLOAT_EQ(h->Progress(true), 1.0f);
    EXPECT_EQ(h->resPrefab() != nullptr, c.prefab);
    EXPECT_EQ(h->resTextAsset() != nullptr, c.text);
    EXPECT_EQ(h->ToString(), std::string("[CAsset]") + c.key + ",IsLoadImme = True");
    EXPECT_EQ(work().LoadImme(AbTag::Null, c.kind, c.name), h) << "one handle per key";
  }
  // The lower-case name maps to the key eText_data/info, so this reads the handle cached by the
  // table's last row.
  EXPECT_EQ(*work().LoadImme(AbTag::Null, enResType::eText, "data/info")->resTextAsset(), "hello");
  EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(BuiltinLoadTest, MissingResourceIsADoneHandleWithAnErrorKeptUntilSwept) {
  // The Global tag becomes the referencer of the failed handle. Without a referencer to release
  // later, nothing would put its key on the removal queue.
  auto h = work().LoadImme(AbTag::Global, enResType::ePrefab, "UI/Missing");
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->IsDone(true));
  EXPECT_EQ(h->resObject, nullptr);
  EXPECT_FALSE(h->strError.empty());
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "加载资源失败:"));
  // Later requests get the same failed handle, no new attempt.
  EXPECT_EQ(work().LoadImme(AbTag::Null, enResType::ePrefab, "ui/missing"), h);
  // Released and swept, the key loads afresh.
  mgr_->ClearAssetTag(AbTag::Global);
  // The request with AbTag::Null added no referencer, so clearing Global brought the count to zero
  // and queued the key for this sweep.
  Sweep();
  EXPECT_EQ(work().assetCache.count(h->key), 0u);
  // The resource appears only after the sweep, so a prefab in the next handle proves that a new
  // load was made.
  AddResource("UI/Missing.json", PrefabJson("Missing"));
  auto again = work().LoadImme(AbTag::Null, enResType::ePrefab, "UI/Missing");
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->resPrefab());
}

TEST_F(BuiltinLoadTest, AsyncLoadFinishesInThePumpAndRunsCallbacksInJoiningOrder) {
  std::vector<std::string> calls;
  // The callback records "null" if it is handed no handle, so the order check further down also
  // proves that a handle was passed.
  auto h = work().LoadAsync(AbTag::Null, enResType::ePrefab, "UIFromPrefb/Canvas_Main",
                            [&](const std::shared_ptr<CAsset>& a) { calls.push_back(a ? "first" : "null"); });
  ASSERT_TRUE(h);
  // No frame has run since the request, so the handle is cached but unfinished. The next two
  // requests depend on that state.
  EXPECT_FALSE(h->IsDone(true));
  // The differently cased name gives the same key, so this request joins the running load and adds
  // its callback behind the first one.
  auto same = work().LoadAsync(AbTag::Null, enResType::ePrefab, "uifromprefb/canvas_main",
                               [&](const std::shared_ptr<CAsset>&) { calls.push_back("second"); });
  EXPECT_EQ(same, h);
  // The same key asked for at once while loading: the unfinished handle and a conflict line.
  EXPECT_EQ(work().LoadImme(AbTag::Null, enResType::ePrefab, "UIFromPrefb/Canvas_Main"), h);
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "同步和异步冲突:"));
  // The frame limit makes a load that hangs fail at the assertion below instead of blocking the
  // test run.
  for (int i = 0; i < 20 && !h->IsDone(true); ++i) Frames(1);
  ASSERT_TRUE(h->IsDone(true));
  EXPECT_TRUE(h->resPrefab());
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(mgr_->abAsyncLoadList.empty());
  // Done: a new callback runs before LoadAsync returns.
  work().LoadAsync(AbTag::Null, enResType::ePrefab, "UIFromPrefb/Canvas_Main",
                   [&](const std::shared_ptr<CAsset>&) { calls.push_back("third"); });
  EXPECT_EQ(calls.back(), "third");
  // The request counter is static and shared by all handles, so a finished load has to give its
  // place back or later loads would run short of places.
  EXPECT_EQ(AbTask::cur_asset_async_num, 0);
}

TEST_F(BuiltinLoadTest, AtMostEightBuiltinRequestsRunAtOnce) {
  std::vector<std::shared_ptr<CAsset>> handles;
  // Nine different names make nine keys, one more than the limit, so the last request has to wait
  // for a place.
  for (int i = 0; i < 9; ++i) {
    AddResource("Data/N" + std::to_string(i) + ".txt", std::string(1000, 'x'));
    handles.push_back(work().LoadAsync(AbTag::Null, enResType::eText, "Data/N" + std::to_string(i), nullptr));
  }
  // One direct pump is enough to start requests up to the limit. Handle 8, the ninth, is passed
  // over and still reports zero progress.
  mgr_->PumpTasks();
  EXPECT_EQ(AbTask::cur_asset_async_num, 8);
  EXPECT_FLOAT_EQ(handles[8]->Progress(true), 0.0f);
  // As earlier requests finish they give back their places, so the waiting ninth gets its turn
  // within these frames.
  for (int i = 0; i < 30; ++i) Frames(1);
  for (const auto& h : handles) EXPECT_TRUE(h->resTextAsset());
  EXPECT_EQ(AbTask::cur_asset_async_num, 0);
}

TEST_F(BuiltinLoadTest, AThrowingCallbackIsLoggedAndSkipsNothing) {
  std::vector<std::string> calls;
  // The throwing callback stands first on its handle. "a2" then shows that later callbacks of the
  // same handle still run, and "b" that other handles are still served.
  auto a = work().LoadAsync(AbTag::Null, enResType::ePrefab, "UIFromPrefb/Canvas_Main",
                            [](const std::shared_ptr<CAsset>&) { throw std::runtime_error("boom"); });
  work().LoadAsync(AbTag::Null, enResType::ePrefab, "UIFromPrefb/Canvas_Main",
                   [&](const std::shared_ptr<CAsset>&) { calls.push_back("a2"); });
  work().LoadAsync(AbTag::Null, enResType::eText, "Data/Info",
                   [&](const std::shared_ptr<CAsset>&) { calls.push_back("b"); });
  // Pumps the tasks and steps the engine's operation queue directly instead of running whole
  // frames; the comma makes both calls the loop's body.
  for (int i = 0; i < 20 && calls.size() < 2; ++i) mgr_->PumpTasks(), engine::AsyncOperationQueue::Instance().Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b"}));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "资源回调异常:"));
  // Once done, a throwing callback added later is caught as well.
  EXPECT_NO_THROW(a->AddCall([](const std::shared_ptr<CAsset>&) { throw std::runtime_error("late"); }));
}

}  // namespace
}  // namespace restest
