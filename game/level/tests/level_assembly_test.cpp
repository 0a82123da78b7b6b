// Placing a level: components under their points, numbered and opened in order, coins and
// checkpoints, the characters and the camera; replacing, cleaning and advancing levels.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings.h"
#include "engine/template/component_registry.h"
#include "game/level/component_manage.h"
#include "game/level/component_util.h"
#include "game/level/game_mange.h"
#include "game/level/level_hooks.h"
#include "game/level/tests/game_test_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// One list shared by both probes, so that the order of events across different objects can be
// checked; SetUp empties it before each test.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Stands for every level component: notes its opening (with what it finds of its
// partner), its closing and the freezes it is told.
class LevelProbe : public LevelCharacter {
 public:
  // A switch looks up its partner's point while it opens. In level 1 the elevator start point
  // opens later (id 5, the switches have 2 and 3), so " partner" appears only if components are
  // spawned under all points before the first one opens.
  void OnOpen() override {
    std::string seen;
    if (ComponentKey.rfind("Elevator_Switch_1", 0) == 0) {
      auto platform = ComponentManage::Instance()->GetComponentPoint(KeyName::Elevator_startPoint_1);
      seen = platform && !platform->empty() && platform->front()->childCount() == 1 ? " partner" : " alone";
    }
    Journal().push_back("open " + ComponentKey + seen);
  }
  void OnClose() override { Journal().push_back("close " + ComponentKey); }
  void stopGame(bool stop) override { Journal().push_back(std::string(stop ? "freeze " : "thaw ") + name()); }
};

// Writes down both characters and the play flag as they stand at the moment of the call, so a test
// can tell whether the camera was told before or after they were set.
class CameraProbe : public LevelCamera {
 public:
  void findPlayer() override {
    auto* data = PlayerDataManger::Instance();
    Journal().push_back(std::string("camera ") + (data->redPlayer ? data->redPlayer->name() : "-") + " " +
                        (data->bluePlayer ? data->bluePlayer->name() : "-") + " move=" +
                        (PlayerDataManger::isPlayerCanMove ? "1" : "0"));
  }
};

class LevelAssembly : public gametest::GameTest {
 protected:
  LevelAssembly() : GameTest(REDBLUE_FIXTURES "/resources") {}
  void SetUp() override {
    // SetUp runs for every test, but the component type is registered only once in the process.
    static bool registered = false;
    if (!registered) {
      engine::RegisterComponentType<LevelProbe>("LevelProbe");
      registered = true;
    }
    // The base must run first: it creates the camera object that gets the probe below.
    GameTest::SetUp();
    Journal().clear();
    camera()->AddComponent<CameraProbe>();
  }
  // Keeps the journal's order, so results can be compared with ElementsAre; a line counts only if
  // the prefix stands at its very start.
  static std::vector<std::string> Lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : Journal())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

// The number at the end of each key is the id: the registered key points take 1 to 5 and the two
// coins go on with 6 and 7. The switches open before the start point they look up, which is what
// makes their " partner" meaningful.
TEST_F(LevelAssembly, PointsOfOneNameAreSpawnedTogetherAndOpenedAfterTheWholeBatch) {
  PlaceLevel(1);
  // Names in order of first appearance, the points of a name in child order; the marker
  // and the unregistered name take no id; coins follow the key points.
  EXPECT_THAT(Lines("open "),
              ElementsAre("open StartPoint_blueMan_1", "open Elevator_Switch_1_2 partner",
                          "open Elevator_Switch_1_3 partner", "open StartPoint_redMan_4",
                          "open Elevator_startPoint_1_5", "open Coin_6", "open Coin_7"));
  auto* manage = ComponentManage::Instance();
  // A marker point can still be looked up by its name although nothing was spawned under it, hence
  // the child count of 0.
  auto marker = manage->GetComponentPoint(KeyName::Elevator_overPoint_1);
  ASSERT_TRUE(marker.has_value());
  ASSERT_EQ(marker->size(), 1u);
  EXPECT_EQ(marker->front()->childCount(), 0u);
  // The key is the point's name plus the id, and the component's object hangs directly under that
  // point. Two switches share the point name, so only the id tells them apart.
  EXPECT_EQ(manage->GetComponent("Elevator_Switch_1_3")->ComponentId, 3);
  EXPECT_EQ(manage->GetComponent("Elevator_Switch_1_3")->sceneObject()->transform().parent()->sceneObject()->name(),
            "Elevator_Switch_1");
  EXPECT_THAT(Errors(), testing::Contains(HasSubstr("组件:NoSuchPoint==没有注册")));

  // The two lookups report a miss differently: GetComponent gives null, GetComponentPoint an empty
  // optional.
  EXPECT_EQ(manage->GetComponent("Marker_9"), nullptr);
  EXPECT_FALSE(manage->GetComponentPoint("River_none").has_value());
}

TEST_F(LevelAssembly, TheLevelSitsOnTheRootWithItsBottomAtTheOrigin) {
  // The fixture starts with 2, so the other value is set first; otherwise the check for 2 below
  // would pass even if placing a level left the selection alone.
  PlayerDataManger::NowCtrPlayer = 1;
  PlaceLevel(1);
  ASSERT_EQ(levelRoot()->childCount(), 1u);
  engine::SceneObject* level = levelRoot()->GetChild(0);
  EXPECT_EQ(level->name(), "Level");
  EXPECT_EQ(PlayerDataManger::nowLevelPrefb.Get(), level);
  EXPECT_FLOAT_EQ(level->transform().localPosition().y, 128.0f);  // 4 rows of 32 px
  EXPECT_EQ(level->Find("map/Collision")->layer(), 16);
  EXPECT_FALSE(level->Find("proof")->activeSelf());
  EXPECT_EQ(PlayerDataManger::NowCtrPlayer, 2);  // blue is selected in every new level

  auto* data = PlayerDataManger::Instance();
  ASSERT_TRUE(data->redPlayer);
  EXPECT_EQ(data->redPlayer->name(), "Player_Red");
  EXPECT_EQ(data->bluePlayer->name(), "Player_Blue");
  // The camera is told last, with play allowed again.
  EXPECT_EQ(Journal().back(), "camera Player_Red Player_Blue move=1");
  // Editor colliders on the points are switched off.
  const auto redPoints = ComponentManage::Instance()->GetComponentPoint(KeyName::StartPoint_redMan);
  for (auto* p : *redPoints) {
    if (auto* box = p->GetComponent<engine::BoxCollider2D>()) {
      EXPECT_FALSE(box->enabled());
    }
  }
}

// The 7 closings are level 1's five key components and two coins. The new ids start at 1 again
// although the old components still exist while level 2 is placed.
TEST_F(LevelAssembly, ReplacingALevelClosesTheOldComponentsAndRestartsTheIds) {
  PlaceLevel(1);
  Frames(1);
  // Drops the openings of level 1, so that the lines checked below come from the replacement
  // alone.
  Journal().clear();
  PlaceLevel(2);
  EXPECT_TRUE(Lines("close ").empty());  // destruction waits for the end of the frame
  Frames(1);
  EXPECT_EQ(Lines("close ").size(), 7u);
  EXPECT_THAT(Lines("open "), ElementsAre("open StartPoint_redMan_1", "open StartPoint_blueMan_2"));
  EXPECT_EQ(levelRoot()->childCount(), 1u);
  // Level 1 fills this list with its checkpoints; none of them may remain as a place of rebirth in
  // level 2.
  EXPECT_TRUE(ComponentManage::Instance()->rebornList.empty());
}

// Level 2 has two components with one listener each. The event makes them go, and the count of 0
// shows that no listener outlives its component and could be called for a destroyed object.
TEST_F(LevelAssembly, CleanComponentDestroysEveryComponentAndDropsItsListener) {
  PlaceLevel(2);
  EXPECT_EQ(EventDispatcher::ListenerCount(KeyName::CleanComponent), 2u);
  EventDispatcher::Dispatch(KeyName::CleanComponent, {}, "");
  Frames(1);
  EXPECT_EQ(Lines("close ").size(), 2u);
  EXPECT_EQ(EventDispatcher::ListenerCount(KeyName::CleanComponent), 0u);
}

// The order is part of the check: red is told before blue, both when freezing and when resuming,
// and the play flag changes along with them.
TEST_F(LevelAssembly, FreezingAndResumingTellBothCharacters) {
  PlaceLevel(2);
  Journal().clear();
  GameMange::Instance()->stopGame();
  EXPECT_FALSE(PlayerDataManger::isPlayerCanMove);
  GameMange::Instance()->resumeGame();
  EXPECT_TRUE(PlayerDataManger::isPlayerCanMove);
  EXPECT_THAT(Journal(), ElementsAre("freeze Player_Red", "freeze Player_Blue", "thaw Player_Red", "thaw Player_Blue"));
}

TEST_F(LevelAssembly, NearestCheckpointPrefersTheFirstOfEquallyNearOnesAndKeepsTheDepth) {
  // Without checkpoints the place of death itself comes back unchanged.
  EXPECT_EQ(ComponentUtil::getRebornPosition({5, 6, 7}), engine::Vector3(5, 6, 7));  // no checkpoints
  PlaceLevel(1);
  // Checkpoint centres: (100, 88) and (140, 88) in the placed level.
  struct Case {
    engine::Vector3 death;
    float x;
  } cases[] = {{{120, 88, -3}, 100}, {{121, 88, -3}, 140}, {{0, 500, -3}, 100}, {{900, 0, -3}, 140}};
  for (const auto& c : cases) {
    const engine::Vector3 got = ComponentUtil::getRebornPosition(c.death);
    EXPECT_FLOAT_EQ(got.x, c.x) << c.death.x;
    EXPECT_FLOAT_EQ(got.y, 88.0f);
    EXPECT_FLOAT_EQ(got.z, -3.0f);
  }
}

// A plain TEST without the fixture: nothing resets the scene or the flags around it, so it
// destroys its own objects and leaves NowCtrPlayer at 2, the start value.
TEST(ComponentUtilNames, ColourIndexAndColourTestsComeFromNames) {
  struct Case {
    const char* point;
    // The last digit decides, not the whole number: "x_31" gives 1 and "a3b2" gives 2. A name
    // without a digit, such as "river_red", gives 1.
    int index;
  } cases[] = {{"Elevator_Switch_4", 4}, {"Block_Stick_left_2", 2}, {"river_red", 1}, {"x_31", 1}, {"a3b2", 2}};
  for (const auto& c : cases) {
    // The index is read from the name of the point above the component's object, so the probe sits
    // on a child with a neutral name.
    auto* point = engine::SceneObject::Create(c.point);
    auto* child = engine::SceneObject::Create("c", point);
    auto* probe = child->AddComponent<LevelProbe>();
    EXPECT_EQ(ComponentUtil::getColorIndex(probe), c.index) << c.point;
    engine::DestroyImmediate(point);
  }
  auto* blue = engine::SceneObject::Create("Player_Blue");
  auto* red = engine::SceneObject::Create("Player_Red");
  EXPECT_TRUE(ComponentUtil::isBlue(blue));
  EXPECT_FALSE(ComponentUtil::isRed(blue));
  // 1 selects red and 2 selects blue; the same two objects must swap their answers when the
  // selection changes.
  PlayerDataManger::NowCtrPlayer = 1;
  EXPECT_TRUE(ComponentUtil::collIsNowPlayer(red));
  EXPECT_FALSE(ComponentUtil::collIsNowPlayer(blue));
  PlayerDataManger::NowCtrPlayer = 2;
  EXPECT_TRUE(ComponentUtil::collIsNowPlayer(blue));
  // The second argument is a bit mask, not a layer number: layer 16 matches 1 << 16 and nothing
  // else.
  red->SetLayer(16);
  EXPECT_TRUE(ComponentUtil::checkLayerInWhat(red, 1 << 16));
  EXPECT_FALSE(ComponentUtil::checkLayerInWhat(red, 1 << 15));
  red->SetLayer(31);
  EXPECT_FALSE(ComponentUtil::checkLayerInWhat(red, -1));  // the sign bit never counts
  engine::DestroyImmediate(blue);
  engine::DestroyImmediate(red);
}

// The frontier is the furthest level reached and moves only when that level itself is won. With 20
// levels, 21 means that all are done: it is stored as a number, but no level is placed for it.
TEST_F(LevelAssembly, WinningAdvancesTheFrontierOrTheReplayedLevel) {
  struct Case {
    int frontier, playing;
    int wantFrontier, wantPlaying;
    bool placed;
    int hadGoMax;
  } cases[] = {
      {1, 1, 2, 2, true, 0},      // the frontier level won
      {3, 1, 3, 2, true, 0},      // an earlier level replayed
      {20, 20, 21, 21, false, 1}, // the last level won for the first time
      {21, 20, 21, 21, false, 0}, // the last level replayed
  };
  for (const auto& c : cases) {
    auto* data = PlayerDataManger::Instance();
    // The third case sets this flag and the fourth expects 0, so it must not carry over between
    // cases.
    engine::Settings::Instance().DeleteKey("hadGoMaxLevel");
    data->SetGameLevel(c.frontier);
    data->SetNowUseLevel(c.playing);
    // Counts down because each destruction shortens the child list. Destroying at once, not at the
    // end of the frame, means that a child found after GoNextLevel was placed by it.
    for (std::size_t i = levelRoot()->childCount(); i-- > 0;) engine::DestroyImmediate(levelRoot()->GetChild(i));
    ComponentUtil::GoNextLevel();
    EXPECT_EQ(data->GameLevel(), c.wantFrontier) << c.frontier << "/" << c.playing;
    EXPECT_EQ(data->NowUseLevel(), c.wantPlaying) << c.frontier << "/" << c.playing;
    EXPECT_EQ(levelRoot()->childCount() == 1, c.placed) << c.frontier << "/" << c.playing;
    EXPECT_EQ(engine::Settings::Instance().GetInt("hadGoMaxLevel"), c.hadGoMax) << c.frontier << "/" << c.playing;
  }
}

// Numbers outside the range on either side (-1 and 21) have no resource at all, while fixture
// levels 4 and 3 fail later, on their content. Each must log its own reason and leave nothing
// under the level root.
TEST_F(LevelAssembly, ALevelThatCannotBePlacedIsAnErrorNotACrash) {
  struct Case {
    int level;
    const char* why;
  } cases[] = {{-1, "does not exist"}, {21, "does not exist"}, {4, "has no map"}, {3, "cannot be read"}};
  for (const auto& c : cases) {
    // Clears the earlier cases' errors, so that the message found belongs to this level.
    engine::LogStore::Instance().ClearRecent();
    EXPECT_NO_THROW(PlaceLevel(c.level));
    EXPECT_THAT(Errors(), testing::Contains(HasSubstr(c.why))) << c.level;
    // Destruction waits for the end of the frame, so the children are counted only after one has
    // run.
    Frames(1);
    EXPECT_EQ(levelRoot()->childCount(), 0u) << c.level;
  }
}

}  // namespace
