#pragma once
// Small levels for the mechanisms, 1280 x 384 with a floor at y 64 and walls at x 32 and
// 1216; red starts at x 100, blue at x 200.
//   Level_1: elevator 1 travels up from (640, 100) to (640, 250), 160 x 20, with two
//            switches at x 400 and x 880; elevator 2 travels right from (1000, 250) to
//            (1150, 250), 100 x 20, with one switch at x 1060.
//   Level_2: gate 1 stands on the floor at (700, 114), 20 wide and 100 high, and slides up
//            to (700, 214); a lever leaning left at x 400 and one leaning right at x 1000
//            throw it. Gate 2 lies at (160, 200), 100 wide and 20 high, and slides right to
//            (400, 200); a lever leaning left at x 1100 throws it. Background tiles lie
//            behind both gates' tracks; a black pool hangs out of everyone's reach at
//            x 900..1092, y 344..376.
// The resource root is the game's own templates, sprites, sounds and physics settings
// beside the fixture's maps.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/data/player_data_manger.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_object.h"
#include "game/level/component_manage.h"
#include "game/level/tests/game_test_fixture.h"
#include "game/player/player_ctrl.h"

namespace mechtest {

inline const std::filesystem::path& ResourceRoot() {
  static const gametest::ShippedResourceFolders root(
      "mechanism", {"Player", "Effect", "ProjectSettings", "Tiles", "music", "Sprites", "ComponentPrefb", "ComponentUI"},
      REDBLUE_FIXTURES "/LevelPreb");
  return root.dir();
}

class MechanismTest : public gametest::GameTest {
 protected:
  MechanismTest() : GameTest(ResourceRoot()) {}

  // Places the level and lets the characters settle (past the switches' 300 ms).
  void Place(int level) {
    Frames(1);
    PlaceLevel(level);
    Frames(30);
  }

  static engine::Vector3 Pos(const engine::SceneObject* o) { return o->transform().position(); }
  static PlayerCtrl* Of(const engine::Ref<engine::SceneObject>& player) {
    return player ? player->GetComponent<PlayerCtrl>() : nullptr;
  }
  static PlayerCtrl* Red() { return Of(PlayerDataManger::Instance()->redPlayer); }
  static PlayerCtrl* Blue() { return Of(PlayerDataManger::Instance()->bluePlayer); }

  // The component spawned on the i-th point of that name.
  template <class T>
  static T* Spawned(const std::string& pointName, std::size_t i = 0) {
    auto points = ComponentManage::Instance()->GetComponentPoint(pointName);
    if (!points || points->size() <= i || (*points)[i]->childCount() == 0) return nullptr;
    return (*points)[i]->GetChild(0)->template GetComponent<T>();
  }

  // A loose box that falls on whatever is below it ("any body" for a switch).
  static engine::SceneObject* Crate(float x, float y, const char* name = "Crate") {
    engine::SceneObject* crate = engine::SceneObject::Create(name);
    crate->SetLayer(9);
    crate->transform().SetPosition({x, y, 0});
    auto* body = crate->AddComponent<engine::Rigidbody2D>();
    body->SetFreezeRotation(true);
    body->SetGravityScale(10);
    crate->AddComponent<engine::BoxCollider2D>()->SetSize({30, 30});
    return crate;
  }
  // Lifts a crate out of reach of everything, where it hangs.
  static void Lift(engine::SceneObject* crate) {
    auto* body = crate->GetComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
    crate->transform().SetPosition({Pos(crate).x, 360, 0});
  }
};

}  // namespace mechtest
