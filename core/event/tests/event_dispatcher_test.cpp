/*
 * Checks the message bus through its public calls. The fixture registers named listeners that
 * append to one shared call log, so a test states the exact order it expects. A listener can carry
 * an action that changes the bus in the middle of a dispatch, and a second dispatch then shows
 * which list that change left behind. The bus is static, so it is cleared around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/event/event_dispatcher.h"

using testing::ElementsAre;

namespace {

// Listeners with identity, each recording its own name when called.
class Recorder {
 public:
  explicit Recorder(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
  void On(Notification*) {
    // The name goes in before the action runs, so a listener that throws or clears the bus still
    // shows up in the log.
    calls_.push_back(name_);
    if (action) action();
  }
  // Binds to this object's address, so the recorder must already sit in its final place. Two calls
  // give equal callbacks, which lets a test remove or re-add a listener without keeping the first
  // callback.
  EventDispatcher::Callback Callback() { return EventDispatcher::Callback::Bind(this, &Recorder::On); }
  std::function<void()> action;

 private:
  std::vector<std::string>& calls_;
  std::string name_;
};

class EventDispatcherTest : public testing::Test {
 protected:
  void SetUp() override { EventDispatcher::Clear(); }
  // Runs before the fixture's members are destroyed, so no callback bound to a recorder is left on
  // the bus.
  void TearDown() override { EventDispatcher::Clear(); }

  Recorder& Add(const std::string& name) {
    // The callback is taken from the map's element, not from the temporary. A std::map keeps its
    // elements in place, so the bound address stays valid as more are added.
    auto& r = recorders.emplace(name, Recorder(calls, name)).first->second;
    EventDispatcher::AddMessageListener("Msg", r.Callback());
    return r;
  }
  Recorder& Get(const std::string& name) { return recorders.at(name); }

  std::vector<std::string> calls;
  std::map<std::string, Recorder> recorders;
};

}  // namespace

TEST_F(EventDispatcherTest, LastAddedRunsFirstAndDuplicatesAreIgnored) {
  Add("A");
  Add("B");
  Add("C");
  EventDispatcher::AddMessageListener("Msg", Get("B").Callback());
  EXPECT_EQ(EventDispatcher::ListenerCount("Msg"), 3u);
  EventDispatcher::Dispatch("Msg", nullptr);
  EXPECT_THAT(calls, ElementsAre("C", "B", "A"));
}

TEST_F(EventDispatcherTest, PayloadReachesEveryListenerAsGiven) {
  std::vector<const Notification*> seen;
  std::vector<int> values;
  auto call = EventDispatcher::Callback([&](Notification* n) {
    seen.push_back(n);
    if (n) values.push_back(n->DataAs<int>(-1));
  });
  EventDispatcher::AddMessageListener("GoldChange", call);
  EventDispatcher::Dispatch("GoldChange", 15, "");
  EventDispatcher::Dispatch("GoldChange", nullptr);
  Notification custom(std::string("red"), "key");
  EventDispatcher::Dispatch("GoldChange", &custom);
  ASSERT_EQ(seen.size(), 3u);
  // The null dispatch adds no value. The custom one holds a string, so DataAs<int>(-1) falls back
  // to -1 and the list is 15, -1.
  EXPECT_EQ(values, (std::vector<int>{15, -1}));
  // seen[0] pointed at the Notification made inside Dispatch, which is gone by now, so only the
  // other two are compared.
  EXPECT_EQ(seen[1], nullptr);
  EXPECT_EQ(seen[2], &custom);
  EXPECT_EQ(custom.DataAs<std::string>(), "red");
}

TEST_F(EventDispatcherTest, UnknownAndEmptiedNamesDoNothing) {
  EventDispatcher::Dispatch("Never", nullptr);
  Recorder& a = Add("A");
  EventDispatcher::RemoveMessageListener("Msg", a.Callback());
  EventDispatcher::RemoveMessageListener("Msg", a.Callback());
  EventDispatcher::RemoveMessageListener("Other", a.Callback());
  EventDispatcher::Dispatch("Msg", nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(EventDispatcher::ListenerCount("Msg"), 0u);
}

// Registered A, B, C, D (dispatch order D, C, B, A); one of them changes the list while
// it runs.
TEST_F(EventDispatcherTest, ChangesDuringADispatchNeverRunAListenerTwiceOrOneRemovedBeforeItsTurn) {
  struct Case {
    const char* name;
    const char* actor;
    std::vector<std::string> remove;
    bool addE;
    std::vector<std::string> expected;
    std::vector<std::string> nextDispatch;
  };
  // In "removes itself and one below", C takes out C and B. At B's turn the version has moved and
  // B is not in the live list, so it is skipped; A is still there and runs, giving D, C, A.
  const std::vector<Case> cases = {
      {"removes itself", "C", {"C"}, false, {"D", "C", "B", "A"}, {"D", "B", "A"}},
      {"removes one not yet called", "C", {"A"}, false, {"D", "C", "B"}, {"D", "C", "B"}},
      {"removes one already called", "C", {"D"}, false, {"D", "C", "B", "A"}, {"C", "B", "A"}},
      {"removes itself and one below", "C", {"C", "B"}, false, {"D", "C", "A"}, {"D", "A"}},
      {"removes everyone else", "D", {"A", "B", "C"}, false, {"D"}, {"D"}},
      {"adds a listener", "C", {}, true, {"D", "C", "B", "A"}, {"E", "D", "C", "B", "A"}},
  };
  for (const auto& c : cases) {
    // The bus goes first, since its callbacks point into the recorders destroyed next.
    EventDispatcher::Clear();
    recorders.clear();
    calls.clear();
    for (auto n : {"A", "B", "C", "D"}) Add(n);
    recorders.emplace("E", Recorder(calls, "E"));
    bool done = false;
    Get(c.actor).action = [&] {
      if (done) return;
      done = true;
      for (const auto& r : c.remove) EventDispatcher::RemoveMessageListener("Msg", Get(r).Callback());
      if (c.addE) EventDispatcher::AddMessageListener("Msg", Get("E").Callback());
    };
    EventDispatcher::Dispatch("Msg", nullptr);
    EXPECT_EQ(calls, c.expected) << c.name;
    calls.clear();
    EventDispatcher::Dispatch("Msg", nullptr);
    EXPECT_EQ(calls, c.nextDispatch) << c.name;
  }
}

TEST_F(EventDispatcherTest, AListenerThatWasRemovedAndAddedAgainRunsOnce) {
  Add("A");
  Add("B");
  Get("B").action = [&] {
    // The re-added A equals the one in the snapshot, so the lookup finds it and the snapshot's
    // entry runs; its new place in the live list adds no second call.
    EventDispatcher::RemoveMessageListener("Msg", Get("A").Callback());
    EventDispatcher::AddMessageListener("Msg", Get("A").Callback());
  };
  EventDispatcher::Dispatch("Msg", nullptr);
  EXPECT_THAT(calls, ElementsAre("B", "A"));
}

TEST_F(EventDispatcherTest, AThrowingListenerEndsTheDispatchAndReachesTheCaller) {
  Add("A");
  Add("B").action = [] { throw std::runtime_error("boom"); };
  Add("C");
  EXPECT_THROW(EventDispatcher::Dispatch("Msg", nullptr), std::runtime_error);
  EXPECT_THAT(calls, ElementsAre("C", "B"));
}

// Registered A, B, C, D (dispatch order D, C, B, A); C clears the bus while it runs.
// Clearing removes every listener, so the rest of the dispatch does not run, and what was
// added after the clear waits for the next dispatch.
TEST_F(EventDispatcherTest, AListenerThatClearsTheBusEndsTheDispatch) {
  struct Case {
    const char* name;
    bool addEAfterClear;
    bool fromNestedDispatch;
    std::vector<std::string> expected;
    std::vector<std::string> nextDispatch;
  };
  const std::vector<Case> cases = {
      {"clears", false, false, {"D", "C"}, {}},
      {"clears and adds E", true, false, {"D", "C"}, {"E"}},
      {"clears from a nested dispatch", false, true, {"D", "C", "N"}, {}},
  };
  for (const auto& c : cases) {
    EventDispatcher::Clear();
    recorders.clear();
    calls.clear();
    for (auto n : {"A", "B", "C", "D"}) Add(n);
    recorders.emplace("E", Recorder(calls, "E"));
    Recorder& nested = recorders.emplace("N", Recorder(calls, "N")).first->second;
    auto clear = [&] {
      EventDispatcher::Clear();
      if (c.addEAfterClear) EventDispatcher::AddMessageListener("Msg", Get("E").Callback());
    };
    if (c.fromNestedDispatch) {
      EventDispatcher::AddMessageListener("Inner", nested.Callback());
      nested.action = clear;
      // The clear happens while both dispatches are under way. The clear count is shared by all
      // names, so the outer loop sees it change when C returns and stops before B: D, C, N.
      Get("C").action = [] { EventDispatcher::Dispatch("Inner", nullptr); };
    } else {
      Get("C").action = clear;
    }
    EventDispatcher::Dispatch("Msg", nullptr);
    EXPECT_EQ(calls, c.expected) << c.name;
    calls.clear();
    Get("C").action = nullptr;
    EventDispatcher::Dispatch("Msg", nullptr);
    EXPECT_EQ(calls, c.nextDispatch) << c.name;
  }
}
