/*
 * Checks the two server-client singletons without a network: a new facade's fields, the masking of
 * its token in the log, and the user manager's starting values.
 */
#include <gtest/gtest.h>

#include "engine/log/log_store.h"
#include "net/api/game_http_net.h"
#include "net/api/net_settings.h"
#include "net/api/user_data_manager.h"

TEST(GameHttpNet, ConstructionOnlyFillsFieldsAndTokensNeverReachTheLog) {
  GameHttpNet::CreateInstance();
  GameHttpNet* net = GameHttpNet::Instance();
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->UUID().size(), 33u);
  EXPECT_EQ(net->TOKEN(), "");
  // Compared with the current settings and not with literals, as a local secrets file or the
  // environment may change them.
  EXPECT_EQ(net->UrlHead(), net::NetSettings::Current().hostProduction);
  EXPECT_EQ(net->UUID(), net::NetSettings::Current().deviceId);

  net->SetTOKEN("tok-12345-abcdef");
  EXPECT_EQ(net->TOKEN(), "tok-12345-abcdef");
  auto& store = engine::LogStore::Instance();
  store.SetEchoToStderr(false);
  // Leaves the store empty, so the single line counted below is the one added here.
  store.ClearRecent();
  store.Add(engine::LogSeverity::Info, "login with tok-12345-abcdef");
  ASSERT_EQ(store.Recent().size(), 1u);
  EXPECT_EQ(store.Recent()[0].message, "login with ***");
  // Unregisters the token, which would otherwise stay masked for the rest of the process.
  store.RemoveSecret("tok-12345-abcdef");
  GameHttpNet::DestroyInstance();
  EXPECT_FALSE(GameHttpNet::HasInstance());
}

TEST(UserDataManager, FirstReadMakesTheRecord) {
  UserDataManager* users = UserDataManager::Instance();
  ASSERT_NE(users->GetUserData(), nullptr);
  EXPECT_EQ(users->GetUserData()->BgMusicIsOn, 1);
  EXPECT_EQ(users->GetUserData()->TonesIsOn, 1);
  EXPECT_EQ(users->ResVersion, "");
  EXPECT_EQ(users->GetBroadcastId(), 2);
  EXPECT_EQ(users->GetBroadcastId(), 3);
  EXPECT_EQ(UserDataManager::Instance(), users);
  UserDataManager::DestroyInstance();
}
