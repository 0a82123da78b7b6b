// The manager's task pump, tag sets, referencer sets and release sweep.

#include "content/res/tests/res_fixture.h"

namespace restest {
namespace {

// A task that charges the pump clock, counts its steps and finishes when told.
class ScriptedTask : public AbTask {
 public:
  // The clock is the fixture's, passed by pointer, so a step can use up pump time without any real
  // waiting.
  ScriptedTask(double* clock, double costMs, bool finish) : clock_(clock), cost_(costMs), finish_(finish) {}
  // Returning true keeps the task on the pump's list; false, given together with mIsDone, ends it
  // and leads to DoneInvoke.
  bool Update() override {
    ++steps;
    *clock_ += cost_;
    if (finish_) mIsDone = true;
    return !finish_;
  }
  bool IsDone(bool) override { return mIsDone; }
  float Progress(bool) override { return mIsDone ? 1.0f : 0.0f; }
  void Retain(const AbRef&) override {}
  void Release(const AbRef&, bool) override {}
  // Callbacks charge the same clock by a separate amount, which lets a test see whether the pump
  // counts their time.
  void DoneInvoke() override {
    ++invoked;
    *clock_ += callbackCost;
  }
  std::string ToString() const override { return "[Scripted]"; }
  int steps = 0, invoked = 0;
  double callbackCost = 0;

 private:
  double* clock_;
  double cost_;
  bool finish_;
};

using ManagerTest = ResFixture;

TEST_F(ManagerTest, PumpRunsOnFiveFramesOfSix) {
  auto busy = std::make_shared<ScriptedTask>(&clockMs_, 0, false);
  // The task costs nothing and does not finish, so its step count equals the number of pumps: 12
  // frames less 2 give 10.
  mgr_->abAsyncLoadList.push_back(busy);
  Frames(12);  // frames 1..12; 6 and 12 do not pump
  EXPECT_EQ(busy->steps, 10);
}

TEST_F(ManagerTest, PumpStopsOnceItsBudgetIsSpentButDoesNotChargeCallbacks) {
  std::vector<std::shared_ptr<ScriptedTask>> tasks;
  for (int i = 0; i < 3; ++i) {
    tasks.push_back(std::make_shared<ScriptedTask>(&clockMs_, 600, true));
    mgr_->abAsyncLoadList.push_back(tasks.back());
  }
  mgr_->PumpTasks();
  // 600 ms, then 1200 ms: over budget after the second task.
  EXPECT_EQ(tasks[0]->invoked, 1);
  EXPECT_EQ(tasks[1]->invoked, 1);
  // The third task was not stepped at all: the budget is checked between tasks, and a step once
  // begun runs to its end.
  EXPECT_EQ(tasks[2]->steps, 0);
  EXPECT_EQ(CountStartsWith(log_.Errors(), "加载时间过长:index=0 use time=1200ms,op = [Scripted]"), 1);
  // The next pump measures from its own start, so the time spent before does not count against the
  // remaining task.
  mgr_->PumpTasks();
  EXPECT_EQ(tasks[2]->invoked, 1);
  EXPECT_TRUE(mgr_->abAsyncLoadList.empty());

  // Slow callbacks cost nothing.
  log_.Clear();
  for (int i = 0; i < 3; ++i) {
    auto t = std::make_shared<ScriptedTask>(&clockMs_, 1, true);
    // The three callbacks move the clock by 15000 ms while the steps take 3 ms. The list still
    // empties in one pump, so callback time must be left out.
    t->callbackCost = 5000;
    mgr_->abAsyncLoadList.push_back(t);
  }
  mgr_->PumpTasks();
  EXPECT_TRUE(mgr_->abAsyncLoadList.empty());
  EXPECT_FALSE(AnyStartsWith(log_.Errors(), "加载时间过长"));
  mgr_->PumpTasks();  // an empty list ends at once
}

TEST_F(ManagerTest, ReferencersCountByContentForTextsAndByIdentityForObjects) {
  AddResource("Data/A.txt", "a");
  auto h = work().LoadImme(AbTag::Null, enResType::eText, "Data/A");
  EXPECT_EQ(h->retainCount(), 0) << "no tag, no referencer";
  int owner1 = 0, owner2 = 0;
  // Built at run time, this text is a different object from the literal on the next line but has
  // the same content, so the two count as one referencer.
  h->Retain(std::string("Ga") + "me");
  h->Retain("Game");
  h->Retain(&owner1);
  h->Retain(&owner2);
  h->Retain(&owner1);
  // Five calls leave three referencers: "Game", owner1 and owner2. Retaining twice with the same
  // one does not add up, so a single release undoes both.
  EXPECT_EQ(h->retainCount(), 3);
  h->Release("Game", true);
  h->Release(&owner1, true);
  EXPECT_EQ(h->retainCount(), 1);
  // One referencer is left, so nothing may be queued yet; the key enters the queue when the last
  // one goes.
  EXPECT_TRUE(work().removeAssetKeys.empty());
  h->Release(&owner2, true);
  EXPECT_EQ(work().removeAssetKeys, std::vector<std::string>{h->key});
}

TEST_F(ManagerTest, TagSets) {
  AddResource("Data/A.txt", "a");
  auto h = work().LoadImme(AbTag::Global, enResType::eText, "Data/A");
  work().LoadImme(AbTag::Global, enResType::eText, "Data/A");
  // The repeated request adds the same tag to a set, so one removal is enough to let the handle
  // go.
  EXPECT_EQ(h->retainCount(), 1);
  EXPECT_EQ(mgr_->assetTagMap[AbTag::Global].size(), 1u);
  mgr_->AddAssetTag("", h);
  EXPECT_EQ(mgr_->assetTagMap.count(""), 0u);
  mgr_->ClearAssetTag("Unknown");  // nothing
  mgr_->AddAssetTag(AbTag::Debug, h);
  // Global and Debug are separate referencers, and removing one leaves the other in force.
  EXPECT_EQ(h->retainCount(), 2);
  mgr_->RemoveAssetTag(AbTag::Debug, h);
  EXPECT_EQ(h->retainCount(), 1);
  mgr_->ClearAssetTag(AbTag::Global);
  EXPECT_EQ(mgr_->assetTagMap.count(AbTag::Global), 0u);
  EXPECT_EQ(h->retainCount(), 0);
  mgr_->RemoveAssetTag(AbTag::Global, h);  // the tag is gone: nothing
  // The single entry comes from clearing Global; the removal after it found no tag set and queued
  // nothing more.
  EXPECT_EQ(work().removeAssetKeys.size(), 1u);
}

TEST_F(ManagerTest, SweepRunsEveryFiveSecondsOfRealTimeAndFreesOnlyUnheldDoneHandles) {
  AddResource("Data/A.txt", "a");
  AddResource("Data/B.txt", "b");
  AddResource("Data/C.txt", "c");
  int owner = 0;
  auto a = work().LoadImme(AbTag::Null, enResType::eText, "Data/A");
  auto b = work().LoadImme(AbTag::Null, enResType::eText, "Data/B");
  auto c = work().LoadAsync(AbTag::Null, enResType::eText, "Data/C", nullptr);
  // A load without a tag queues nothing, so each handle is retained and released once to put its
  // key on the removal queue.
  for (auto& h : {a, b, c}) {
    h->Retain(&owner);
    h->Release(&owner, true);
  }
  a->Release(&owner, true);  // queued twice
  b->Retain(&owner);         // held again before the sweep
  const int pooled = ClassPool<CAsset>::GetPoolCount();
  AdvanceRealTime(4.9);
  Frames(1);
  EXPECT_EQ(work().assetCache.size(), 3u) << "not yet 5 s";
  // Brings the total to 5.0 seconds, the point at which the next frame sweeps.
  AdvanceRealTime(0.1);
  Frames(1);
  EXPECT_EQ(work().assetCache.count(a->key), 0u);
  EXPECT_EQ(a->GetUsingSeq(), 0u) << "back in its pool";
  // The handle was queued twice but went back to the pool once. A second return would let two
  // later loads share one object.
  EXPECT_EQ(ClassPool<CAsset>::GetPoolCount(), pooled + 1);
  EXPECT_EQ(work().assetCache.count(b->key), 1u);
  // Still loading when the sweep met it: dropped from the queue, kept cached.
  EXPECT_EQ(work().assetCache.count("eText_data/c"), 1u);
  // Entries that could not be freed are dropped as well, so a kept handle is queued again by its
  // next last release.
  EXPECT_TRUE(work().removeAssetKeys.empty());
  // The number counts queue entries and not freed handles: a, b and c once each, plus the second
  // entry of a.
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "释放资源:4"));
}

TEST_F(ManagerTest, DisposeTwiceAndOutsideTheCache) {
  AddResource("Data/A.txt", "a");
  auto h = work().LoadImme(AbTag::Null, enResType::eText, "Data/A");
  h->Dispose();
  EXPECT_EQ(work().assetCache.count(h->key), 0u);
  // The first Dispose already cleared the handle, so this one does nothing and logs nothing.
  h->Dispose();
  EXPECT_FALSE(AnyStartsWith(log_.Errors(), "重复释放asset:"));
  auto other = work().LoadImme(AbTag::Null, enResType::eText, "Data/A");
  // Takes the entry out behind the handle's back, so Dispose meets a handle that is in use but not
  // cached and reports it by its lower-cased name.
  work().assetCache.erase(other->key);
  other->Dispose();
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "重复释放asset:data/a"));
}

TEST_F(ManagerTest, EditorAssertRefusesBackslashes) {
  // Bundle paths must use forward slashes; a backslash is refused with an exception instead of
  // being converted.
  EXPECT_THROW(mgr_->EditorAssertLoadAb("assets\\bundle\\x.prefab"), std::invalid_argument);
  EXPECT_NO_THROW(mgr_->EditorAssertLoadAb("assets/bundle/x.prefab"));
}

}  // namespace
}  // namespace restest
