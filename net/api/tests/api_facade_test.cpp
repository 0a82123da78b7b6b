/*
 * Runs the request facade against loopback HTTP servers and checks what goes over the wire, what
 * reaches the caller's handler and what the log shows. A facade test sets the environment number,
 * makes its calls, waits on the pump until nothing is pending, and only then reads the recorded
 * requests and texts. The remaining tests cover settings loading, typed objects and the reply
 * slots without any server. Settings and singletons are process-wide, so the fixture restores or
 * destroys them after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/data/game_data_mgr.h"
#include "core/json/json_helper.h"
#include "core/log/tests/log_capture.h"
#include "net/api/as_object.h"
#include "net/api/game_http_net.h"
#include "net/api/net_settings.h"
#include "net/api/user_data_manager.h"
#include "net/tests/loopback_server.h"
#include "net/tests/main_thread_pump.h"

using net::testing::LoopbackServer;
using net::testing::MainThreadPump;
using net::testing::Results;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ApiFacade : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = net::NetSettings::Current();
    net::NetSettings s;
    // Every environment on its own loopback server, told apart by path prefix routing.
    s.hostDeveloper = dev.Host();
    s.hostTest = test.Host();
    s.hostProduction2 = prod2.Host();
    s.hostProduction = "http://" + prod.Host() + "/";
    s.deviceId = "0123456789abcdef0123456789abcdef0";
    // Has to precede GameHttpNet::CreateInstance: a new facade's UUID is the device id of the
    // current settings.
    net::NetSettings::SetCurrent(s);
    GameDataMgr::CreateInstance();
    GameHttpNet::CreateInstance();
    net_ = GameHttpNet::Instance();
  }
  void TearDown() override {
    // Lets requests still under way finish while the singletons their handlers may touch exist.
    pump.WaitIdle();
    GameHttpNet::DestroyInstance();
    GameDataMgr::DestroyInstance();
    UserDataManager::DestroyInstance();
    net::NetSettings::SetCurrent(saved_);
  }
  void Environment(int type) { GameDataMgr::Instance()->ServiceType = type; }

  testing_support::LogCapture log;
  MainThreadPump pump;
  LoopbackServer dev, test, prod2, prod;
  GameHttpNet* net_ = nullptr;
  net::NetSettings saved_;
};

TEST_F(ApiFacade, TheHostFollowsTheEnvironmentNumberOnEveryCall) {
  struct Case {
    int type;
    LoopbackServer* server;
  };
  // 3 and 4 share a server, and 0, 5 and -1 all fall through to production. The closing return to
  // 1 would fail if the facade kept the host it had chosen before.
  const Case cases[] = {{1, &dev}, {2, &test}, {3, &prod2}, {4, &prod2}, {0, &prod}, {5, &prod}, {-1, &prod}, {1, &dev}};
  for (const auto& c : cases) {
    Environment(c.type);
    const std::size_t before = c.server->RequestCount();
    Results got;
    net_->GetServerDomain(got.Handler());
    ASSERT_TRUE(pump.WaitIdle());
    EXPECT_EQ(c.server->RequestCount(), before + 1) << c.type;
    EXPECT_EQ(got.texts.size(), 1u) << c.type;
  }
  auto seen = dev.Requests();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].path, "/api_getServerDomain");
  EXPECT_EQ(seen[0].body, "type=1");
  Environment(0);
  EXPECT_EQ(net_->GameUrlHead(), "http://" + prod.Host() + "/");
  EXPECT_EQ(net_->UrlHead(), net_->GameUrlHead());
}

TEST_F(ApiFacade, TheUserInfoQueryEncodesEveryValueAndTellsTheFirstLogin) {
  Environment(1);
  // Sent raw, this id would split at the & and add a parameter x. Encoded it travels as
  // id%26x%3D1%202, and the decoded value and the count of 5 parameters below prove that it stayed
  // whole.
  net_->SetUUID("id&x=1 2");
  net_->SetTOKEN("tok=en");
  UserDataManager::Instance()->GetUserData()->JPushId = "push/1";
  // is_first is the opposite of DoLoginGames: false sends 1, true sends 0.
  for (bool doLoginGames : {false, true}) {
    GameDataMgr::Instance()->DoLoginGames = doLoginGames;
    Results got;
    net_->GetUserInfo(got.Handler());
    ASSERT_TRUE(pump.WaitIdle());
    EXPECT_EQ(got.texts.size(), 1u);
  }
  auto seen = dev.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target,
            "/api_getuserinfo?phoneimei=id%26x%3D1%202&token=tok%3Den&jpushid=push%2F1&is_first=1&system_type=1");
  EXPECT_EQ(seen[1].params.find("is_first")->second, "0");
  EXPECT_EQ(seen[1].params.find("phoneimei")->second, "id&x=1 2");
  EXPECT_EQ(seen[1].params.size(), 5u);
  for (const auto& line : log.Infos()) EXPECT_EQ(line.find("tok=en"), std::string::npos) << line;
}

TEST_F(ApiFacade, ThirdPartyLoginSendsItsFieldsInOrder) {
  Environment(2);
  net_->LoginByThirdParty(3, "a@b.c", "名字", "http://f/u.png", "gid", "gtok-1", "android", EventHandler());
  ASSERT_TRUE(pump.WaitIdle());
  auto seen = test.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/api_fastLogin");
  // The whole body is compared, which fixes both the order and the encoding. The two characters of
  // the name become their six UTF-8 bytes, @ becomes %40, and the settings' device id closes the
  // list as phoneimei.
  EXPECT_EQ(seen[0].body,
            "logintype=3&email=a%40b.c&username=%E5%90%8D%E5%AD%97&faceurl=http%3A%2F%2Ff%2Fu.png&googleid=gid&"
            "googletoken=gtok-1&channel=android&phoneimei=0123456789abcdef0123456789abcdef0");
  for (const auto& line : log.Infos()) EXPECT_EQ(line.find("gtok-1"), std::string::npos) << line;
}

TEST_F(ApiFacade, TheTwoPostsHideFailuresWhileTheGetForwardsWhatArrives) {
  Environment(1);
  // Two kinds of failure are told apart: this HTTP status 500 keeps the domain handler silent,
  // while a code of 403 or 500 inside a body sent with status 200 still reaches its handler as
  // unchanged text.
  dev.Reply("/api_getServerDomain", 500, "{}");
  dev.Reply("/api_fastLogin", 200, R"({"code":403,"msg":"no"})");
  dev.Reply("/api_getuserinfo", 200, R"({"code":500})");
  Results domain, login, info;
  net_->GetServerDomain(domain.Handler());
  net_->LoginByThirdParty(1, "", "", "", "", "", "", login.Handler());
  net_->GetUserInfo(info.Handler());
  ASSERT_TRUE(pump.WaitIdle());
  EXPECT_THAT(domain.texts, IsEmpty());
  EXPECT_THAT(login.texts, ElementsAre(R"({"code":403,"msg":"no"})"));
  EXPECT_THAT(info.texts, ElementsAre(R"({"code":500})"));
}

TEST(NetSettings, DefaultsThenTheOwnersFileThenTheEnvironment) {
  testing_support::LogCapture log;
  const std::string dir = testing::TempDir() + "net_settings_test/";
  std::filesystem::create_directories(dir);
  const std::string file = dir + net::NetSettings::kSecretsFileName;
  std::filesystem::remove(file);

  net::NetSettings defaults = net::NetSettings::Load(dir);
  EXPECT_EQ(defaults.deviceId.size(), 33u);
  EXPECT_EQ(defaults.payFinishKey, "");
  EXPECT_EQ(defaults.oauthClientSecret, "");

  {
    std::ofstream out(file);
    // hostTest is there to lose against the environment variable, and deviceId is a number to show
    // that one bad member does not spoil the others.
    out << R"({"payFinishKey":"pay-key-from-file","hostTest":"https://test.example","oauthClientSecret":"cs-file","deviceId":5})";
  }
  // A new file's mode follows the umask and is often 0644, which Load refuses, so it is narrowed
  // to 0600 first.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ::setenv("REDBLUE_NET_HOST_TEST", "https://env.example", 1);
  net::NetSettings s = net::NetSettings::Load(dir);
  ::unsetenv("REDBLUE_NET_HOST_TEST");
  EXPECT_EQ(s.payFinishKey, "pay-key-from-file");
  EXPECT_EQ(s.oauthClientSecret, "cs-file");
  EXPECT_EQ(s.hostTest, "https://env.example");
  EXPECT_EQ(s.deviceId, defaults.deviceId);  // not a text: reported and skipped
  // Credentials are registered with the log store, so no line can show them.
  engine::LogStore::Instance().Add(engine::LogSeverity::Info, "key pay-key-from-file secret cs-file");
  EXPECT_EQ(log.Infos().back(), "key *** secret ***");

  // 0600 plus the two read bits gives 0644; the whole file is then refused and payFinishKey falls
  // back to empty.
  std::filesystem::permissions(file, std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                               std::filesystem::perm_options::add);
  // Empties the capture so that Errors()[0] belongs to the next Load.
  log.Clear();
  net::NetSettings open = net::NetSettings::Load(dir);
  EXPECT_EQ(open.payFinishKey, "");
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_NE(log.Errors()[0].find(file), std::string::npos);

  // With the mode back at 0600, the broken JSON written next is the only reason left to skip the
  // file.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  { std::ofstream(file) << "[not json"; }
  log.Clear();
  EXPECT_EQ(net::NetSettings::Load(dir).hostTest, defaults.hostTest);
  EXPECT_FALSE(log.Errors().empty());
  // The log store is shared, so texts left registered would be masked in later tests as well.
  engine::LogStore::Instance().RemoveSecret("pay-key-from-file");
  engine::LogStore::Instance().RemoveSecret("cs-file");
}

TEST(ASObjectTest, OnlyANonEmptyTypeNameMakesATypedObject) {
  EXPECT_FALSE(net::ASObject().IsTypedObject());
  EXPECT_FALSE(net::ASObject(std::string("")).IsTypedObject());
  EXPECT_FALSE(net::ASObject(std::nullopt).IsTypedObject());
  EXPECT_TRUE(net::ASObject(std::string("Book")).IsTypedObject());
  std::map<std::string, std::any> entries{{"a", 1}};
  net::ASObject copy(entries);
  EXPECT_EQ(copy.size(), 1u);
  EXPECT_FALSE(copy.TypeName);
}

TEST(ReplyCacheTest, EverySlotStartsNull) {
  UserDataManager* users = UserDataManager::Instance();
  EXPECT_FALSE(users->shopList);
  EXPECT_FALSE(users->bookChapterOptionCostList);
  EXPECT_FALSE(users->userIpAddressInfo);
  // An empty data object still counts as present, so both the slot and its data are set.
  users->shopList = JsonHelper::JsonToObject<net::HttpInfoReturn<net::ShopListCont>>(R"({"code":200,"data":{}})");
  EXPECT_TRUE(users->shopList && users->shopList->data);
  UserDataManager::DestroyInstance();
}

}  // namespace
