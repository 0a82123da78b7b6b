/*
 * Pins down when two delegates count as equal, and what an event does when a handler edits the
 * handler list while it is running. Equality matters to the event because Remove finds a handler
 * by comparing delegates.
 */
#include "engine/base/delegate.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
  int hits = 0;
  void Hit() { ++hits; }
  void Other() { hits += 100; }
};

int g_free = 0;
void FreeHit() { ++g_free; }

TEST(Delegate, IdentityComparesTargetAndMethod) {
  Counter a, b;
  using D = engine::Delegate<void()>;
  EXPECT_EQ(D::Bind(&a, &Counter::Hit), D::Bind(&a, &Counter::Hit));
  EXPECT_NE(D::Bind(&a, &Counter::Hit), D::Bind(&b, &Counter::Hit));
  EXPECT_NE(D::Bind(&a, &Counter::Hit), D::Bind(&a, &Counter::Other));
  EXPECT_EQ(D(&FreeHit), D(&FreeHit));
  int captured = 0;
  // A capturing lambda has no address to compare, so a copy equals its source while a second
  // delegate built from the same text does not.
  D lambda([&captured] { ++captured; });
  D copy = lambda;
  EXPECT_EQ(lambda, copy);
  EXPECT_NE(lambda, D([&captured] { ++captured; }));
  // Without captures a lambda converts straight to a delegate, identified by its function.
  auto make = [] { return D([] { ++g_free; }); };
  EXPECT_EQ(make(), make());
  EXPECT_NE(make(), D([] { ++g_free; }));
  // The two lambdas have different types, yet the delegates are equal: object and key alone
  // decide.
  EXPECT_EQ(D::Keyed(&a, "k", [] {}), D::Keyed(&a, "k", [] {}));
  EXPECT_NE(D::Keyed(&a, "k", [] {}), D::Keyed(&b, "k", [] {}));
  EXPECT_EQ(D(), D(nullptr));
}

TEST(Event, HandlerMayRemoveItselfAndOthersDuringInvoke) {
  engine::Event<void()> ev;
  Counter a, b;
  using D = engine::Delegate<void()>;
  int selfRuns = 0;
  // Declared before it is assigned so that the handler can capture it by reference and pass it to
  // Remove.
  D self;
  self = D::Keyed(&ev, "self", [&] {
    ++selfRuns;
    ev.Remove(self);
    ev.Remove(D::Bind(&b, &Counter::Hit));
  });
  ev.Add(self);
  ev.Add(D::Bind(&a, &Counter::Hit));
  ev.Add(D::Bind(&b, &Counter::Hit));
  ev.Invoke();  // runs a copy: all three run this time
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 1);
  ev.Invoke();
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(a.hits, 2);
  EXPECT_EQ(b.hits, 1);
  EXPECT_EQ(ev.Size(), 1u);
}

}  // namespace
