// The stack pool, the list pool and the class-object pool with its handle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool/class_obj_pool.h"
#include "core/pool/object_pool.h"
#include "engine/log/log_store.h"

namespace {

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::LogStore::Instance().ClearRecent();
  }
  // Counts error entries since SetUp cleared the log, so a test sees just its own.
  static int Errors() {
    int n = 0;
    for (const auto& e : engine::LogStore::Instance().Recent())
      if (e.severity == engine::LogSeverity::Error) ++n;
    return n;
  }
};

struct Thing {
  int value = 0;
};

TEST_F(ObjectPoolTest, StackPoolCountsReusesNewestFirstAndCatchesARepeatedReturn) {
  // Declared before the pool because both callbacks hold a reference to it; it must outlive them.
  std::vector<std::string> calls;
  CObjectPool<Thing> pool([&](Thing& t) { calls.push_back("get" + std::to_string(t.value)); },
                          [&](Thing& t) { calls.push_back("release" + std::to_string(t.value)); });
  auto a = pool.Get();
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_EQ(pool.countActive(), 1);
  EXPECT_EQ(pool.countInactive(), 0);
  // Set after Get, so the callback has already recorded "get0"; the value then identifies the
  // object in later calls.
  a->value = 1;
  auto b = pool.Get();
  b->value = 2;

  pool.Release(a);
  EXPECT_EQ(pool.countActive(), 1);
  // One object lent and one idle add up to the two ever created.
  EXPECT_EQ(pool.countInactive(), 1);
  pool.Release(a);  // the top of the stack again
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(engine::LogStore::Instance().Recent().back().message,
            "Internal error. Trying to destroy object that is already released to pool.");
  EXPECT_EQ(pool.countInactive(), 1);

  pool.Release(b);
  EXPECT_EQ(pool.Get(), b);  // newest first
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.countAll(), 2);
  // "release1" appears once, so the refused second return never reached the callback. The last two
  // gets show 2 before 1, the reverse of the order of return.
  EXPECT_EQ(calls, (std::vector<std::string>{"get0", "get0", "release1", "release2", "get2", "get1"}));
}

TEST_F(ObjectPoolTest, ListPoolHandsBackTheSameListEmptiedWithItsCapacity) {
  auto list = CListPool<int>::Get();
  EXPECT_TRUE(list->empty());
  list->assign({1, 2, 3});
  const auto capacity = list->capacity();
  CListPool<int>::Release(list);
  auto again = CListPool<int>::Get();
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
  // The list is emptied but its buffer is kept, so refilling it to the same size needs no new
  // allocation.
  EXPECT_EQ(again->capacity(), capacity);
  CListPool<int>::Release(again);
}

struct Pooled : PooledClassObject {
  int resets = 0;
  int releases = 0;
  void Reset() override { ++resets; }
  // Counts first and then passes the call on, so the base class's own release handling still takes
  // place.
  void OnRelease() override {
    ++releases;
    PooledClassObject::OnRelease();
  }
};

struct OtherPooled : PooledClassObject {};
// A type of its own gives the handle test its own pool, untouched by the loans and idle objects of
// the test on Pooled.
struct HandlePooled : Pooled {};

TEST_F(ObjectPoolTest, ClassObjectPoolLendsNewestFirstAndStampsEveryLoan) {
  auto a = ClassObjPool<Pooled>::Get();
  auto b = ClassObjPool<Pooled>::Get();
  EXPECT_EQ(a->usingSeq, 1u);
  EXPECT_EQ(b->usingSeq, 2u);
  EXPECT_EQ(a->resets, 1);  // OnUse resets
  EXPECT_TRUE(a->bChkReset);

  a->Release();
  b->Release();
  b->Release();  // not lent any more: nothing
  // The second Release finds the object no longer lent and returns without calling the hook, so it
  // can't enter the idle stack twice.
  EXPECT_EQ(b->releases, 1);
  EXPECT_EQ(ClassObjPool<Pooled>::instance().idleCount(), 2u);
  EXPECT_EQ(b->usingSeq, 0u);

  EXPECT_EQ(ClassObjPool<Pooled>::Get(), b);
  EXPECT_EQ(ClassObjPool<Pooled>::Get(), a);
  // The first two loans took 1 and 2, then b got 3 and a got 4. NewSeq draws from the same
  // counter, so calling it uses up 5.
  EXPECT_EQ(a->usingSeq, 4u);
  EXPECT_EQ(ClassObjPool<Pooled>::NewSeq(), 5u);
  EXPECT_EQ(ClassObjPool<OtherPooled>::Get()->usingSeq, 1u);  // each type counts apart

  // Never lent: Release leaves it alone.
  auto loose = std::make_shared<Pooled>();
  loose->Release();
  EXPECT_EQ(loose->releases, 0);
}

TEST_F(ObjectPoolTest, ClassObjectHandleReadsWithoutCheckAndValidateRestamps) {
  auto obj = ClassObjPool<HandlePooled>::Get();
  PoolObjHandle<HandlePooled> handle(obj);
  EXPECT_TRUE(static_cast<bool>(handle));
  EXPECT_NE(handle.ToString(), "null");

  obj->Release();
  // Unlike PoolItemHandle, handle() returns the object without comparing sequences; test the
  // handle itself before relying on the loan.
  EXPECT_EQ(handle.handle(), obj);  // still the object
  EXPECT_FALSE(static_cast<bool>(handle));
  EXPECT_EQ(handle.ToString(), "null");
  // Copies the object's present number into the handle: it held 1, the object says 0, and
  // afterwards both are 0. The handle then tests true although the object is back in the pool.
  handle.Validate();
  EXPECT_TRUE(static_cast<bool>(handle));  // re-stamped with sequence 0

  PoolObjHandle<HandlePooled> empty;
  EXPECT_FALSE(static_cast<bool>(empty));
  // Building a handle on a never lent object, whose sequence is 0, gives one equal to the empty
  // handle.
  EXPECT_EQ(PoolObjHandle<HandlePooled>(std::make_shared<HandlePooled>()), empty);
  empty.Validate();
  EXPECT_EQ(empty.seq(), 0u);

  ClassObjPoolBase& base = ClassObjPool<HandlePooled>::instance();
  EXPECT_GE(base.capacity(), ClassObjPoolBase::kInitialCapacity);
  // A capacity of zero is refused with an exception, not clamped.
  EXPECT_THROW(base.SetCapacity(0), std::out_of_range);
}

}  // namespace
