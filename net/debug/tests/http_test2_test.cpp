// The story-service test panel against a loopback server: what each button sends, which
// line its reply is logged under, which replies are kept, and what never reaches the log.

#include "net/debug/http_test2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/log/tests/log_capture.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "net/api/net_settings.h"
#include "net/api/user_data_manager.h"
#include "net/tests/loopback_server.h"
#include "net/tests/main_thread_pump.h"

namespace {

using net::testing::LoopbackServer;
using net::testing::MainThreadPump;

// Looks for the text anywhere in a line, so a match does not prove that the line starts or ends
// with it.
bool AnyLineHas(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Gives each test a fresh panel, log capture, message pump and loopback server. The panel pointer
// is not owned here, and it must not be used after a test destroys its scene object.
class HttpTest2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    net::NetSettings s;
    s.panelHost = server.Host();
    s.panelDeviceId = "devicedevicedevicedevicedevicedevic";
    s.oauthCode = "oauth-code-0123456789";
    s.oauthClientId = "client-id-1";
    s.oauthClientSecret = "client-secret-abcdefgh";
    s.oauthRedirectUri = "http://127.0.0.1/redirect";
    // The settings must be current before the component is added, because its constructor copies
    // the host and device id from them.
    net::NetSettings::SetCurrent(s);
    // The panel registers only its login token with the log store, so the OAuth values are
    // registered here by hand.
    engine::LogStore::Instance().AddSecret(s.oauthCode);
    engine::LogStore::Instance().AddSecret(s.oauthClientSecret);
    panel = engine::SceneObject::Create("Panel")->AddComponent<net::HttpTest2>();
    panel->SetTOKEN("login-token-42");
    // Drops whatever the set-up logged, so a test sees only the lines it causes.
    log.Clear();
  }
  // The shop and option-cost replies live in this singleton; without the reset they would carry
  // over into the next test.
  void TearDown() override { UserDataManager::DestroyInstance(); }

  testing_support::LogCapture log;
  MainThreadPump pump;
  LoopbackServer server;
  net::HttpTest2* panel = nullptr;
};

// Presses the buttons one after another and compares the request and log line of each with a
// table. Button 5 is missing from the table because it sends nothing, which the end of the test
// checks, and button 12 because it goes to the token endpoint and has a test of its own.
TEST_F(HttpTest2Test, EachButtonSendsItsRequestAndLogsTheReplyUnderItsLine) {
  struct Case {
    int button;
    const char* method;
    const char* path;
    // Only the fields listed are compared; a request may carry more.
    std::map<std::string, std::string> fields;
    const char* line;
  };
  const std::string id = "devicedevicedevicedevicedevicedevic";
  const Case cases[] = {
      {0, "POST", "/api_fastLogin",
       {{"logintype", "1"}, {"googletoken", "login-token-42"}, {"channel", "android"}, {"phoneimei", id}},
       "----LoginByThirdPartyCallBack---->"},
      {1, "GET", "/api_getuserinfo", {{"phoneimei", id}, {"token", "login-token-42"}}, "----GetUserInfoCallBack---->"},
      {2, "GET", "/api_getIndexData", {{"phoneimei", id}}, "----GetBookShelfInfoCallBack---->"},
      {3, "GET", "/api_getallbook", {}, "----GetBookCallBack---->"},
      {4, "POST", "/api_chaptercost", {{"bookid", "1"}, {"chapterid", "2"}, {"token", "login-token-42"}},
       "----GetBookChapterInfoCallBack---->"},
      {6, "GET", "/api_getbookdetail", {{"bookid", "1"}, {"phoneimei", id}}, "----GetAppointBookInfoCallBack---->"},
      {7, "GET", "/api_userfirstgift", {{"phoneimei", id}}, "----GetFreeKeyCallBack---->"},
      {8, "GET", "/api_userdayloginprice", {{"phoneimei", id}}, "----GetDayLoginCallBack---->"},
      {9, "POST", "/api_beginreadchapter",
       {{"bookid", "1"}, {"chapterid", "1"}, {"dialogid", "208"}, {"option", "1"}, {"roidid", "0"}, {"garmentid", "0"}},
       "----GetDayLoginCallBack---->"},
      {10, "POST", "/api_getuseroptioncost", {{"bookid", "1"}, {"chapterid", "1"}}, "----StartReadChapterCallBack---->"},
      {11, "GET", "/api_getmall", {}, "----GetShopListCallBack---->"},
      {13, "POST", "/api_getuserticket", {{"phoneimei", id}}, "----GetUserTicket---->"},
      {14, "POST", "/api_luckydraw", {{"phoneimei", id}}, "----LuckyDraw---->"},
      {15, "POST", "/api_getusersocker", {{"phoneimei", id}}, "----LuckyDraw---->"},
  };
  for (const Case& c : cases) {
    const std::size_t before = server.RequestCount();
    // Some buttons share a log head, such as 8 and 9, or 14 and 15. Without clearing, the line of
    // the earlier button would satisfy the check for the later one.
    log.Clear();
    panel->Press(c.button);
    // Requests finish asynchronously, so neither the server's list nor the log may be read before
    // the pump is idle.
    ASSERT_TRUE(pump.WaitIdle());
    const auto seen = server.Requests();
    // One press must add exactly one request; this also makes the last entry the one that belongs
    // to this case.
    ASSERT_EQ(seen.size(), before + 1) << c.path;
    const auto& req = seen.back();
    EXPECT_EQ(req.method, c.method) << c.path;
    EXPECT_EQ(req.path, c.path);
    for (const auto& [k, v] : c.fields) {
      auto it = req.params.find(k);
      ASSERT_NE(it, req.params.end()) << c.path << " " << k;
      EXPECT_EQ(it->second, v) << c.path << " " << k;
    }
    // The head and the start of the body are matched as one string, so the reply must follow its
    // head directly.
    EXPECT_TRUE(AnyLineHas(log.Infos(), std::string(c.line) + "{\"code\":200")) << c.path;
  }
  // The progress form goes out in the order of its fields.
  panel->Press(9);
  ASSERT_TRUE(pump.WaitIdle());
  // Looking fields up by name, as above, cannot show their order, so this check reads the raw
  // body.
  EXPECT_NE(server.Requests().back().body.find("dialogid=208&option=1&roidid=0&skinid=0&garmentid=0&role_name="),
            std::string::npos);
  // "LoginByThirdParty" sends nothing.
  const std::size_t sent = server.RequestCount();
  panel->Press(5);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_EQ(server.RequestCount(), sent);
}

TEST_F(HttpTest2Test, ShopAndOptionCostRepliesAreKeptOnlyWithCode200) {
  auto* users = UserDataManager::Instance();
  server.Reply("/api_getmall", 200, R"({"code":200,"msg":"ok","data":{}})");
  panel->Press(11);
  ASSERT_TRUE(pump.WaitIdle());
  ASSERT_TRUE(users->shopList);
  EXPECT_EQ(users->shopList->msg, net::Text("ok"));
  // The HTTP status stays 200 while the body says 500, which shows that the handler judges by the
  // code in the body.
  server.Reply("/api_getmall", 200, R"({"code":500,"msg":"busy","data":{}})");
  panel->Press(11);
  ASSERT_TRUE(pump.WaitIdle());
  ASSERT_TRUE(users->shopList);
  // Still "ok" from the first reply: the "busy" envelope was logged but not stored.
  EXPECT_EQ(users->shopList->msg, net::Text("ok"));
  EXPECT_TRUE(AnyLineHas(log.Infos(), "----GetShopListCallBack---->{\"code\":500"));

  server.Reply("/api_getuseroptioncost", 200, R"({"code":200,"msg":"cost","data":{}})");
  panel->Press(10);
  ASSERT_TRUE(pump.WaitIdle());
  ASSERT_TRUE(users->bookChapterOptionCostList);
  EXPECT_EQ(users->bookChapterOptionCostList->msg, net::Text("cost"));
  // A failed POST: logged as "error", nothing stored over the last good reply.
  server.Reply("/api_getuseroptioncost", 500, "down");
  panel->Press(10);
  ASSERT_TRUE(pump.WaitIdle());
  // The handler receives the word "error", not the "down" that the server sent as its body.
  EXPECT_TRUE(AnyLineHas(log.Infos(), "----StartReadChapterCallBack---->error"));
  EXPECT_EQ(users->bookChapterOptionCostList->msg, net::Text("cost"));
}

// These handlers assign without checking the code, so a reply that does not convert empties the
// field, unlike the two handlers of the test above.
TEST_F(HttpTest2Test, ConvertingHandlersStoreTheEnvelopeOrNull) {
  server.Reply("/api_fastLogin", 200, R"({"code":200,"msg":"in","data":{}})");
  panel->Press(0);
  ASSERT_TRUE(pump.WaitIdle());
  ASSERT_TRUE(panel->thirdPartyReturnInfo);
  EXPECT_EQ(panel->thirdPartyReturnInfo->code, 200);
  // This follows a good reply on purpose: the field must go from filled to empty, not merely stay
  // empty.
  server.Reply("/api_fastLogin", 502, "gateway");
  panel->Press(0);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_FALSE(panel->thirdPartyReturnInfo);
  EXPECT_TRUE(AnyLineHas(log.Infos(), "----LoginByThirdPartyCallBack---->error"));

  server.Reply("/api_userfirstgift", 200, R"({"code":200,"msg":"gift","data":"k"})");
  panel->Press(7);
  ASSERT_TRUE(pump.WaitIdle());
  ASSERT_TRUE(panel->freeKeyInfo);
  EXPECT_EQ(panel->freeKeyInfo->msg, net::Text("gift"));
}

TEST_F(HttpTest2Test, TheUserInfoReplyAddsItsCodeLineOnlyForAJsonObject) {
  struct Case {
    const char* reply;
    const char* second;  // null: no second line
  };
  // The cases cover a number, a string, a missing code and a JSON array. The first three give a
  // second line, with nothing after the dashes when the code is missing; the array gives none.
  const Case cases[] = {
      {R"({"code":200,"msg":"ok"})", "------------200"},
      {R"({"code":"x7"})", "------------x7"},
      {R"({"msg":"no code"})", "------------"},
      {R"([1,2])", nullptr},
  };
  for (const Case& c : cases) {
    server.Reply("/api_getuserinfo", 200, c.reply);
    log.Clear();
    panel->Press(1);
    ASSERT_TRUE(pump.WaitIdle());
    const auto infos = log.Infos();
    std::vector<std::string> dashes;
    // rfind with position 0 tests for a prefix. The reply's own line starts with just four dashes,
    // so it is not collected with the code line.
    for (const auto& l : infos)
      if (l.rfind("------------", 0) == 0 && l.rfind("----GetUserInfoCallBack", 0) != 0) dashes.push_back(l);
    EXPECT_TRUE(AnyLineHas(infos, std::string("----GetUserInfoCallBack---->") + c.reply)) << c.reply;
    if (c.second) {
      // Exactly one such line is required, so a code logged twice would fail as well.
      ASSERT_EQ(dashes.size(), 1u) << c.reply;
      EXPECT_EQ(dashes[0], c.second);
    } else {
      EXPECT_TRUE(dashes.empty()) << c.reply;
    }
  }
}

TEST_F(HttpTest2Test, TheTokenExchangeSendsTheSettingsAndNoCredentialIsLogged) {
  // Points the exchange at the loopback server; the default address would send the request to
  // Google.
  panel->tokenEndpoint = server.Url("/token");
  server.Reply("/token", 200, R"({"access_token":"ya29.reply-access","refresh_token":"1//reply-refresh","expires_in":3599})");
  // The token sits inside "data", so masking has to reach nested members as well as the top level.
  server.Reply("/api_getuserinfo", 200, R"({"code":200,"data":{"token":"reply-login-token"}})");
  panel->Press(12);
  panel->Press(1);
  ASSERT_TRUE(pump.WaitIdle());
  const auto seen = server.Requests();
  // Both buttons were pressed before the pump ran, so the request is found by its path and no
  // order of arrival is assumed.
  auto token = std::find_if(seen.begin(), seen.end(), [](const auto& r) { return r.path == "/token"; });
  ASSERT_NE(token, seen.end());
  // The whole body is compared, which fixes both the field order and the escaping: in the redirect
  // address ":" becomes %3A and "/" becomes %2F.
  EXPECT_EQ(token->body,
            "grant_type=authorization_code&code=oauth-code-0123456789&client_id=client-id-1&client_secret=client-"
            "secret-abcdefgh&redirect_uri=http%3A%2F%2F127.0.0.1%2Fredirect");
  // Proves that the reply was logged at all; otherwise the search for secrets below could pass on
  // a log without it.
  EXPECT_TRUE(AnyLineHas(log.Infos(), "----GetRefresshTokenCallBack---->"));
  // Goes through the entries of the capture and looks for each value, both those sent and those
  // that came back in replies.
  for (const auto& e : log.Entries())
    for (const char* secret : {"oauth-code-0123456789", "client-secret-abcdefgh", "login-token-42", "ya29.reply-access",
                               "1//reply-refresh", "reply-login-token"})
      EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
}

TEST_F(HttpTest2Test, AnHttpsHostIsReachedOverTls) {
  // The loopback server speaks plain HTTP, so a TLS hand-shake with it fails: the POST
  // reports "error" instead of being refused as a malformed address.
  panel->GameUrlHead = "https://" + server.Host();
  panel->Press(13);
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_TRUE(AnyLineHas(log.Infos(), "----GetUserTicket---->error"));
  EXPECT_TRUE(AnyLineHas(log.Infos(), "https://" + server.Host() + "/api_getuserticket"));
}

TEST_F(HttpTest2Test, AReplyAfterThePanelIsGoneIsDropped) {
  server.Stall("/api_getmall");
  panel->Press(11);
  // Waits until the server is holding the request, so the panel is destroyed while its reply is
  // still outstanding.
  ASSERT_TRUE(pump.Until([&] { return server.Stalled() == 1; }));
  engine::Destroy(panel->sceneObject());
  pump.Frame();
  // The reply is let go only after the panel has been destroyed and a frame has passed, so its
  // handler finds nobody to call.
  server.ReleaseStalls();
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_FALSE(AnyLineHas(log.Infos(), "----GetShopListCallBack---->"));
}

TEST_F(HttpTest2Test, ButtonsArePolledOnTheGuiPass) {
  // A click on the fourth button (y 300..390) sends the book shelf request.
  const float y = static_cast<float>(engine::Screen::Height()) - 345;
  // Pointer positions count y from the bottom of the screen while button rectangles count from the
  // top. The middle of 300..390 is 345, so a screen 1080 high gives y 735; x 150 is the middle of
  // the width of 300.
  engine::Input::Queue(engine::InputEvent::Pointer(engine::InputEventType::PointerDown, engine::Input::kMousePointer, {150, y}));
  engine::Input::Queue(engine::InputEvent::Pointer(engine::InputEventType::PointerUp, engine::Input::kMousePointer, {150, y}));
  engine::Input::Update();
  engine::Gui::Pass(nullptr);
  ASSERT_TRUE(pump.WaitIdle());
  // One click must trigger one button only, so a second request from a neighbouring button would
  // fail here.
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].path, "/api_getallbook");
}

}  // namespace
