// Keys and exit doors on a small level with the real characters, doors and keys: who takes
// which key, which door opens for whom, and the whole win sequence on the frame clock up to
// the next level; a key met twice in one step, and a character that steps out of its door
// just before the walk-in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tilemap/tile_map_components.h"
#include "game/audio/audio_manager.h"
#include "game/components/door_ctrl.h"
#include "game/components/key_ctrl.h"
#include "game/level/component_manage.h"
#include "game/level/tests/game_test_fixture.h"
#include "game/player/player_ctrl.h"

namespace {

using P = PlayerDataManger;
using testing::ElementsAre;

const std::filesystem::path& Resources() {
  static const gametest::ShippedResourcesWithLevels copy("doors", REDBLUE_FIXTURES "/LevelPreb");
  return copy.dir();
}

struct Heard {
  std::string name, type;
  int frame;
};

class KeysAndDoors : public gametest::GameTest {
 protected:
  KeysAndDoors() : GameTest(Resources()) {}

  void SetUp() override {
    GameTest::SetUp();
    for (const char* m : {KeyName::GetKey, KeyName::PlayEnterDoor, KeyName::LevelSucc}) {
      const std::string name = m;
      EventDispatcher::AddMessageListener(
          name, EventDispatcher::Callback::Keyed(this, name, [this, name](Notification* n) {
            heard_.push_back({name, n != nullptr ? n->Type : "", frame_});
            if (name == KeyName::GetKey && n != nullptr) keyData_ = n->DataAs<engine::Vector3>();
          }));
    }
    PlaceLevel(1);
    Step(2);
  }

  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      ++frame_;
    }
  }

  static PlayerCtrl* Character(bool red) {
    engine::SceneObject* o = (red ? P::Instance()->redPlayer : P::Instance()->bluePlayer).Get();
    return o != nullptr ? o->GetComponent<PlayerCtrl>() : nullptr;
  }
  // The component on the first point of that name.
  template <class T>
  static T* On(const char* point) {
    auto points = ComponentManage::Instance()->GetComponentPoint(point);
    if (!points || points->empty() || points->front()->childCount() == 0) return nullptr;
    return points->front()->GetChild(0)->GetComponent<T>();
  }
  static DoorCtrl* Door(bool red) { return On<DoorCtrl>(red ? KeyName::Door_redMan : KeyName::Door_blueMan); }
  static float Leaf(bool red) { return Door(red)->men->transform().localPosition().y; }
  static bool Playing(AudioTones tone) { return AudioManager::Instance()->ToneSource(tone)->isPlaying(); }

  // Puts the character's feet on the ground at x (world), and lets physics see it there.
  void Put(bool red, float x) {
    Character(red)->transform()->SetPosition({x, 66, 0});
    Step(3);
  }
  // Over the key or inside the door: the centre of that point.
  static float X(const char* point) {
    return ComponentManage::Instance()->GetComponentPoint(point)->front()->transform().position().x;
  }
  void TakeKeys() {
    Put(true, X(KeyName::RedKeyPoint));
    Put(false, X(KeyName::BlueKeyPoint));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& h : heard_) out.push_back(h.name + (h.type.empty() ? "" : ":" + h.type));
    return out;
  }
  int FrameOf(const std::string& name) const {
    for (const auto& h : heard_)
      if (h.name == name) return h.frame;
    return -1;
  }
  // Steps until the condition holds (at most `limit` frames); the frame it held in, or -1.
  template <class F>
  int StepUntil(F&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      Step(1);
      if (done()) return frame_;
    }
    return -1;
  }

  std::vector<Heard> heard_;
  engine::Vector3 keyData_;
  int frame_ = 0;
};

TEST_F(KeysAndDoors, AKeyIsTakenOnlyByTheCharacterOfItsColour) {
  const engine::Vector3 redKeyAt = On<KeyCtrl>(KeyName::RedKeyPoint)->position;
  Put(false, X(KeyName::RedKeyPoint));  // blue passes through the red key
  Put(true, X(KeyName::BlueKeyPoint));  // and red through the blue one
  EXPECT_TRUE(heard_.empty());
  EXPECT_FALSE(P::RedKeyGet || P::BlueKeyGet);
  ASSERT_NE(On<KeyCtrl>(KeyName::RedKeyPoint), nullptr);
  EXPECT_TRUE(On<KeyCtrl>(KeyName::BlueKeyPoint)->isBlue);
  EXPECT_EQ(On<KeyCtrl>(KeyName::BlueKeyPoint)->keySprite->sprite()->resourcePath(), "ComponentUI/key_blue");

  Put(true, X(KeyName::RedKeyPoint));
  EXPECT_THAT(Names(), ElementsAre("GetKey:red"));
  EXPECT_EQ(keyData_, redKeyAt);
  EXPECT_TRUE(P::RedKeyGet);
  EXPECT_FALSE(P::BlueKeyGet);
  EXPECT_TRUE(Playing(AudioTones::Key_01));
  EXPECT_EQ(On<KeyCtrl>(KeyName::RedKeyPoint), nullptr);  // gone at the end of that frame
}

TEST_F(KeysAndDoors, TwoContactsInOneStepTakeTheKeyOnce) {
  KeyCtrl* key = On<KeyCtrl>(KeyName::BlueKeyPoint);
  auto* body = Character(false)->GetComponent<engine::Collider2D>();
  key->OnTriggerEnter2D(body);
  key->OnTriggerEnter2D(body);
  EXPECT_THAT(Names(), ElementsAre("GetKey:blue"));
  Step(1);
  EXPECT_THAT(Names(), ElementsAre("GetKey:blue"));
  EXPECT_EQ(On<KeyCtrl>(KeyName::BlueKeyPoint), nullptr);
}

TEST_F(KeysAndDoors, ADoorOpensOnlyForItsOwnCharacterHoldingItsKey) {
  Put(true, X(KeyName::Door_redMan));  // no key yet
  Step(60);
  EXPECT_FALSE(P::Door_Red_Open);
  EXPECT_EQ(Leaf(true), 0);
  Put(false, X(KeyName::Door_redMan) + 20);  // the other colour
  EXPECT_FALSE(P::Door_Red_Open);

  Put(true, X(KeyName::RedKeyPoint));
  Put(true, X(KeyName::Door_redMan));  // back in, key in hand
  EXPECT_TRUE(P::Door_Red_Open);
  EXPECT_TRUE(Playing(AudioTones::Door));
  Step(50);
  EXPECT_FLOAT_EQ(Leaf(true), DoorCtrl::kLeafOpenY);
  EXPECT_FALSE(P::isSuccess);
  EXPECT_FALSE(Playing(AudioTones::victory));  // the first door open is no win
  EXPECT_TRUE(Character(true)->isWave || Character(true)->ishuishuo);  // standing in its open door

  Put(true, X(KeyName::RedKeyPoint));  // out again: the door shuts
  EXPECT_FALSE(P::Door_Red_Open);
  EXPECT_FALSE(Character(true)->isWave || Character(true)->ishuishuo);
  Step(50);
  EXPECT_EQ(Leaf(true), 0);
}

TEST_F(KeysAndDoors, BothDoorsOpenWinTheLevelAndTheSequenceRunsToTheNextLevel) {
  TakeKeys();
  Put(true, X(KeyName::Door_redMan));
  Step(60);
  heard_.clear();
  const int entered = frame_ + 1;
  Put(false, X(KeyName::Door_blueMan));
  EXPECT_TRUE(P::isSuccess);

  const int victory = StepUntil([] { return Playing(AudioTones::victory); }, 120);
  const int enterDoor = StepUntil([&] { return FrameOf(KeyName::PlayEnterDoor) >= 0; }, 120);
  EXPECT_TRUE(P::DoorNotOpenAuto);
  // Each door raises "LevelSucc" inside its "PlayEnterDoor" handler, heard before this
  // test's own listener (the last listener added hears first).
  EXPECT_THAT(Names(), ElementsAre("LevelSucc", "LevelSucc", "PlayEnterDoor"));
  PlayerCtrl* red = Character(true);
  PlayerCtrl* blue = Character(false);
  const int shrink = StepUntil([&] { return !red->rig->simulated() && !blue->rig->simulated(); }, 200);
  EXPECT_EQ(red->spriteRenderer->sortingOrder(), 5);
  EXPECT_EQ(blue->spriteRenderer->sortingOrder(), 5);
  const int shut = StepUntil([&] { return Leaf(true) < DoorCtrl::kLeafOpenY && Leaf(false) < DoorCtrl::kLeafOpenY; }, 200);
  const float scale = red->transform()->localScale().x;  // 0.6 s into the 0.8 s shrink
  EXPECT_GT(scale, 0.3f);
  EXPECT_LT(scale, 0.6f);
  const engine::Ref<engine::SceneObject> oldLevel = P::nowLevelPrefb;
  const int passed = StepUntil([] { return P::Instance()->NowUseLevel() == 2; }, 200);

  // Frames of 1/60 s count 16 ms each on the timers; the leaf tweens take 48 frames.
  ASSERT_GT(victory, 0);
  EXPECT_NEAR(victory - entered, 48, 2);
  EXPECT_NEAR(enterDoor - victory, 19, 1);   // 300 ms
  EXPECT_NEAR(shrink - enterDoor, 86, 1);    // 1370 ms
  EXPECT_NEAR(shut - shrink, 38, 1);         // 600 ms
  EXPECT_NEAR(passed - shut, 48, 2);         // the leaf comes down

  EXPECT_EQ(P::Instance()->GameLevel(), 2);
  EXPECT_FALSE(P::isSuccess);
  Step(1);
  engine::SceneObject* level = P::nowLevelPrefb.Get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(oldLevel.Get(), nullptr);
  EXPECT_EQ(level->GetComponent<engine::TileMap>()->width(), 20 * 32);  // the fixture's level 2
  EXPECT_FALSE(P::DoorNotOpenAuto);  // the old doors are gone
  EXPECT_EQ(levelRoot()->childCount(), 1u);
  Step(300);
  EXPECT_EQ(P::Instance()->NowUseLevel(), 2);  // it passed once
}

TEST_F(KeysAndDoors, SteppingOutJustBeforeTheWalkInCancelsTheWin) {
  TakeKeys();
  Put(true, X(KeyName::Door_redMan));
  Step(60);
  Put(false, X(KeyName::Door_blueMan));
  ASSERT_GT(StepUntil([] { return Playing(AudioTones::victory); }, 120), 0);
  Put(false, X(KeyName::BlueKeyPoint));  // within the 300 ms
  Step(400);
  EXPECT_EQ(FrameOf(KeyName::PlayEnterDoor), -1);
  EXPECT_FALSE(P::isSuccess || P::DoorNotOpenAuto);
  EXPECT_TRUE(Character(false)->rig->simulated());
  EXPECT_FLOAT_EQ(Character(true)->transform()->localScale().x, 1);
  EXPECT_EQ(Leaf(false), 0);

  Put(false, X(KeyName::Door_blueMan));  // the win stands again once it is back
  EXPECT_GT(StepUntil([&] { return FrameOf(KeyName::PlayEnterDoor) >= 0; }, 120), 0);
  EXPECT_GT(StepUntil([] { return P::Instance()->NowUseLevel() == 2; }, 300), 0);
}

TEST_F(KeysAndDoors, DoorsOpenedCloseTogetherBothCallEveryoneInAndTheLevelPassesOnce) {
  TakeKeys();
  Put(true, X(KeyName::Door_redMan));
  Put(false, X(KeyName::Door_blueMan));  // 3 frames after the red door
  ASSERT_GT(StepUntil([&] { return FrameOf(KeyName::PlayEnterDoor) >= 0; }, 120), 0);
  Step(10);
  int enterDoor = 0, levelSucc = 0;
  for (const auto& h : heard_) {
    enterDoor += h.name == KeyName::PlayEnterDoor;
    levelSucc += h.name == KeyName::LevelSucc;
  }
  EXPECT_EQ(enterDoor, 2);
  EXPECT_EQ(levelSucc, 4);
  ASSERT_GT(StepUntil([] { return P::Instance()->NowUseLevel() == 2; }, 300), 0);
  Step(300);
  EXPECT_EQ(P::Instance()->NowUseLevel(), 2);
  EXPECT_EQ(P::Instance()->GameLevel(), 2);
}

}  // namespace
