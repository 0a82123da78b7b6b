/*
 * Sends requests to servers that answer with garbage, cut a reply short, send too much or stall,
 * and checks how each request ends. Broken replies go through one helper that tries two form POSTs
 * and a GET against the same URL. The stall test stands apart because a timed-out POST delivers
 * nothing, not "error".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/log/tests/log_capture.h"
#include "net/http/http_helper.h"
#include "net/tests/loopback_server.h"
#include "net/tests/main_thread_pump.h"

using net::HttpHelper;
using net::testing::LoopbackServer;
using net::testing::MainThreadPump;
using net::testing::RawServer;
using net::testing::Results;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class HostileServer : public testing::Test {
 protected:
  testing_support::LogCapture log;
  MainThreadPump pump;
};

// A POST ends in "error" and a GET in no callback, and neither is left hanging.
void ExpectFailureResults(MainThreadPump& pump, const std::string& url) {
  Results post, post2, get;
  HttpHelper::CreatePostHttpResponse(url, {{"a", "1"}}, post.Handler(), 10000);
  HttpHelper::CreatePostHttpResponse2(url, {{"a", "1"}}, post2.Handler(), 10000);
  HttpHelper::CreateGetHttpResponseJson(url, get.Handler(), 10000);
  ASSERT_TRUE(pump.WaitIdle()) << url;
  // A time-out would leave the list empty, so the "error" text shows that the broken reply itself
  // ended the POST.
  EXPECT_THAT(post.texts, ElementsAre("error")) << url;
  EXPECT_THAT(post2.texts, ElementsAre("error")) << url;
  EXPECT_THAT(get.texts, IsEmpty()) << url;
}

TEST_F(HostileServer, BytesThatAreNoHttpReplyFail) {
  for (const char* garbage : {"\x16\x03\x01garbage\r\n\r\n", "HTTP/1.1 abc\r\n\r\n", "", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n"}) {
    RawServer raw(garbage);
    ExpectFailureResults(pump, raw.Url("/api_x"));
  }
}

// The status is 200, so the failure has to come from the incomplete transfer and not from the
// status check.
TEST_F(HostileServer, ATruncatedBodyFails) {
  LoopbackServer server;
  server.Set("/cut", {LoopbackServer::Behaviour::Truncated, 200, R"({"code":200,"msg":"a long enough reply"})"});
  ExpectFailureResults(pump, server.Url("/cut"));
}

TEST_F(HostileServer, ABodyOverTheSizeLimitFailsInsteadOfFillingMemory) {
  LoopbackServer server;
  server.Set("/huge", {LoopbackServer::Behaviour::Huge, 200, ""});
  // Keeps the test meaningful: if the client's limit grew past the served size, the reply would
  // fit and the limit would go untested.
  static_assert(LoopbackServer::kHugeBytes > net::HttpClient::kMaxBodyBytes);
  ExpectFailureResults(pump, server.Url("/huge"));
}

TEST_F(HostileServer, AStallPastTheTimeOutEndsEveryKindOfRequest) {
  LoopbackServer server;
  server.Stall("/stall");
  Results post, text, get;
  HttpHelper::CreatePostHttpResponse(server.Url("/stall"), {}, post.Handler(), 500);
  HttpHelper::CreatePostHttpResponseJson(server.Url("/stall"), std::string("x"), text.Handler(), 500);
  // The GET has no hub time-out; its wait bounds the transfer itself.
  HttpHelper::CreateGetHttpResponseJson(server.Url("/stall"), get.Handler(), 200);
  ASSERT_TRUE(pump.Until([&] { return server.Stalled() == 3; }));
  // Half a second of hub time equals the 500 ms wait of both POSTs. The GET does not depend on
  // this step: its 200 ms limit runs in wall-clock time.
  pump.Frame(0.5f);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_THAT(post.texts, IsEmpty());
  EXPECT_THAT(text.texts, IsEmpty());
  EXPECT_THAT(get.texts, IsEmpty());
}

}  // namespace
