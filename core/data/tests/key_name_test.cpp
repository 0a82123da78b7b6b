/*
 * Pins the text of the KeyName constants against a hand-written table, so that a changed value
 * fails here before it breaks saved settings or level data. One table feeds three checks: the text
 * of each row, the number of rows per group, and the absence of duplicates in the groups that are
 * looked up by text. The table is the only source for these checks, so a constant is covered only
 * once it has a row. Adding or removing a row also means changing the total and the count of its
 * group.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/key_name.h"

namespace {

// One table row. value is what the code holds now and text is what it must hold; they are kept
// apart so that the comparison has two independent sides. group labels the row for the counts, for
// the duplicate check and for failure messages.
struct Constant {
  const char* group;
  std::string_view value;
  const char* text;
};

// Takes the bare constant name and adds the KeyName:: scope, so a constant that is removed or
// renamed stops the build at its row. The expected text is typed out and not derived from the
// name, because the two can differ: Wheel_Point holds "PullyPoint" and coin holds "Coin". The
// macro is undefined after the table to keep so short a name from leaking further.
#define KEY(group, name, text) Constant{group, KeyName::name, text}

// Every constant with the exact text that stored settings, level maps, templates and the
// bus rely on; a rename or a typo in a value breaks one of them.
const std::vector<Constant>& AllConstants() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. When a constant's text is changed on purpose, its row has to change with it, and data
  // already stored or authored under the old text will no longer match.
  static const std::vector<Constant> all = {
      KEY("stored", GameLevel, "GameLevel"),
      KEY("stored", GoldNumber, "GoldNumber"),
      KEY("stored", strengthNumber, "strengthNumber"),
      KEY("stored", NowUseLevel, "NowUseLevel"),
      KEY("stored", musicOn, "musicOn"),
      KEY("stored", soundOn, "soundOn"),

      KEY("character", PlayerRed, "Player_Red"),
      KEY("character", PlayerBlue, "Player_Blue"),

      KEY("message", AddMagnetTime, "AddMagnetTime"),
      KEY("message", GameRestart, "GameRestart"),
      KEY("message", VedioSkipLevel, "VedioSkipLevel"),
      KEY("message", LevelSucc, "LevelSucc"),
      KEY("message", KeyRestore, "KeyRestore"),
      KEY("message", LevelChange, "LevelChange"),
      KEY("message", NowUseLevelChange, "NowUseLevelChange"),
      KEY("message", CleanComponent, "CleanComponent"),
      KEY("message", PlayerJump, "PlayerJump"),
      KEY("message", MapScale, "MapScale"),
      KEY("message", PlayerMove, "PlayerMove"),
      KEY("message", PlayerMoveStope, "PlayerMoveStope"),
      KEY("message", PlayerChange, "PlayerChange"),
      KEY("message", PlayEnterDoor, "PlayEnterDoor"),
      KEY("message", GoldChange, "GoldChange"),
      KEY("message", StrengthChange, "StrengthChange"),
      KEY("message", GetMagnet, "GetMagnet"),
      KEY("message", GetKey, "GetKey"),

      KEY("point", StartPoint_redMan, "StartPoint_redMan"),
      KEY("point", StartPoint_blueMan, "StartPoint_blueMan"),
      KEY("point", Door_blueMan, "Door_blueMan"),
      KEY("point", Door_redMan, "Door_redMan"),
      KEY("point", Elevator_controlStick_1, "Elevator_Switch_1"),
      KEY("point", Elevator_controlStick_2, "Elevator_Switch_2"),
      KEY("point", Elevator_controlStick_3, "Elevator_Switch_3"),
      KEY("point", Elevator_controlStick_4, "Elevator_Switch_4"),
      KEY("point", Elevator_startPoint_1, "Elevator_startPoint_1"),
      KEY("point", Elevator_startPoint_2, "Elevator_startPoint_2"),
      KEY("point", Elevator_startPoint_3, "Elevator_startPoint_3"),
      KEY("point", Elevator_startPoint_4, "Elevator_startPoint_4"),
      KEY("point", Elevator_overPoint_1, "Elevator_overPoint_1"),
      KEY("point", Elevator_overPoint_2, "Elevator_overPoint_2"),
      KEY("point", Elevator_overPoint_3, "Elevator_overPoint_3"),
      KEY("point", Elevator_overPoint_4, "Elevator_overPoint_4"),
      KEY("point", river_red, "river_red"),
      KEY("point", river_blue, "river_blue"),
      KEY("point", river_black, "river_black"),
      KEY("point", Block_Stick_left_1, "Block_Stick_left_1"),
      KEY("point", Block_Stick_left_2, "Block_Stick_left_2"),
      KEY("point", Block_Stick_left_3, "Block_Stick_left_3"),
      KEY("point", Block_Stick_left_4, "Block_Stick_left_4"),
      KEY("point", Block_Stick_right_1, "Block_Stick_right_1"),
      KEY("point", Block_Stick_right_2, "Block_Stick_right_2"),
      KEY("point", Block_Stick_right_3, "Block_Stick_right_3"),
      KEY("point", Block_Stick_right_4, "Block_Stick_right_4"),
      KEY("point", Block_startPoint_1, "Block_startPoint_1"),
      KEY("point", Block_startPoint_2, "Block_startPoint_2"),
      KEY("point", Block_startPoint_3, "Block_startPoint_3"),
      KEY("point", Block_startPoint_4, "Block_startPoint_4"),
      KEY("point", Block_overPoint_1, "Block_overPoint_1"),
      KEY("point", Block_overPoint_2, "Block_overPoint_2"),
      KEY("point", Block_overPoint_3, "Block_overPoint_3"),
      KEY("point", Block_overPoint_4, "Block_overPoint_4"),
      KEY("point", Wheel_Point, "PullyPoint"),
      KEY("point", StonePoint, "StonePoint"),
      KEY("point", MagnetPoint, "MagnetPoint"),
      KEY("point", RedKeyPoint, "RedKeyPoint"),
      KEY("point", BlueKeyPoint, "BlueKeyPoint"),
      KEY("point", coin, "Coin"),

      KEY("template", StartPoint_redMan_path, "Player/Player_Red"),
      KEY("template", StartPoint_blueMan_path, "Player/Player_Blue"),
      KEY("template", Door_blueMan_path, "ComponentPrefb/Door_BlueItem"),
      KEY("template", Door_redMan_path, "ComponentPrefb/Door_RedItem"),
      KEY("template", Elevator_controlStick_1_path, "ComponentPrefb/Elevator_controlStick"),
      KEY("template", Elevator_controlStick_2_path, "ComponentPrefb/Elevator_controlStick"),
      KEY("template", Elevator_controlStick_3_path, "ComponentPrefb/Elevator_controlStick"),
      KEY("template", Elevator_controlStick_4_path, "ComponentPrefb/Elevator_controlStick"),
      KEY("template", Elevator_startPoint_1_path, "ComponentPrefb/Elevator_startPoint"),
      KEY("template", Elevator_startPoint_2_path, "ComponentPrefb/Elevator_startPoint"),
      KEY("template", Elevator_startPoint_3_path, "ComponentPrefb/Elevator_startPoint"),
      KEY("template", Elevator_startPoint_4_path, "ComponentPrefb/Elevator_startPoint"),
      KEY("template", river_water_Path, "ComponentPrefb/WaterComponent"),
      KEY("template", Block_Stick_left_Path, "ComponentPrefb/Kaiguan_L"),
      KEY("template", Block_Stick_left_2_Path, "ComponentPrefb/Kaiguan_L"),
      KEY("template", Block_Stick_left_3_Path, "ComponentPrefb/Kaiguan_L"),
      KEY("template", Block_Stick_left_4_Path, "ComponentPrefb/Kaiguan_L"),
      KEY("template", Block_Stick_right_Path, "ComponentPrefb/Kaiguan_R"),
      KEY("template", Block_Stick_right_2_Path, "ComponentPrefb/Kaiguan_R"),
      KEY("template", Block_Stick_right_3_Path, "ComponentPrefb/Kaiguan_R"),
      KEY("template", Block_Stick_right_4_Path, "ComponentPrefb/Kaiguan_R"),
      KEY("template", Block_1_path, "ComponentPrefb/Block_startPoint"),
      KEY("template", Block_2_path, "ComponentPrefb/Block_startPoint"),
      KEY("template", Wheel_Path, "ComponentPrefb/Wheel"),
      KEY("template", StonePoint_Path, "ComponentPrefb/Stone"),
      KEY("template", MagnetPoint_Path, "ComponentPrefb/Magnet"),
      KEY("template", RedKeyPoint_Path, "ComponentPrefb/Key"),
      KEY("template", BlueKeyPoint_Path, "ComponentPrefb/Key"),
      KEY("template", coin_path, "RewardComponentPrefb/CointItem"),

      KEY("reward", pass_level_red_packet, "pass_level_bonus"),
      KEY("reward", pass_level_fruit, "pass_level_fruit"),
      KEY("reward", finished_level_gold_coin, "finished_level_gold_coin"),
      KEY("reward", pass_level_ticket, "pass_level_ticket"),
      KEY("reward", finished_level_bonus, "finished_level_bonus"),
  };
  return all;
}

#undef KEY

// Runs the text comparison first, then the counts, then the duplicates. The checks are EXPECT and
// not ASSERT, so one run reports each row that is wrong and not just the first.
TEST(KeyName, EveryConstantHasItsExactText) {
  const auto& all = AllConstants();
  // value is a string_view, so == compares characters. With two plain char pointers it would
  // compare addresses, and equal texts could fail.
  for (const auto& c : all) EXPECT_EQ(c.value, c.text) << c.group;

  // The groups as the game uses them, 101 constants in all.
  std::map<std::string, int> perGroup;
  // operator[] creates a missing group with 0 before the increment, so no group has to be set up
  // beforehand.
  for (const auto& c : all) ++perGroup[c.group];
  // The total is the sum of the groups: 6 + 2 + 18 + 41 + 29 + 5 = 101.
  EXPECT_EQ(all.size(), 101u);
  // Comparing whole maps checks the group names as well as the counts. A row with a misspelt group
  // would add an entry of its own and leave its proper group one short, even though the total of
  // 101 still holds.
  EXPECT_EQ(perGroup, (std::map<std::string, int>{{"stored", 6},
                                                  {"character", 2},
                                                  {"message", 18},
                                                  {"point", 41},
                                                  {"template", 29},
                                                  {"reward", 5}}));

  // Names that are looked up by text must not collide within their group: two stored keys
  // would share one setting, two messages one listener list, two points one map object.
  for (const char* group : {"stored", "message", "point"}) {
    // The set starts empty for each group, so the same text may appear in two different groups.
    // Templates are left out of the loop because they share paths on purpose: the four
    // Elevator_controlStick paths are one and the same template.
    std::set<std::string_view> seen;
    for (const auto& c : all) {
      // Both group names are char pointers; wrapping one in a string_view makes this a comparison
      // of text and not of addresses.
      if (std::string_view(c.group) != group) continue;
      // insert returns false in second when the text is already in the set, so the failure is
      // reported at the later of two equal rows and names the shared text.
      EXPECT_TRUE(seen.insert(c.value).second) << group << ": " << c.value;
    }
  }
}

}  // namespace
