// The older protocol's test panel against a loopback server that acts as both account
// and game server: the login's digest, the hand-over to the game server, the link
// requests and their summary lines, and replies that must not move the panel elsewhere.

#include "net/debug/http_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/log/tests/log_capture.h"
#include "engine/scene/scene_object.h"
#include "net/api/net_settings.h"
#include "net/tests/loopback_server.h"
#include "net/tests/main_thread_pump.h"

namespace {

using net::testing::LoopbackServer;
using net::testing::MainThreadPump;

// True only when a whole line equals the text; a longer line that merely contains it does not
// count.
bool AnyLineIs(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Members are destroyed in reverse order of declaration, so the server goes first while the pump
// and the log capture still exist.
class HttpTestTest : public ::testing::Test {
 protected:
  // The settings must name the loopback server before a button or login is used. Clearing the log
  // last drops whatever the set-up printed, so tests see only lines from their own actions.
  void SetUp() override {
    net::NetSettings s;
    s.accountServer = server.Host();
    s.testAccountName = "a";
    net::NetSettings::SetCurrent(s);
    panel = engine::SceneObject::Create("Panel")->AddComponent<net::HttpTest>();
    log.Clear();
  }
  // Account login and sign-in through the buttons.
  void LogIn() {
    // Sign-in uses the game server, user id and token taken from the login reply, so the first
    // wait has to finish before button 0 is pressed. The ASSERT macros return from the enclosing
    // function, which is why this helper returns void.
    panel->AccountLogin("a", "b", "c");
    ASSERT_TRUE(pump.WaitIdle());
    panel->Press(0);
    ASSERT_TRUE(pump.WaitIdle());
    ASSERT_TRUE(panel->signInfo && panel->signInfo->Msg);
  }

  testing_support::LogCapture log;
  MainThreadPump pump;
  LoopbackServer server;
  // Borrowed from the scene object that SetUp creates; the fixture never deletes it.
  net::HttpTest* panel = nullptr;
};

TEST_F(HttpTestTest, TheAccountLoginSendsTheDigestAndHandsOverToTheGameServer) {
  panel->AccountLogin("a", "b", "c");
  ASSERT_TRUE(pump.WaitIdle());
  ASSERT_EQ(server.RequestCount(), 1u);
  const auto login = server.Requests()[0];
  EXPECT_EQ(login.path, "/account");
  EXPECT_EQ(login.params.find("token")->second, "9098b617171e5464c43a69093fed6963");
  EXPECT_EQ(login.params.find("platform")->second, "c");
  EXPECT_EQ(panel->GameUrlHead, server.Host());
  EXPECT_EQ(panel->UserId, 77);
  EXPECT_EQ(panel->Due, 99);
  EXPECT_EQ(panel->Snode, 3);
  // The summary's key slot shows the user id, here 77, while the AddKeyTime slot is masked instead
  // of printing a value.
  EXPECT_TRUE(AnyLineIs(log.Infos(), "key:77 AddKeyTime:*** ip:127.0.0.1 port:" + std::to_string(server.Port())));

  panel->Press(0);  // "SignIn" goes to the game server the reply named
  ASSERT_TRUE(pump.WaitIdle());
  const auto signIn = server.Requests().back();
  EXPECT_EQ(signIn.params.find("func")->second, "SigninPlayer");
  // Account, token and snode all come from the login reply: user id 77, its token and node 3. The
  // token sent now is the reply's, not the digest that the login sent.
  EXPECT_EQ(signIn.params.find("account")->second, "77");
  EXPECT_EQ(signIn.params.find("channel")->second, "Brimlet");
  EXPECT_EQ(signIn.params.find("token")->second, "acc-token-1");
  EXPECT_EQ(signIn.params.find("snode")->second, "3");
  EXPECT_EQ(panel->signInfo->Msg->Link, net::Text("link-9"));
  EXPECT_TRUE(AnyLineIs(log.Infos(), "info---->0"));
  // Both values travelled as request parameters, so this also covers lines that print a request's
  // URL.
  for (const auto& e : log.Entries())
    for (const char* secret : {"9098b617171e5464c43a69093fed6963", "acc-token-1"})
      EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
}

// The login comes first because sign-in uses the same "/logic" path that the table then overrides.
// The panel keeps "link-9" from that sign-in, and each later request must carry it.
TEST_F(HttpTestTest, LinkRequestsCarryTheLinkAndLogTheirSummaries) {
  LogIn();
  struct Case {
    int button;
    std::map<std::string, std::string> params;
    const char* reply;
    const char* summary;  // null: no summary line
  };
  // Button 1 prints a count, so three ids give "bookIds:3". Button 2 prints only whether the list
  // is present: a missing Ids gives False, an empty one True. An empty Msg on button 1 or an
  // unreadable ErrorCode on button 6 gives no summary.
  const Case cases[] = {
      {1, {{"func", "GetBooks"}}, R"({"ErrorCode":0,"Msg":{"Ids":[4,5,6]}})", "bookIds:3"},
      {1, {{"func", "GetBooks"}}, R"({"ErrorCode":0,"Msg":{}})", nullptr},
      {2, {{"func", "GetChapters"}, {"bookcid", "1"}}, R"({"ErrorCode":0,"Msg":{"ChapterId":7}})", "bookIds:False chapterId:7"},
      {2, {{"func", "GetChapters"}}, R"({"ErrorCode":0,"Msg":{"Ids":[],"ChapterId":2}})", "bookIds:True chapterId:2"},
      {3, {{"func", "GetDialogs"}, {"bookcid", "1"}, {"chaptercid", "1"}}, R"({"ErrorCode":0,"Msg":{"Dialogs":[1]}})", "bookIds:True"},
      {4, {{"func", "BuyChapter"}, {"chaptercid", "1"}}, R"({"ErrorCode":0,"Msg":{"Key":"k5","AddKeyTime":60}})", "key:k5 AddKeyTime:60"},
      {5, {{"func", "BuyDialog"}, {"dialogcid", "1"}, {"index", "1"}}, R"({"ErrorCode":0,"Msg":{"Diamond":12}})", "diamond:12"},
      {6, {{"func", "AddKey"}}, R"({"ErrorCode":0,"Msg":{"Key":3,"AddKeyTime":9}})", "key:3 AddKeyTime:9"},
      {6, {{"func", "AddKey"}}, R"({"ErrorCode":"not a number"})", nullptr},
  };
  for (const Case& c : cases) {
    server.Reply("/logic", 200, c.reply);
    // Without this, a summary from an earlier case could satisfy the check for this one.
    log.Clear();
    panel->Press(c.button);
    ASSERT_TRUE(pump.WaitIdle());
    const auto req = server.Requests().back();
    EXPECT_EQ(req.params.find("link")->second, "link-9") << c.reply;
    // Only the listed parameters are compared; extra ones in the request do not fail the case.
    for (const auto& [k, v] : c.params) EXPECT_EQ(req.params.find(k)->second, v) << c.reply << " " << k;
    // The panel's own lines, after the request layer's URL line.
    std::vector<std::string> infos;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (const auto& l : log.Infos())
      if (l.rfind("--Get URL", 0) != 0) infos.push_back(l);
    ASSERT_FALSE(infos.empty()) << c.reply;
    EXPECT_NE(infos[0].find(c.reply), std::string::npos) << infos[0];
    // The raw reply is printed in either case. With no summary expected it must be the only line
    // left, hence the count of one.
    if (c.summary)
      EXPECT_TRUE(AnyLineIs(infos, c.summary)) << c.reply;
    else
      EXPECT_EQ(infos.size(), 1u) << c.reply;
  }
  // "DoPing" sends and calls nothing with the reply.
  log.Clear();
  panel->Press(7);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_EQ(server.Requests().back().params.find("func")->second, "PlayerPing");
  // The request layer's URL line begins with two hyphens, not four, so it needs no filtering here.
  for (const auto& l : log.Infos()) EXPECT_EQ(l.rfind("----", 0), std::string::npos) << l;
}

TEST_F(HttpTestTest, BeforeASignInTheLinkRequestsSendNothing) {
  // Waiting before counting gives a wrongly queued request time to arrive and be seen.
  for (int button : {1, 2, 3, 4, 5, 6, 7}) panel->Press(button);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_EQ(server.RequestCount(), 0u);
  // Before an account login there is no game server: the sign-in fails in the caller.
  EXPECT_THROW(panel->Press(0), std::invalid_argument);
}

// A good login first gives the panel a state worth keeping. Each reply then reports success with a
// new user id and token, so only its address can be the reason for refusing it.
TEST_F(HttpTestTest, AGameServerThatIsNoPlainHostIsRefused) {
  LogIn();
  const std::string head = panel->GameUrlHead;
  // In turn: a path and query inside the IP, a user part before the host, port 0, and no IP at
  // all.
  const char* hostile[] = {
      R"({"ErrorCode":0,"Msg":{"UserId":1,"Token":"t-new","IP":"evil.test/steal?x=","Port":80}})",
      R"({"ErrorCode":0,"Msg":{"UserId":1,"Token":"t-new","IP":"user@evil.test","Port":80}})",
      R"({"ErrorCode":0,"Msg":{"UserId":1,"Token":"t-new","IP":"127.0.0.1","Port":0}})",
      R"({"ErrorCode":0,"Msg":{"UserId":1,"Token":"t-new","Port":80}})",
  };
  for (const char* reply : hostile) {
    server.Reply("/account", 200, reply);
    panel->AccountLogin("a", "b", "c");
    ASSERT_TRUE(pump.WaitIdle());
    // Refusal is all or nothing: address, token and user id must all keep the values of the first
    // login, with no partial update from the reply.
    EXPECT_EQ(panel->GameUrlHead, head) << reply;
    EXPECT_EQ(panel->Token, "acc-token-1") << reply;
    EXPECT_EQ(panel->UserId, 77) << reply;
  }
}

}  // namespace
