// Coins and the magnet on a small level with the real characters: coins taken by touch
// once, attraction towards the selected character only, the countdown's messages on the
// frame clock, and the rewarded advertisement's outcomes (watched, declined, asked twice,
// answered twice, answered after the level was replaced).

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/bridge/super_sdk.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/thread/loom_util.h"
#include "core/timer/timer_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/bridge/fake_java_bridge.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "game/audio/audio_manager.h"
#include "game/components/add_magnet_time.h"
#include "game/components/coin_ctr.h"
#include "game/components/magnet_ctrl.h"
#include "game/level/component_manage.h"
#include "game/level/tests/game_test_fixture.h"

namespace {

using P = PlayerDataManger;
using testing::ElementsAre;

const std::filesystem::path& Resources() {
  static const gametest::ShippedResourcesWithLevels copy("coins", REDBLUE_FIXTURES "/CoinLevels");
  return copy.dir();
}

class CoinsAndMagnet : public gametest::GameTest {
 protected:
  CoinsAndMagnet() : GameTest(Resources()) {}

  void SetUp() override {
    GameTest::SetUp();
    AddMagnetTime::ResetInstance();
    LoomUtil::ResetForTesting();
    LoomUtil::Current();
    P::useSuperSdk = false;
    for (const char* m : {KeyName::KeyRestore, KeyName::GetMagnet, KeyName::AddMagnetTime}) {
      const std::string name = m;
      EventDispatcher::AddMessageListener(name, EventDispatcher::Callback::Keyed(this, name, [this, name](Notification* n) {
                                            if (name == KeyName::AddMagnetTime) {
                                              times_.push_back(n->DataAs<std::string>());
                                              return;
                                            }
                                            heard_.push_back(name);
                                            if (name == KeyName::GetMagnet) magnetData_ = n->DataAs<engine::Vector3>();
                                          }));
    }
    PlaceLevel(1);
    Frames(2);
    startGold_ = Gold();
  }

  void TearDown() override {
    AddMagnetTime::ResetInstance();
    P::useSuperSdk = true;
    GameTest::TearDown();
  }

  // Frames of 1/60 s for `s` ticks of a one-second repeating timer, which counts whole
  // milliseconds per frame and starts each second afresh.
  static void Seconds(int s) {
    const int frameMs = CTimerManager::FrameDeltaMilliseconds(1.0 / 60);
    Frames(s * ((1000 + frameMs - 1) / frameMs));
  }

  static int Gold() { return P::Instance()->GoldNumber(); }
  static engine::SceneObject* Character(bool red) {
    return (red ? P::Instance()->redPlayer : P::Instance()->bluePlayer).Get();
  }
  static engine::Collider2D* Body(bool red) { return Character(red)->GetComponent<engine::Collider2D>(); }
  static void Put(bool red, float x) { Character(red)->transform().SetPosition({x, 66, 0}); }

  // The coins still in the level, left to right.
  static std::vector<CoinCtr*> Coins() {
    std::vector<CoinCtr*> out;
    for (const auto& ref : ComponentManage::Instance()->RewardComponteBaseList)
      if (auto* c = dynamic_cast<CoinCtr*>(ref.Get())) out.push_back(c);
    return out;
  }
  static MagnetCtrl* Magnet() {
    auto points = ComponentManage::Instance()->GetComponentPoint(KeyName::MagnetPoint);
    if (!points || points->empty() || points->front()->childCount() == 0) return nullptr;
    return points->front()->GetChild(0)->GetComponent<MagnetCtrl>();
  }
  static bool CoinSoundPlaying() { return AudioManager::Instance()->ToneSource(AudioTones::coin_get)->isPlaying(); }

  // The advertisement requests the game made of the host, and the host's answer to the last.
  std::size_t AdRequests() const { return host().CallsOf(SuperSdk::kHostClass, "showRewardAD").size(); }
  void AnswerAd(bool fromAd, int rewardCount) {
    engine::FakeJavaBridge::FireOnHostThread(host().LastProxy(SuperSdk::kHostClass, "showRewardAD"), "adClose",
                                             {fromAd, rewardCount});
  }

  std::vector<std::string> heard_;
  std::vector<std::string> times_;
  engine::Vector3 magnetData_;
  int startGold_ = 0;
};

TEST_F(CoinsAndMagnet, EitherCharacterTakesACoinByTouchOnceWithItsSound) {
  ASSERT_EQ(Coins().size(), 3u);
  CoinCtr* first = Coins()[0];
  EXPECT_FALSE(CoinSoundPlaying());
  Put(false, first->transform()->position().x);
  Frames(3);
  EXPECT_EQ(Gold(), startGold_ + 1);
  EXPECT_TRUE(CoinSoundPlaying());
  ASSERT_EQ(Coins().size(), 2u);

  // Both characters meet the next coin within one step: it is taken once.
  CoinCtr* second = Coins()[0];
  second->OnTriggerEnter2D(Body(true));
  second->OnTriggerEnter2D(Body(false));
  second->FixedUpdate();
  EXPECT_EQ(Gold(), startGold_ + 2);
  Frames(1);
  EXPECT_EQ(Coins().size(), 1u);
  EXPECT_EQ(Gold(), startGold_ + 2);
}

TEST_F(CoinsAndMagnet, UnderTheMagnetCoinsGlideToTheSelectedCharacterOnly) {
  P::MagnetActive = true;
  P::NowCtrPlayer = 2;
  Put(false, 60);
  Put(true, 700);  // beside the far coin, but not selected
  Frames(3);
  ASSERT_EQ(Coins().size(), 3u);
  CoinCtr* far = Coins()[2];
  EXPECT_EQ(Gold(), startGold_);  // a touch takes nothing while the magnet is on

  // One physics step covers 15 % of the way to the point beside the character.
  CoinCtr* near = Coins()[0];
  const engine::Vector3 before = near->transform()->position();
  const engine::Vector3 blue = Character(false)->transform().position();
  near->FixedUpdate();
  const engine::Vector3 aim = blue + engine::Vector3{CoinCtr::kAimOffsetX, CoinCtr::kAimOffsetY, 0};
  const engine::Vector3 after = near->transform()->position();
  EXPECT_NEAR(after.x, before.x + (aim.x - before.x) * 0.15f, 0.5f);
  EXPECT_NEAR(after.y, before.y + (aim.y - before.y) * 0.15f, 0.5f);
  EXPECT_TRUE(near->GoldMove);

  Frames(120);
  EXPECT_EQ(Gold(), startGold_ + 2);  // the two within range of blue
  ASSERT_THAT(Coins(), ElementsAre(far));
  EXPECT_FALSE(far->GoldMove);

  // Selecting red sends the far coin to red from the next step on.
  P::NowCtrPlayer = 1;
  Frames(60);
  EXPECT_TRUE(Coins().empty());
  EXPECT_EQ(Gold(), startGold_ + 3);
}

TEST_F(CoinsAndMagnet, AMagnetTakenWithoutAdvertisementCountsDownAMinute) {
  MagnetCtrl* magnet = Magnet();
  ASSERT_NE(magnet, nullptr);
  const engine::Vector3 where = magnet->transform()->position();
  Put(false, where.x);
  Frames(3);
  EXPECT_THAT(heard_, ElementsAre(KeyName::KeyRestore, KeyName::GetMagnet));
  EXPECT_EQ(magnetData_, where);
  EXPECT_TRUE(P::MagnetActive);
  EXPECT_EQ(Magnet(), nullptr);
  EXPECT_EQ(AdRequests(), 0u);

  Seconds(1);
  EXPECT_THAT(times_, ElementsAre("00:59"));
  Seconds(59);
  std::vector<std::string> expected;
  for (int s = 59; s >= 1; --s) expected.push_back(AddMagnetTime::GetMMSSString(s));
  expected.push_back("00:00");
  EXPECT_EQ(times_, expected);
  EXPECT_FALSE(P::MagnetActive);
  Seconds(3);
  EXPECT_EQ(times_.size(), expected.size());  // the timer is gone
}

TEST_F(CoinsAndMagnet, ASecondGrantRestartsTheOneCountdown) {
  AddMagnetTime* countdown = AddMagnetTime::Instance();
  P::MagnetActive = true;
  countdown->CheckCountdown();
  Seconds(30);
  ASSERT_EQ(times_.size(), 30u);
  EXPECT_EQ(times_.back(), "00:30");
  countdown->CheckCountdown();
  times_.clear();
  Seconds(2);
  EXPECT_THAT(times_, ElementsAre("00:59", "00:58"));  // one tick a second, from the top
  Seconds(58);
  EXPECT_EQ(times_.back(), "00:00");
  EXPECT_FALSE(P::MagnetActive);
}

TEST_F(CoinsAndMagnet, TimeTexts) {
  const std::vector<std::pair<int, const char*>> cases = {
      {-5, "00:00"}, {0, "00:00"}, {9, "00:09"}, {59, "00:59"}, {75, "01:15"}, {600, "10:00"}, {6000, "100:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(AddMagnetTime::GetMMSSString(seconds), text) << seconds;
}

TEST_F(CoinsAndMagnet, TheAdvertisementGrantsOnlyWhenWatched) {
  P::useSuperSdk = true;
  MagnetCtrl* magnet = Magnet();
  ASSERT_NE(magnet, nullptr);

  // Declined: nothing granted, the magnet stays and asks again at the next touch.
  magnet->OnTriggerEnter2D(Body(false));
  ASSERT_EQ(AdRequests(), 1u);
  EXPECT_EQ(host().CallsOf(SuperSdk::kHostClass, "showRewardAD")[0].args[1], engine::JavaValue("add_strength_ads"));
  AnswerAd(false, 0);
  Frames(2);
  EXPECT_FALSE(P::MagnetActive);
  ASSERT_EQ(Magnet(), magnet);
  EXPECT_THAT(heard_, ElementsAre(KeyName::KeyRestore));

  // Watched: granted on the main thread at the next frame.
  magnet->OnTriggerEnter2D(Body(true));
  ASSERT_EQ(AdRequests(), 2u);
  AnswerAd(true, 1);
  EXPECT_FALSE(P::MagnetActive);
  Frames(1);
  EXPECT_TRUE(P::MagnetActive);
  EXPECT_THAT(heard_, ElementsAre(KeyName::KeyRestore, KeyName::KeyRestore, KeyName::GetMagnet));
  Frames(1);
  EXPECT_EQ(Magnet(), nullptr);
}

TEST_F(CoinsAndMagnet, ARepeatedOrLateAdvertisementResultGrantsAtMostOnce) {
  P::useSuperSdk = true;
  MagnetCtrl* magnet = Magnet();
  ASSERT_NE(magnet, nullptr);

  // Both characters and a second touch while the advertisement shows: one request.
  magnet->OnTriggerEnter2D(Body(false));
  magnet->OnTriggerEnter2D(Body(true));
  magnet->OnTriggerEnter2D(Body(false));
  EXPECT_EQ(AdRequests(), 1u);
  // The host reports twice.
  AnswerAd(true, 1);
  AnswerAd(true, 1);
  Frames(2);
  EXPECT_THAT(heard_, ElementsAre(KeyName::KeyRestore, KeyName::GetMagnet));
  Seconds(1);
  EXPECT_THAT(times_, ElementsAre("00:59"));

  // A result arriving after the level was replaced grants nothing and breaks nothing.
  Seconds(59);
  ASSERT_FALSE(P::MagnetActive);
  PlaceLevel(1);
  Frames(2);
  heard_.clear();
  times_.clear();
  Magnet()->OnTriggerEnter2D(Body(false));
  ASSERT_EQ(AdRequests(), 2u);
  PlaceLevel(1);
  Frames(2);
  AnswerAd(true, 1);
  Seconds(2);
  EXPECT_FALSE(P::MagnetActive);
  EXPECT_THAT(heard_, ElementsAre(KeyName::KeyRestore));
  EXPECT_TRUE(times_.empty());
  ASSERT_NE(Magnet(), nullptr);  // the new level's magnet is untouched
  EXPECT_FALSE(Magnet()->adPending());
}

}  // namespace
