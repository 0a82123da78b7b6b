// The per-type item pool, its tag holders and the sequence-checked handle.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/pool/class_pool.h"
#include "core/pool/pool_item_handle.h"
#include "engine/log/log_store.h"

namespace {

// Each test uses its own item type, since every type has its own pool and counter.
template <int N>
struct Item : PoolItem {
  // Keeps the hooks in call order, each with the sequence number readable at that moment, so a
  // test can tell whether a hook ran before or after the number changed.
  std::vector<std::string> events;
  void OnActive() override { events.push_back("active" + std::to_string(GetUsingSeq())); }
  void OnDeactive() override { events.push_back("deactive" + std::to_string(GetUsingSeq())); }
};

// Behaves like a plain item until fail is set, so it can be lent and wrapped in a handle first and
// become unreadable later.
struct ThrowingItem : PoolItem {
  bool fail = false;
  std::uint32_t GetUsingSeq() const override {
    if (fail) throw std::runtime_error("seq unreadable");
    return PoolItem::GetUsingSeq();
  }
  void OnActive() override {}
  void OnDeactive() override {}
};

// Gives only the messages of severity Error, oldest entry of Recent() first. Since SetUp clears
// the log, the result covers the running test alone.
std::vector<std::string> ErrorLines() {
  std::vector<std::string> lines;
  for (const auto& e : engine::LogStore::Instance().Recent())
    if (e.severity == engine::LogSeverity::Error) lines.push_back(e.message);
  return lines;
}

class ItemPoolTest : public ::testing::Test {
 protected:
  // The log store is one shared instance, so lines left by an earlier test would upset the exact
  // error counts below.
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::LogStore::Instance().ClearRecent();
  }
};

TEST_F(ItemPoolTest, LoansAreStampedAndAHandleGoesStaleForGoodOnceTheItemIsBack) {
  using I = Item<1>;
  BasePool<I>::Retain("t");
  auto item = ClassPool<I>::Pop();
  EXPECT_EQ(item->GetUsingSeq(), 1u);
  PoolItemHandle<I> handle(item);
  EXPECT_TRUE(handle.Validate());
  EXPECT_TRUE(static_cast<bool>(handle));
  EXPECT_EQ(handle.handle(), item);

  ClassPool<I>::Push(item);
  // Zero marks an item that is not on loan; real loans start at 1.
  EXPECT_EQ(item->GetUsingSeq(), 0u);
  EXPECT_FALSE(handle.Validate());
  EXPECT_EQ(handle.handle(), nullptr);

  auto again = ClassPool<I>::Pop();
  ASSERT_EQ(again, item);  // the same object, lent again
  // The counter moves on even though the object is reused. The old handle still holds 1 while the
  // item now says 2, so the handle stays stale although the pointer is the same.
  EXPECT_EQ(again->GetUsingSeq(), 2u);
  EXPECT_FALSE(handle.Validate());
  EXPECT_EQ(handle.handle(), nullptr);
  PoolItemHandle<I> fresh(again);
  EXPECT_TRUE(fresh.Validate());
  // Same item, different loan: equality has to include the sequence number, or the stale handle
  // would pass for the fresh one.
  EXPECT_NE(fresh, handle);

  // The hooks run on lending (after the stamp) and on return (before the reset).
  EXPECT_EQ(item->events, (std::vector<std::string>{"active1", "deactive1", "active2"}));
  BasePool<I>::Release("t");
}

TEST_F(ItemPoolTest, QueueIsOldestFirstAndIgnoresItemsThatAreNotLent) {
  using I = Item<2>;
  BasePool<I>::Retain("t");
  auto a = ClassPool<I>::Pop();
  auto b = ClassPool<I>::Pop();
  auto c = ClassPool<I>::Pop();
  ClassPool<I>::Push(b);
  ClassPool<I>::Push(b);  // already back: ignored
  a->PushToPool();
  a->PushToPool();        // no holder any more: ignored
  ClassPool<I>::Push(std::make_shared<I>());  // never lent: ignored
  // Five returns were tried but only the first of b and the first of a count. c is still lent, so
  // two items are idle.
  EXPECT_EQ(ClassPool<I>::GetPoolCount(), 2);

  // b was returned before a, so it leaves first; the third Pop finds the queue empty and has to
  // make an item.
  EXPECT_EQ(ClassPool<I>::Pop(), b);
  EXPECT_EQ(ClassPool<I>::Pop(), a);
  auto made = ClassPool<I>::Pop();
  EXPECT_NE(made, a);
  EXPECT_NE(made, b);
  EXPECT_NE(made, c);
  // a, b and c took 1 to 3, and the two reuses took 4 and 5, so the new item gets 6. The ignored
  // returns used up no number.
  EXPECT_EQ(made->GetUsingSeq(), 6u);  // every loan takes the next number
  BasePool<I>::Release("t");
}

TEST_F(ItemPoolTest, TagsAreASetAndTheLastReleaseDestroysThePool) {
  using I = Item<3>;
  BasePool<I>::Retain("A");
  BasePool<I>::Retain("A");
  // Retaining twice under one tag leaves a single holder, so the one Release that follows is
  // enough to destroy the pool. Callers can't use a tag as a counter.
  EXPECT_EQ(BasePool<I>::Instance()->retainCount(), 1);
  BasePool<I>::Release("A");
  EXPECT_EQ(BasePool<I>::Instance(), nullptr);

  BasePool<I>::Retain("A");
  BasePool<I>::Retain("B");
  auto item = ClassPool<I>::Pop();
  ClassPool<I>::Push(item);
  // A tag that never retained the pool costs one error line and changes nothing else: both holders
  // and the idle item stay.
  BasePool<I>::Release("C");
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"未发现引用:C"}));
  ASSERT_NE(BasePool<I>::Instance(), nullptr);
  EXPECT_EQ(BasePool<I>::Instance()->retainCount(), 2);
  EXPECT_EQ(ClassPool<I>::GetPoolCount(), 1);

  BasePool<I>::Release("A");
  EXPECT_NE(BasePool<I>::Instance(), nullptr);
  BasePool<I>::Release("B");
  EXPECT_EQ(BasePool<I>::Instance(), nullptr);
  EXPECT_EQ(ClassPool<I>::GetPoolCount(), 0);
  BasePool<I>::Release("B");  // no pool: nothing, not even a line
  // The single line is still the one for tag C; releasing without a pool added none.
  EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(ItemPoolTest, ARemadePoolGoesOnNumberingAndTypesCountApart) {
  using I = Item<4>;
  using J = Item<5>;
  BasePool<I>::Retain("t");
  BasePool<J>::Retain("t");
  // The returned item is dropped at once, yet its number stays used.
  ClassPool<I>::Pop();
  ClassPool<I>::Pop();
  EXPECT_EQ(ClassPool<J>::Pop()->GetUsingSeq(), 1u);
  BasePool<I>::Release("t");
  BasePool<I>::Retain("t");
  // The counter outlives the pool: two loans before the Release, so the first loan from the new
  // pool is 3. Restarting at 1 would let a handle from the old pool match a new loan.
  EXPECT_EQ(ClassPool<I>::Pop()->GetUsingSeq(), 3u);
  BasePool<I>::Release("t");
  BasePool<J>::Release("t");
}

TEST_F(ItemPoolTest, EmptyHandlesEqualTheDefaultHandle) {
  using I = Item<6>;
  PoolItemHandle<I> none;
  PoolItemHandle<I> fromNull(std::shared_ptr<I>{});
  // An item that was never lent has sequence 0, and a handle built on it comes out the same as one
  // built on null.
  PoolItemHandle<I> fromIdle(std::make_shared<I>());
  for (const auto* h : {&fromNull, &fromIdle}) {
    EXPECT_EQ(*h, none);
    EXPECT_FALSE(static_cast<bool>(*h));
    EXPECT_EQ(h->handle(), nullptr);
    // Equal handles must hash alike, or an unordered container could hold the same empty handle
    // twice.
    EXPECT_EQ(h->GetHashCode(), none.GetHashCode());
  }
}

TEST_F(ItemPoolTest, HandlesCompareByItemAndLoan) {
  using I = Item<7>;
  BasePool<I>::Retain("t");
  auto a = ClassPool<I>::Pop();
  auto b = ClassPool<I>::Pop();
  PoolItemHandle<I> a1(a), a1copy(a), b1(b);
  EXPECT_EQ(a1, a1copy);
  EXPECT_NE(a1, b1);
  std::unordered_set<PoolItemHandle<I>> set{a1, a1copy, b1};
  // a1 and a1copy share item and loan and collapse into one entry; b1 is the other.
  EXPECT_EQ(set.size(), 2u);

  // Empties this one handle. Ending the loan itself takes a return to the pool.
  a1copy.Release();
  EXPECT_EQ(a1copy, PoolItemHandle<I>());
  EXPECT_TRUE(a1.Validate());  // releasing a handle does not touch the item
  EXPECT_EQ(a->GetUsingSeq(), 1u);
  BasePool<I>::Release("t");
}

TEST_F(ItemPoolTest, AHandleOnAnItemThatNoLongerExistsIsInvalid) {
  using I = Item<8>;
  BasePool<I>::Retain("t");
  // Declared outside the block so that it outlives the item. Neither the handle nor the pool keeps
  // a lent item alive, so the borrower's pointer is the last owner.
  PoolItemHandle<I> handle;
  {
    auto item = ClassPool<I>::Pop();
    handle = PoolItemHandle<I>(item);
  }  // the borrower dropped it without giving it back
  EXPECT_FALSE(handle.Validate());
  EXPECT_EQ(handle.handle(), nullptr);
  BasePool<I>::Release("t");
}

TEST_F(ItemPoolTest, ValidateLogsAnItemThatCannotReportItsSequence) {
  BasePool<ThrowingItem>::Retain("t");
  auto item = ClassPool<ThrowingItem>::Pop();
  PoolItemHandle<ThrowingItem> handle(item);
  item->fail = true;
  // Both checks answer false when the sequence can't be read and let no exception out; they differ
  // only in that Validate writes an error line.
  EXPECT_FALSE(static_cast<bool>(handle));
  EXPECT_TRUE(ErrorLines().empty());  // the conversion does not log
  EXPECT_FALSE(handle.Validate());
  auto lines = ErrorLines();
  ASSERT_EQ(lines.size(), 1u);
  // Searches for a part of the message, the type name followed by the exception text, since other
  // text may surround it.
  EXPECT_NE(lines[0].find("ThrowingItem\nseq unreadable"), std::string::npos) << lines[0];
  item->fail = false;
  BasePool<ThrowingItem>::Release("t");
}

TEST_F(ItemPoolTest, ItemsWithoutAPoolAreMisuseOrEndTheirLoan) {
  using I = Item<9>;
  // Without a Retain there is no pool to borrow from, and Pop throws instead of creating one.
  // Asking for the count is harmless and gives 0.
  EXPECT_THROW(ClassPool<I>::Pop(), std::logic_error);
  EXPECT_EQ(ClassPool<I>::GetPoolCount(), 0);

  BasePool<I>::Retain("t");
  auto a = ClassPool<I>::Pop();
  auto b = ClassPool<I>::Pop();
  PoolItemHandle<I> ha(a), hb(b);
  // Destroying the pool leaves a and b on loan, so each can still be returned, here by the two
  // different routes.
  BasePool<I>::Release("t");

  a->PushToPool();        // its pool is gone
  ClassPool<I>::Push(b);  // the type has no pool
  for (const auto& item : {a, b}) {
    EXPECT_EQ(item->GetUsingSeq(), 0u);
    // Tests for the prefix only, because the recorded numbers differ: "deactive1" for a and
    // "deactive2" for b. The hook still runs before the reset to 0, as with a living pool.
    EXPECT_EQ(item->events.back().rfind("deactive", 0), 0u);
  }
  EXPECT_FALSE(ha.Validate());
  EXPECT_FALSE(hb.Validate());
  EXPECT_EQ(ErrorLines().size(), 2u);
  EXPECT_EQ(ClassPool<I>::GetPoolCount(), 0);
}

}  // namespace
