#pragma once
// A small level for the characters: a floor at y 64 between two walls (x 32 and 1216), a
// step one tile high at x 384..448, a 45 degree slope at x 832..864 up to a plateau at
// y 96, checkpoints at x 200, 800 and 1000. Red starts at x 100 facing right, blue at
// x 300 facing left. The resource root is the game's own characters, effects, sprites,
// sounds and physics settings beside the fixture's maps.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/data/player_data_manger.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_object.h"
#include "game/level/tests/game_test_fixture.h"
#include "game/player/player_ctrl.h"

namespace playertest {

inline const std::filesystem::path& ResourceRoot() {
  static const gametest::ShippedResourceFolders root(
      "player", {"Player", "Effect", "ProjectSettings", "Tiles", "music", "Sprites/Player", "Sprites/Effect"},
      REDBLUE_FIXTURES "/LevelPreb");
  return root.dir();
}

class PlayerTest : public gametest::GameTest {
 protected:
  PlayerTest() : GameTest(ResourceRoot()) {}

  void SetUp() override {
    GameTest::SetUp();
    Frames(1);  // a level is placed inside a frame, as a button does it
    PlaceLevel(1);
    Frames(30);  // both settle on the floor
  }

  static PlayerCtrl* Of(const engine::Ref<engine::SceneObject>& player) {
    return player ? player->GetComponent<PlayerCtrl>() : nullptr;
  }
  static PlayerCtrl* Red() { return Of(PlayerDataManger::Instance()->redPlayer); }
  static PlayerCtrl* Blue() { return Of(PlayerDataManger::Instance()->bluePlayer); }
  static engine::Vector3 Pos(const PlayerCtrl* c) { return c->sceneObject()->transform().position(); }
  static engine::Vector2 Vel(const PlayerCtrl* c) { return c->rig->velocity(); }

  // The in-level form's button flags.
  static void Hold(bool right, bool left, bool jump = false) {
    PlayerDataManger::PlayMoveR = right;
    PlayerDataManger::PlayMoveL = left;
    PlayerDataManger::JumpBtnDwon = jump;
  }
  static void Select(int which) { PlayerDataManger::NowCtrPlayer = which; }
};

}  // namespace playertest
