/*
 * Drives the public HttpHelper operations against a loopback server and checks what is sent, what
 * is logged and what reaches the callback. Replies arrive on a worker thread, but delivery and
 * time-outs need the test's own thread to run the pump, so a test controls their order by choosing
 * when to pump. Hub time moves by the seconds passed to Frame or Update, which lets a ten-second
 * time-out be tested without waiting for it. Send and Kind let one test body cover the five
 * operations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/log/tests/log_capture.h"
#include "net/http/http_helper.h"
#include "net/tests/loopback_server.h"
#include "net/tests/main_thread_pump.h"

using net::HttpHelper;
using net::testing::LoopbackServer;
using net::testing::MainThreadPump;
using net::testing::Results;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// In milliseconds, so a POST times out after 10 s of hub time.
constexpr int kWait = 10000;

// QuietGet is the CreatePostHttpResponseJson overload that takes no body: despite its name it
// sends a GET.
enum class Kind { FormPost, FormPost2, TextPost, Get, QuietGet };
const char* Name(Kind k) {
  switch (k) {
    case Kind::FormPost: return "CreatePostHttpResponse";
    case Kind::FormPost2: return "CreatePostHttpResponse2";
    case Kind::TextPost: return "CreatePostHttpResponseJson(body)";
    case Kind::Get: return "CreateGetHttpResponseJson";
    default: return "CreatePostHttpResponseJson(get)";
  }
}

// The form {"a": "1"} encodes to "a=1", so all three POST kinds send the same body. The callback
// is moved, which is sound because only one case runs.
void Send(Kind kind, const std::string& url, EventHandler cb, int wait = kWait) {
  switch (kind) {
    case Kind::FormPost: HttpHelper::CreatePostHttpResponse(url, {{"a", "1"}}, std::move(cb), wait); break;
    case Kind::FormPost2: HttpHelper::CreatePostHttpResponse2(url, {{"a", "1"}}, std::move(cb), wait); break;
    case Kind::TextPost: HttpHelper::CreatePostHttpResponseJson(url, std::string("a=1"), std::move(cb), wait); break;
    case Kind::Get: HttpHelper::CreateGetHttpResponseJson(url, std::move(cb), wait); break;
    case Kind::QuietGet: HttpHelper::CreatePostHttpResponseJson(url, std::move(cb), wait); break;
  }
}

// Members are built in this order and destroyed in reverse, so the log capture is in place before
// the pump and the server and outlives both.
class RequestLayer : public testing::Test {
 protected:
  testing_support::LogCapture log;
  MainThreadPump pump;
  LoopbackServer server;
};

TEST_F(RequestLayer, EveryKindDeliversOneOutcomePerServerAnswer) {
  const int refused = net::testing::RefusedPort();
  server.Reply("/ok", 200, R"({"code":200})");
  server.Reply("/fail", 500, R"({"code":500})");
  server.Reply("/text", 200, "ok", "text/plain");
  server.Reply("/empty", 200, "{}");
  const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refused) + "/x";
  struct Case {
    std::string url;
    std::vector<std::string> post;  // what every POST delivers
    std::vector<std::string> get;   // what both GETs deliver
  };
  // The POST and GET columns differ in two ways. A failure gives a POST "error" but a GET nothing,
  // and the plain text "ok" reaches a POST unchanged while a GET drops it because it is not valid
  // JSON.
  const Case cases[] = {
      {server.Url("/ok"), {R"({"code":200})"}, {R"({"code":200})"}},
      {server.Url("/fail"), {"error"}, {}},
      {server.Url("/text"), {"ok"}, {}},
      {server.Url("/empty"), {"{}"}, {"{}"}},
      {refusedUrl, {"error"}, {}},
  };
  for (const auto& c : cases) {
    for (Kind kind : {Kind::FormPost, Kind::FormPost2, Kind::TextPost, Kind::Get, Kind::QuietGet}) {
      Results got;
      Send(kind, c.url, got.Handler());
      // Finishing each request before the next one starts keeps the outcomes apart, so a text can
      // only belong to the kind and URL just sent.
      ASSERT_TRUE(pump.WaitIdle());
      const bool post = kind == Kind::FormPost || kind == Kind::FormPost2 || kind == Kind::TextPost;
      EXPECT_EQ(got.texts, post ? c.post : c.get) << Name(kind) << " " << c.url;
    }
  }
}

TEST_F(RequestLayer, AFormPostSendsItsFieldsInOrderAndLogsThem) {
  server.Reply("/api_x", 200, "{}");
  Results got;
  HttpHelper::CreatePostHttpResponse(server.Url("/api_x"),
                                     {{"name", "红 蓝&=x"}, {"token", "tok-777"}, {"b", "2"}}, got.Handler(), kWait);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_THAT(got.texts, ElementsAre("{}"));
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
  // The body carries the real token, while the log line checked below shows "***": masking must
  // touch only the logged text. The space in the name becomes "+", and its "&" and "=" are escaped
  // so that they cannot split the field.
  EXPECT_EQ(seen[0].body, "name=%E7%BA%A2+%E8%93%9D%26%3Dx&token=tok-777&b=2");
  EXPECT_EQ(seen[0].params.count("name"), 1u);
  EXPECT_EQ(seen[0].params.find("name")->second, "红 蓝&=x");
  auto infos = log.Infos();
  ASSERT_GE(infos.size(), 2u);
  EXPECT_EQ(infos[0], "---POST URL--->" + server.Url("/api_x"));
  EXPECT_EQ(infos[1], "---POST data--->name--红 蓝&=x;token--***;b--2;");
}

TEST_F(RequestLayer, AnEmptyFormSendsAnEmptyBodyAndStillDelivers) {
  Results got;
  HttpHelper::CreatePostHttpResponse(server.Url("/api_y"), {}, got.Handler(), kWait);
  ASSERT_TRUE(pump.WaitIdle());
  ASSERT_EQ(got.texts.size(), 1u);
  EXPECT_EQ(server.Requests().at(0).body, "");
  // The second log line is the bare prefix, because FormLogText adds nothing for a form without
  // fields.
  EXPECT_EQ(log.Infos().at(1), "---POST data--->");
}

TEST_F(RequestLayer, TheGetAsksForJsonAndLogsItsMaskedUrl) {
  Results got;
  HttpHelper::CreateGetHttpResponseJson(server.Url("/api_g?phoneimei=p&token=secret-tok"), got.Handler(), kWait);
  ASSERT_TRUE(pump.WaitIdle());
  ASSERT_EQ(got.texts.size(), 1u);
  auto seen = server.Requests();
  EXPECT_EQ(seen.at(0).method, "GET");
  EXPECT_EQ(seen.at(0).contentType, "text/json");
  // The server must receive the token unmasked; only the log line shows "***".
  EXPECT_EQ(seen.at(0).target, "/api_g?phoneimei=p&token=secret-tok");
  EXPECT_EQ(log.Infos().at(0), "--Get URL--->" + server.Url("/api_g?phoneimei=p&token=***"));
}

TEST_F(RequestLayer, TheTextPostSendsItsBodyUnchangedAndLogsBodyAndReply) {
  server.Reply("/t", 200, R"({"access_token":"at-1","x":1})");
  Results got;
  HttpHelper::CreatePostHttpResponseJson(server.Url("/t"), std::string("code=abc&client_secret=cs"), got.Handler(), kWait);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_THAT(got.texts, ElementsAre(R"({"access_token":"at-1","x":1})"));
  EXPECT_EQ(server.Requests().at(0).body, "code=abc&client_secret=cs");
  // The list is exact: this operation logs the masked body and the masked reply but not the URL.
  EXPECT_THAT(log.Infos(), ElementsAre("code=abc&client_secret=***", R"(````{"access_token":"***","x":1})"));

  // With no body given, the request still goes out with an empty one and its reply is delivered.
  // It is the server's second request, hence index 1 below.
  Results none;
  HttpHelper::CreatePostHttpResponseJson(server.Url("/t"), std::nullopt, none.Handler(), kWait);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_EQ(server.Requests().at(1).body, "");
  EXPECT_EQ(none.texts.size(), 1u);
}

TEST_F(RequestLayer, AnAddressThatIsNoWebAddressFailsInTheCallerAndSendsNothing) {
  for (const char* url : {"", "ftp://127.0.0.1/x", "127.0.0.1/x", "http://", "file:///tmp/x"}) {
    for (Kind kind : {Kind::FormPost, Kind::FormPost2, Kind::TextPost, Kind::Get, Kind::QuietGet}) {
      Results got;
      EXPECT_THROW(Send(kind, url, got.Handler()), std::invalid_argument) << Name(kind) << " " << url;
      // The address check throws before the transfer starts, so nothing may be in flight even
      // directly after the throw.
      EXPECT_EQ(net::HttpClient::Instance().InFlight(), 0u);
    }
  }
  // Goes well past the 10 s wait. No time-out may be pending either, since the check also comes
  // before one is armed.
  pump.Frame(100.0f);
  EXPECT_EQ(UpdateManager::GetInstance()->PendingDelayCalls(), 0u);
  EXPECT_EQ(server.RequestCount(), 0u);
}

// The empty handler is tested only at delivery, so the request itself runs as usual. All five are
// in flight together before the pump runs.
TEST_F(RequestLayer, ANullCallbackStillSendsAndReadsTheReply) {
  for (Kind kind : {Kind::FormPost, Kind::FormPost2, Kind::TextPost, Kind::Get, Kind::QuietGet})
    Send(kind, server.Url("/n"), EventHandler());
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_EQ(server.RequestCount(), 5u);
}

TEST_F(RequestLayer, ACallbackThatFailsOnTheBodyIsCalledOnceMoreWithError) {
  std::vector<std::string> got;
  EventHandler cb([&](const std::any& v) {
    got.push_back(std::any_cast<std::string>(v));
    // Throws on the first text only, so the repeated call with "error" returns normally. This
    // second call belongs to the main-thread queue delivery of CreatePostHttpResponse; the
    // next-frame delivery has no such catch.
    if (got.size() == 1) throw std::runtime_error("handler broke");
  });
  HttpHelper::CreatePostHttpResponse(server.Url("/x"), {}, cb, kWait);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_THAT(got, ElementsAre(R"({"code":200,"msg":"ok","data":{}})", "error"));
}

TEST_F(RequestLayer, ATimeOutFiresOnHubTimeAndNothingIsDeliveredEvenWhenTheServerAnswersLater) {
  server.Stall("/slow");
  for (Kind kind : {Kind::FormPost, Kind::FormPost2, Kind::TextPost}) {
    Results got;
    Send(kind, server.Url("/slow"), got.Handler(), 10000);
    // The request must have reached the server before hub time moves, or the abort could come
    // before there is a stalled reply to release.
    ASSERT_TRUE(pump.Until([&] { return server.Stalled() == 1; }));
    pump.Frame(9.9f);
    // After 9.9 of the 10 seconds the transfer must still be running, which shows that the
    // time-out does not fire early.
    EXPECT_EQ(net::HttpClient::Instance().InFlight(), 1u) << Name(kind);
    pump.Frame(0.1f);  // 10 s of hub time: the request is aborted
    ASSERT_TRUE(pump.WaitIdle());
    EXPECT_THAT(got.texts, IsEmpty()) << Name(kind);
    // The server answers now, after the time-out: still nothing.
    server.ReleaseStalls();
    ASSERT_TRUE(pump.Until([&] { return server.Stalled() == 0; }));
    pump.Frame();
    EXPECT_THAT(got.texts, IsEmpty()) << Name(kind);
    server.Stall("/slow");
  }
}

TEST_F(RequestLayer, AWaitOfZeroOrLessTimesOutAtTheNextHubUpdate) {
  server.Stall("/slow");
  for (int wait : {0, -5}) {
    Results got;
    HttpHelper::CreatePostHttpResponse(server.Url("/slow"), {}, got.Handler(), wait);
    // Waits of 0 and -5 ms give delays of 0 and -0.005 s. Both are already due, so an update that
    // adds no time is enough.
    pump.Frame(0.0f);
    ASSERT_TRUE(pump.WaitIdle());
    EXPECT_THAT(got.texts, IsEmpty()) << wait;
  }
}

// Each time-out is keyed by its request's state, so the fast reply cancels its own and must leave
// the slow request's armed.
TEST_F(RequestLayer, TwoRequestsInFlightKeepTheirOwnTimeOuts) {
  server.Stall("/slow");
  Results fast, slow;
  HttpHelper::CreatePostHttpResponse(server.Url("/slow"), {}, slow.Handler(), 10000);
  HttpHelper::CreatePostHttpResponse(server.Url("/fast"), {}, fast.Handler(), 10000);
  ASSERT_TRUE(pump.Until([&] { return !fast.texts.empty(); }));
  EXPECT_EQ(fast.texts.size(), 1u);
  EXPECT_EQ(UpdateManager::GetInstance()->PendingDelayCalls(), 1u);  // the slow one's alone
  pump.Frame(10.0f);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_THAT(slow.texts, IsEmpty());
  EXPECT_EQ(fast.texts.size(), 1u);
}

TEST_F(RequestLayer, AReplyThatWinsOverItsTimeOutIsDeliveredOnceAndNeverAsError) {
  // The reply has been claimed on the worker but not yet delivered when the hub passes the
  // time-out: the time-out finds the request answered and does nothing.
  for (Kind kind : {Kind::FormPost, Kind::FormPost2, Kind::TextPost}) {
    Results got;
    Send(kind, server.Url("/quick"), got.Handler(), 1000);
    const auto end = std::chrono::steady_clock::now() + MainThreadPump::kBound;
    // Polls without pumping: the worker can finish and claim the reply, but nothing is delivered
    // yet. Pumping here would deliver it and remove the overlap under test. The deadline keeps a
    // stuck transfer from hanging the loop.
    while (net::HttpClient::Instance().InFlight() != 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    UpdateManager::GetInstance()->Update(5.0f);  // past the time-out, before any delivery
    ASSERT_TRUE(pump.WaitIdle());
    EXPECT_THAT(got.texts, ElementsAre(R"({"code":200,"msg":"ok","data":{}})")) << Name(kind);
  }
}

}  // namespace
