/*
 * Checks the server clock of GameDataMgr, the player look-up of PlayerDataManger and the hooks
 * that other layers fill in. The clock tests set a hand-driven time source before the manager is
 * created, so elapsed time is exact. The look-up tests build a small scene, hand its points over
 * through s_getComponentPoint and compare the object references afterwards. Managers, hooks and
 * engine are process-wide state, so a test or its fixture has to put back what it sets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/game_data_mgr.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/log/tests/log_capture.h"
#include "engine/frame/engine.h"
#include "engine/time/time.h"
#include "engine/scene/scene_object.h"

namespace {

// Replaces the engine's real-time source with the field now, which a test moves by hand. The
// source captures this, so the object must stay in place and outlive each time reading made
// through it.
class RealTime {
 public:
  RealTime() {
    engine::Time::SetRealtimeSource([this] { return now; });
  }
  ~RealTime() { engine::Time::SetRealtimeSource(nullptr); }
  double now = 0;
};

TEST(GameDataMgrTest, ServerTimeRunsOnRealTimeInWholeSeconds) {
  RealTime clock;
  GameDataMgr::CreateInstance();
  GameDataMgr* mgr = GameDataMgr::Instance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->ServiceType, 1);
  EXPECT_EQ(mgr->ResourceType, 1);
  EXPECT_NE(mgr->userData(), nullptr);

  struct Case {
    std::int64_t base;
    double setAt, readAt;
    std::int64_t expected;
  };
  // The result is the base plus the elapsed time without its fraction: 100.7 - 10.0 = 90.7 adds
  // 90, while 5.9 - 5.5 = 0.4 adds nothing. In the third row 2147483600 + 90 passes 2147483647,
  // the largest signed 32-bit value.
  const std::vector<Case> cases = {
      {1700000000, 10.0, 100.7, 1700000090},
      {1700000000, 5.5, 5.9, 1700000000},
      // Past January 2038 the clock goes on counting.
      {2147483600, 0.0, 90.7, 2147483690},
      {4102444800, 1.0, 3601.0, 4102448400},
  };
  for (const auto& c : cases) {
    // The clock must be at setAt before SetServerTime, since elapsed time is counted from that
    // call.
    clock.now = c.setAt;
    mgr->SetServerTime(c.base);
    clock.now = c.readAt;
    EXPECT_EQ(mgr->GetCurrentUTCTime(), c.expected) << c.base;
  }
  GameDataMgr::DestroyInstance();
}

TEST(GameDataMgrTest, InitTakesTheTimeBaseFromTheDeviceClock) {
  RealTime clock;
  clock.now = 42.0;
  const std::int64_t before = GameDataMgr::GetLocalUtcTimestamp();
  GameDataMgr::CreateInstance();
  GameDataMgr* mgr = GameDataMgr::Instance();
  const std::int64_t after = GameDataMgr::GetLocalUtcTimestamp();
  // The device clock cannot be set here, so the base is bracketed by one reading before creation
  // and one after it.
  EXPECT_GE(mgr->m_svrTime, before);
  EXPECT_LE(mgr->m_svrTime, after);
  EXPECT_DOUBLE_EQ(mgr->s_upToLoginSec, 42.0);
  GameDataMgr::DestroyInstance();
}

// The engine is reset on both sides of a test so that no scene objects carry over. The look-up is
// cleared too, because the lambda installed below refers to locals of its test.
class GetPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Instance().Reset(); }
  void TearDown() override {
    PlayerDataManger::s_getComponentPoint = nullptr;
    PlayerDataManger::ResetInstance();
    engine::Engine::Instance().Reset();
  }
};

TEST_F(GetPlayerTest, TakesChildZeroOfTheFirstPointAndKeepsTheOldOneOtherwise) {
  engine::SceneObject* keyPoint = engine::SceneObject::Create("keyPoint");
  engine::SceneObject* red1 = engine::SceneObject::Create(KeyName::StartPoint_redMan, keyPoint);
  engine::SceneObject* redMan = engine::SceneObject::Create("Player_Red(Clone)", red1);
  engine::SceneObject::Create("second child", red1);
  engine::SceneObject* red2 = engine::SceneObject::Create(KeyName::StartPoint_redMan, keyPoint);
  engine::SceneObject::Create("other", red2);
  engine::SceneObject* oldBlue = engine::SceneObject::Create("old blue");

  std::optional<std::vector<engine::SceneObject*>> bluePoints;  // the level lacks blue
  // bluePoints is captured by reference, so the later assignments change the answer without
  // installing the look-up again.
  PlayerDataManger::s_getComponentPoint = [&](const std::string& name)
      -> std::optional<std::vector<engine::SceneObject*>> {
    if (name == KeyName::StartPoint_redMan) return std::vector<engine::SceneObject*>{red1, red2};
    if (name == KeyName::StartPoint_blueMan) return bluePoints;
    return std::nullopt;
  };

  PlayerDataManger* p = PlayerDataManger::Instance();
  p->bluePlayer = oldBlue;
  p->getPlayer();
  EXPECT_EQ(p->redPlayer.Get(), redMan);
  EXPECT_EQ(p->bluePlayer.Get(), oldBlue);

  // An empty list, or a point without a child, changes nothing either.
  bluePoints = std::vector<engine::SceneObject*>{};
  p->getPlayer();
  EXPECT_EQ(p->bluePlayer.Get(), oldBlue);
  // This point is created without children, so there is no child 0 to take.
  bluePoints = std::vector<engine::SceneObject*>{engine::SceneObject::Create(KeyName::StartPoint_blueMan, keyPoint)};
  p->getPlayer();
  EXPECT_EQ(p->bluePlayer.Get(), oldBlue);
}

TEST_F(GetPlayerTest, ToastAndPointsNeedTheLayersAbove) {
  // With nothing filled in, both are quiet no-ops rather than failures.
  PlayerDataManger::s_getComponentPoint = nullptr;
  PlayerDataManger::Instance()->getPlayer();
  EXPECT_FALSE(PlayerDataManger::Instance()->redPlayer);
  PlayerDataManger::ShowTost("hello");

  std::vector<std::string> shown;
  PlayerDataManger::s_showToast = [&](const std::string& s) { shown.push_back(s); };
  PlayerDataManger::ShowTost("金币不足");
  PlayerDataManger::s_showToast = nullptr;
  EXPECT_EQ(shown, std::vector<std::string>{"金币不足"});
}

TEST(DesignTableFactoryTest, AnUnsetFactoryIsAnErrorNamingIt) {
  testing_support::LogCapture logs;
  PlayerDataManger::s_createXlsxData = nullptr;
  GameDataMgr::s_createXlsxData = nullptr;
  PlayerDataManger::ResetInstance();
  // This call comes before GameDataMgr is created, which fixes the order of the two errors checked
  // below.
  EXPECT_EQ(PlayerDataManger::Instance()->XlsxData(), nullptr);
  GameDataMgr::CreateInstance();
  EXPECT_EQ(GameDataMgr::Instance()->table(), nullptr);
  GameDataMgr::DestroyInstance();
  std::vector<std::string> errors = logs.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], testing::HasSubstr("PlayerDataManger::s_createXlsxData"));
  EXPECT_THAT(errors[1], testing::HasSubstr("GameDataMgr::s_createXlsxData"));

  PlayerDataManger::ResetInstance();
  PlayerDataManger::s_createXlsxData = nullptr;
}

}  // namespace
