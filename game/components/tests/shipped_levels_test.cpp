// The shipped levels as the game places them: every component under its point, no error,
// and after a second both characters stand on the ground where they started.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "engine/scene/scene_object.h"
#include "game/components/door_ctrl.h"
#include "game/components/key_ctrl.h"
#include "game/level/component_manage.h"
#include "game/level/tests/game_test_fixture.h"
#include "game/player/player_ctrl.h"

namespace {

using testing::IsEmpty;

class ShippedLevels : public gametest::GameTest {
 protected:
  ShippedLevels() : GameTest(REDBLUE_SOURCE_DIR "/assets/resources") {}

  template <class T>
  static T* On(const char* point) {
    auto points = ComponentManage::Instance()->GetComponentPoint(point);
    if (!points || points->empty() || points->front()->childCount() == 0) return nullptr;
    return points->front()->GetChild(0)->GetComponent<T>();
  }
};

TEST_F(ShippedLevels, EachPlacesItsCharactersKeysAndDoorsAndTheCharactersLand) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    PlaceLevel(n);
    Frames(60);
    EXPECT_THAT(Errors(), IsEmpty());
    for (const char* key : {KeyName::RedKeyPoint, KeyName::BlueKeyPoint}) EXPECT_NE(On<KeyCtrl>(key), nullptr) << key;
    ASSERT_NE(On<DoorCtrl>(KeyName::Door_redMan), nullptr);
    ASSERT_NE(On<DoorCtrl>(KeyName::Door_blueMan), nullptr);
    EXPECT_EQ(On<DoorCtrl>(KeyName::Door_redMan)->DoorType, DoorType::red);
    EXPECT_EQ(On<DoorCtrl>(KeyName::Door_blueMan)->DoorType, DoorType::blue);
    for (const char* start : {KeyName::StartPoint_redMan, KeyName::StartPoint_blueMan}) {
      PlayerCtrl* player = On<PlayerCtrl>(start);
      ASSERT_NE(player, nullptr) << start;
      EXPECT_TRUE(player->isGrounded) << start;
      // Spawned just above the ground: it has not fallen far.
      const auto point = ComponentManage::Instance()->GetComponentPoint(start)->front()->transform().position();
      EXPECT_LT(std::fabs(player->transform()->position().y - point.y), 16) << start;
    }
    EXPECT_FALSE(PlayerDataManger::RedKeyGet || PlayerDataManger::BlueKeyGet);  // nothing taken standing still
  }
}

}  // namespace
