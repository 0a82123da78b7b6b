/*
 * Exercises the typed router end to end: handlers are added under an id, broadcasts reach those
 * with the same argument list, and mismatches are logged or refused. Each test runs between
 * creating and destroying the router's singleton. Calls are observed through small listeners and
 * lambdas that record their arguments, and a LogCapture shows what was or was not logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/event/event_router.h"
#include "core/log/tests/log_capture.h"

using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

class EventRouterTest : public testing::Test {
 protected:
  void SetUp() override { EventRouter::CreateInstance(); }
  void TearDown() override { EventRouter::DestroyInstance(); }
  EventRouter& router() { return *EventRouter::Instance(); }
};

struct Listener {
  std::vector<std::string> seen;
  void OnClosed(std::string path) { seen.push_back(path); }
  void OnPermission(int code, std::string text, int extra) {
    seen.push_back(std::to_string(code) + ":" + text + ":" + std::to_string(extra));
  }
};

}  // namespace

TEST_F(EventRouterTest, BroadcastReachesHandlersOfTheSameArgumentList) {
  LogCapture logs;
  Listener a, b;
  router().AddEventHandler<std::string>("UI_FORM_CLOSED", EventRouter::Handler<std::string>::Bind(&a, &Listener::OnClosed));
  router().AddEventHandler<std::string>("UI_FORM_CLOSED", EventRouter::Handler<std::string>::Bind(&b, &Listener::OnClosed));
  router().AddEventHandler<int, std::string, int>(
      "PERMISSION", EventRouter::Handler<int, std::string, int>::Bind(&a, &Listener::OnPermission));
  int zero = 0;
  router().AddEventHandler<>("ZERO", EventRouter::Handler<>([&] { ++zero; }));
  int four = 0;
  router().AddEventHandler<int, int, int, int>("FOUR",
                                               EventRouter::Handler<int, int, int, int>([&](int w, int x, int y, int z) {
                                                 four = w + x + y + z;
                                               }));

  // The type is named at the call, so the text literal is converted to std::string instead of
  // choosing the argument list itself.
  router().BroadCastEvent<std::string>("UI_FORM_CLOSED", "UIFromPrefb/Canvas_Main");
  router().BroadCastEvent<int, std::string, int>("PERMISSION", 7, "camera", 0);
  router().BroadCastEvent("ZERO");
  router().BroadCastEvent<int, int, int, int>("FOUR", 1, 2, 3, 4);
  EXPECT_THAT(a.seen, ElementsAre("UIFromPrefb/Canvas_Main", "7:camera:0"));
  EXPECT_THAT(b.seen, ElementsAre("UIFromPrefb/Canvas_Main"));
  EXPECT_EQ(zero, 1);
  EXPECT_EQ(four, 10);
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(EventRouterTest, NoHandlerMeansNothingCalledAndNothingLogged) {
  LogCapture logs;
  router().BroadCastEvent<std::string>("UI_FORM_CLOSED", "UIFromPrefb/Canvas_Main");
  // The id is absent, so the empty handler is never compared with anything.
  router().RemoveEventHandler<std::string>("UI_FORM_CLOSED", EventRouter::Handler<std::string>());
  EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(EventRouterTest, AnotherArgumentListIsATypeError) {
  LogCapture logs;
  Listener a;
  auto handler = EventRouter::Handler<std::string>::Bind(&a, &Listener::OnClosed);
  router().AddEventHandler<std::string>("id", handler);

  router().BroadCastEvent<int>("id", 5);
  EXPECT_TRUE(a.seen.empty());
  // int and std::string both make a one-argument list, so the mismatch is found by the stored
  // type, not the count. The text shows only the stored count, 1, and the fixed target name.
  EXPECT_THAT(logs.Errors(), ElementsAre("消息类型错误:base:Action`1,targetAction"));

  logs.Clear();
  // The add first looks up the stored handlers, which logs the mismatch, and then throws because
  // the id is taken.
  EXPECT_THROW(router().AddEventHandler<>("id", EventRouter::Handler<>([] {})), std::invalid_argument);
  EXPECT_THAT(logs.Errors(), ElementsAre("消息类型错误:base:Action`1,targetAction"));
  router().BroadCastEvent<std::string>("id", "still there");
  EXPECT_THAT(a.seen, ElementsAre("still there"));

  router().RemoveEventHandler<std::string>("id", handler);
  EXPECT_FALSE(router().HasEvent("id"));
}

TEST_F(EventRouterTest, RemovalTakesOneHandlerAndDropsTheIdWhenNoneRemains) {
  Listener a;
  auto handler = EventRouter::Handler<std::string>::Bind(&a, &Listener::OnClosed);
  router().AddEventHandler<std::string>("id", handler);
  router().AddEventHandler<std::string>("id", handler);
  router().BroadCastEvent<std::string>("id", "x");
  // Unlike the message bus, the router keeps equal handlers, so one broadcast reaches the same
  // handler twice and it takes two removals to drop the id.
  EXPECT_EQ(a.seen.size(), 2u);
  router().RemoveEventHandler<std::string>("id", handler);
  EXPECT_TRUE(router().HasEvent("id"));
  router().RemoveEventHandler<std::string>("id", handler);
  EXPECT_FALSE(router().HasEvent("id"));
  // Dropping the id also drops its stored type, so a different argument list can now use it.
  router().AddEventHandler<int>("id", EventRouter::Handler<int>([](int) {}));
  EXPECT_TRUE(router().HasEvent("id"));
  router().ClearAllEvents();
  EXPECT_FALSE(router().HasEvent("id"));
}

TEST_F(EventRouterTest, AHandlerMayRemoveTheIdWhileBeingCalled) {
  Listener a;
  EventRouter::Handler<std::string> self;
  // self is declared first so the lambda can capture it by reference and pass it to the removal
  // once it runs.
  self = EventRouter::Handler<std::string>::Keyed(&a, "self", [&](std::string s) {
    router().RemoveEventHandler<std::string>("id", self);
    // The id is already erased here; the broadcast's own shared_ptr still holds the handler list
    // until Invoke returns.
    a.seen.push_back(s);
  });
  router().AddEventHandler<std::string>("id", self);
  router().BroadCastEvent<std::string>("id", "once");
  router().BroadCastEvent<std::string>("id", "twice");
  EXPECT_THAT(a.seen, ElementsAre("once"));
}
