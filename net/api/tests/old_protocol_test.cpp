/*
 * Walks the older protocol against a loopback server: a first request yields the game server's
 * host and port, a second signs in there. AccountLogin does the first step and returns nothing
 * unless the reply parses, names an IP and passes GameServerHead. The test follows a good reply
 * through to the sign-in link, then swaps in malformed ones and expects no address from each.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "core/json/json_helper.h"
#include "core/log/tests/log_capture.h"
#include "net/http/http_helper.h"
#include "net/http/web_address.h"
#include "net/records/old_protocol_records.h"
#include "net/records/reply_envelopes.h"
#include "net/tests/loopback_server.h"
#include "net/tests/main_thread_pump.h"

using net::testing::LoopbackServer;
using net::testing::MainThreadPump;
using net::testing::Results;

namespace {

// The older protocol's first two steps as a client takes them: the account server's reply
// names the game server, and the sign-in goes there only when that is a plain host.
std::optional<std::string> AccountLogin(MainThreadPump& pump, const std::string& url) {
  Results got;
  net::HttpHelper::CreateGetHttpResponseJson(url, got.Handler(), 10000);
  if (!pump.WaitIdle() || got.texts.size() != 1) return std::nullopt;
  auto reply = JsonHelper::JsonToObject<net::ResInfoReturn<net::AccountLoginInfo>>(got.texts[0]);
  if (!reply || !reply->Msg || !reply->Msg->IP) return std::nullopt;
  return net::GameServerHead(*reply->Msg->IP, reply->Msg->Port);
}

TEST(OldProtocol, TheHandedOverGameServerIsUsedOnlyWhenWellFormed) {
  testing_support::LogCapture log;
  MainThreadPump pump;
  LoopbackServer server;
  auto head = AccountLogin(pump, server.Url("/account?account=a&token=900150983cd24fb0d6963f7d28e17f72"));
  ASSERT_TRUE(head);
  EXPECT_EQ(*head, server.Host());
  Results signIn;
  net::HttpHelper::CreateGetHttpResponseJson("http://" + *head + "/logic?func=SigninPlayer&account=77",
                                             signIn.Handler(), 10000);
  ASSERT_TRUE(pump.WaitIdle());
  ASSERT_EQ(signIn.texts.size(), 1u);
  auto info = JsonHelper::JsonToObject<net::ResInfoReturn<net::SignInMsg>>(signIn.texts[0]);
  ASSERT_TRUE(info && info->Msg);
  EXPECT_EQ(info->Msg->Link, net::Text("link-9"));
  // The account token never reached the log.
  for (const auto& line : log.Infos()) EXPECT_EQ(line.find("900150983cd2"), std::string::npos) << line;

  // Joined with its port, the first IP would turn the port into query text
  // (evil.test/steal?x=:80); in the second, everything before the @ is user info, leaving
  // evil.test as the host. 0 and 70000 lie outside the port range 1 to 65535, and the last reply
  // has no IP, so it stops before GameServerHead is called.
  const char* hostile[] = {
      R"({"ErrorCode":0,"Msg":{"IP":"evil.test/steal?x=","Port":80}})",
      R"({"ErrorCode":0,"Msg":{"IP":"127.0.0.1@evil.test","Port":80}})",
      R"({"ErrorCode":0,"Msg":{"IP":"127.0.0.1","Port":0}})",
      R"({"ErrorCode":0,"Msg":{"IP":"127.0.0.1","Port":70000}})",
      R"({"ErrorCode":0,"Msg":{"Port":80}})",
  };
  for (const char* reply : hostile) {
    server.Reply("/account", 200, reply);
    EXPECT_FALSE(AccountLogin(pump, server.Url("/account"))) << reply;
  }
}

}  // namespace
