// The characters in the shipped levels: placed on their points, both come to stand on the
// level's ground inside the map.

#include <gtest/gtest.h>

#include "core/data/player_data_manger.h"
#include "engine/tilemap/tile_map_components.h"
#include "game/level/tests/game_test_fixture.h"
#include "game/player/player_ctrl.h"

namespace {

// Runs on the game's real resource folder instead of the small test level, so a change to a
// shipped map or character can make these tests fail.
class ShippedLevels : public gametest::GameTest {
 protected:
  ShippedLevels() : GameTest(REDBLUE_FIXTURES "/../../../../assets/resources") {}
};

// The levels are placed one after another without a teardown, so each replaces the one before it.
TEST_F(ShippedLevels, BothCharactersStandOnTheGroundOfEveryLevel) {
  for (int n = 1; n <= 3; ++n) {
    Frames(1);
    PlaceLevel(n);
    // One and a half seconds for both characters to drop from their points and come to rest.
    Frames(90);
    auto* data = PlayerDataManger::Instance();
    auto* map = data->nowLevelPrefb->GetComponent<engine::TileMap>();
    ASSERT_NE(map, nullptr) << n;
    for (const auto& player : {data->redPlayer, data->bluePlayer}) {
      ASSERT_TRUE(player) << "level " << n;
      const PlayerCtrl* c = player->GetComponent<PlayerCtrl>();
      ASSERT_NE(c, nullptr);
      const auto p = player->transform().position();
      EXPECT_TRUE(c->isGroundedAll) << "level " << n << " " << player->name();
      EXPECT_TRUE(c->isIdel) << "level " << n << " " << player->name();
      // A character that missed the ground would fall below the map's lower edge at y 0.
      EXPECT_GT(p.y, 0) << "level " << n;
      EXPECT_LT(p.y, map->height()) << "level " << n;
      EXPECT_GT(p.x, 0) << "level " << n;
      EXPECT_LT(p.x, map->width()) << "level " << n;
    }
  }
}

}  // namespace
