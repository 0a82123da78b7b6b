// The level checker on a small good map and on broken copies of it, one fault each.

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelcheck/level_check.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A file that cannot be opened gives an empty string, not an error; CheckVariant then reports the
// text it looks for as not found.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LevelCheck : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run at the same time out of each
    // other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("redblue-levelcheck-" + std::to_string(::getpid()) + "-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A folder left by a run that ended before TearDown, under a process id now in use again,
    // would bring stray files into the ShippedMaps test.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // REDBLUE_FIXTURES has to be a string literal, because it is joined to the next literal at
    // compile time.
    good_ = ReadText(REDBLUE_FIXTURES "/good.tmx");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The good map with `from` replaced by `to` (once; the text must be there).
  std::vector<std::string> CheckVariant(const std::string& from, const std::string& to) {
    // The copy starts from the untouched good map, so one case's change does not carry over to the
    // next.
    std::string text = good_;
    const auto at = text.find(from);
    // EXPECT and not ASSERT, whose return without a value does not compile in a function that
    // returns a vector. The condition on the next line then keeps replace from throwing on npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const auto file = dir_ / "level_9.tmx";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before CheckMap opens it.
    std::ofstream(file) << text;
    return levelcheck::CheckMap(file, dir_, registry_);
  }

  std::filesystem::path dir_;
  std::string good_;
  levelcheck::Registry registry_ = levelcheck::GameRegistry();
};

// The baseline for the broken copies: while this passes, the messages they give come from the
// replaced text alone.
TEST_F(LevelCheck, TheGoodMapHasNoProblem) {
  EXPECT_THAT(levelcheck::CheckMap(REDBLUE_FIXTURES "/good.tmx", REDBLUE_FIXTURES, registry_), IsEmpty());
}

TEST_F(LevelCheck, EachBrokenMapGivesItsMessageNamingTheFileAndObject) {
  // One replacement and the complete list of messages it must give, in order. A single slip can
  // break two rules, so a case may list more than one.
  struct Case {
    const char* fault;
    std::string from, to;
    std::vector<std::string> messages;  // each after "<file>: "
  };
  // Begins with the closing quote of the parameter string, so each case puts its own value in
  // front; an empty type gives two quotes with nothing between them.
  const std::string size = "\" is not height_width (two decimal numbers above 0 joined by \"_\")";
  // The end of one layer followed by the start of layer 4 is the anchor for adding points to
  // keyPoint: the three switches are one old and two added. Renaming switch 2 to 3 breaks both
  // ends, as switch 3 finds no platform and platform 2 no switch. The key off the map is 32 wide,
  // so from x 300 it reaches 332, past the map's 320.
  const Case cases[] = {
      {"no collision layer", "name=\"Collision\"", "name=\"Ground\"", {"the layer \"map/Collision\" is missing"}},
      {"no proof", "name=\"proof\"", "name=\"notes\"", {"the layer \"proof\" is missing"}},
      {"no keyPoint", "name=\"keyPoint\"", "name=\"points\"", {"the layer \"keyPoint\" is missing"}},
      {"keyPoint as a group", "<objectgroup id=\"3\" name=\"keyPoint\">",
       "<group id=\"3\" name=\"keyPoint\"></group><objectgroup id=\"7\" name=\"old\">",
       {"the layer \"keyPoint\" is not an object layer"}},
      {"unregistered name", "name=\"river_red\"", "name=\"Trampoline\"",
       {"object 13 \"Trampoline\" in keyPoint: the point name is not registered"}},
      {"unregistered reward", "name=\"Coin\"", "name=\"Gem\"",
       {"object 20 \"Gem\" in rewardPoint: the point name is not registered"}},
      {"no red character", "name=\"StartPoint_redMan\"", "name=\"Coin\"",
       {"no \"StartPoint_redMan\" point in keyPoint (the red character)"}},
      {"two blue characters", " </objectgroup>\n <objectgroup id=\"4\"",
       " <object id=\"16\" name=\"StartPoint_blueMan\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>\n"
       " </objectgroup>\n <objectgroup id=\"4\"",
       {"2 \"StartPoint_blueMan\" points in keyPoint: only one is the blue character"}},
      {"no blue key", "name=\"BlueKeyPoint\"", "name=\"RedKeyPoint\"",
       {"no \"BlueKeyPoint\" point in keyPoint (the blue key)"}},
      {"no red door", "name=\"Door_redMan\"", "name=\"Door_blueMan\"",
       {"no \"Door_redMan\" point in keyPoint (the red door)"}},
      {"switch without platform", "name=\"Elevator_Switch_2\"", "name=\"Elevator_Switch_3\"",
       {"object 7 \"Elevator_Switch_3\" in keyPoint: no partner \"Elevator_startPoint_3\" (the platform it "
        "belongs to)",
        "object 8 \"Elevator_startPoint_2\" in keyPoint: no switch with the number 2 drives it"}},
      {"platform without over point", "name=\"Elevator_overPoint_2\"", "name=\"Coin\"",
       {"object 8 \"Elevator_startPoint_2\" in keyPoint: no partner \"Elevator_overPoint_2\" (where the platform "
        "travels to)"}},
      {"over point without gate", "name=\"Block_startPoint_1\" type=\"100_20.5\"", "name=\"Coin\" type=\"\"",
       {"object 10 \"Block_Stick_left_1\" in keyPoint: no partner \"Block_startPoint_1\" (the gate it belongs to)",
        "object 12 \"Block_overPoint_1\" in keyPoint: no partner \"Block_startPoint_1\" (the gate it belongs to)"}},
      {"three switches of one elevator", " </objectgroup>\n <objectgroup id=\"4\"",
       " <object id=\"16\" name=\"Elevator_Switch_2\" x=\"0\" y=\"0\"><point/></object>\n"
       " <object id=\"17\" name=\"Elevator_Switch_2\" x=\"8\" y=\"0\"><point/></object>\n"
       " </objectgroup>\n <objectgroup id=\"4\"",
       {"3 \"Elevator_Switch_2\" points in keyPoint: an elevator has at most two switches"}},
      {"two over points of one gate", " </objectgroup>\n <objectgroup id=\"4\"",
       " <object id=\"16\" name=\"Block_overPoint_1\" x=\"0\" y=\"0\"><point/></object>\n"
       " </objectgroup>\n <objectgroup id=\"4\"",
       {"2 \"Block_overPoint_1\" points in keyPoint: a gate has one start point and one over point"}},
      {"bad platform size", "type=\"20_96\"", "type=\"20x96\"",
       {"object 8 \"Elevator_startPoint_2\" in keyPoint: the parameter string \"20x96" + size}},
      {"gate of no width", "type=\"100_20.5\"", "type=\"100_0\"",
       {"object 11 \"Block_startPoint_1\" in keyPoint: the parameter string \"100_0" + size}},
      {"pool size missing", "type=\"20_64\"", "",
       {"object 13 \"river_red\" in keyPoint: the parameter string \"" + size}},
      {"pulley group short", "type=\"100_60_80;64_64\"", "type=\"100_60;64_64\"",
       {"object 14 \"PullyPoint\" in keyPoint: the parameter string \"100_60;64_64\" is not "
        "centre_leftRope_rightRope;leftBoard_rightBoard (whole numbers)"}},
      {"key off the map", "name=\"RedKeyPoint\" x=\"96\"", "name=\"RedKeyPoint\" x=\"300\"",
       {"object 3 \"RedKeyPoint\" in keyPoint: lies outside the map (x 300 to 332, y 128 to 160; the map is 320 x "
        "192 pixels)"}},
      {"checkpoint above the map", "name=\"cp\" x=\"64\" y=\"128\"", "name=\"cp\" x=\"64\" y=\"-4\"",
       {"object 25 \"cp\" in checkPoint: lies outside the map (x 64 to 64, y -4 to -4; the map is 320 x 192 "
        "pixels)"}},
      {"tile of no tileset", "1,0,0,0,0,0,0,0,0,1,\n1,0,0,0", "1,0,0,7,0,0,0,0,0,1,\n1,0,0,0",
       {"cannot be read: layer \"Collision\": gid 7 is in no tileset"}},
      {"unreadable", "<objectgroup id=\"6\" name=\"proof\"/>", "<objectgroup id=\"6\" name=\"proof\">",
       {"cannot be read: not well-formed XML"}},
  };
  // CheckVariant writes every case to this same file name, so one prefix serves them all.
  const std::string prefix = (dir_ / "level_9.tmx").string() + ": ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const auto problems = CheckVariant(c.from, c.to);
    // Ends the whole test when the counts differ, since the loop below uses one index for both
    // lists; the cases after it are then not run.
    ASSERT_EQ(problems.size(), c.messages.size()) << testing::PrintToString(problems);
    for (std::size_t i = 0; i < problems.size(); ++i) {
      // The reader's own words follow "not well-formed XML"; the rest is ours in full.
      EXPECT_EQ(problems[i].rfind(prefix + c.messages[i], 0), 0u) << problems[i];
      // Wrapped in a string to compare the characters; two plain char pointers would compare
      // addresses.
      if (std::string(c.fault) != "unreadable") {
        EXPECT_EQ(problems[i], prefix + c.messages[i]);
      }
    }
  }
}

TEST_F(LevelCheck, ShippedMapsAreTheLevelFilesOfAFolderInAnyCase) {
  // The files are empty, so the choice must rest on the names alone; the last two fail by their
  // endings, .tsx and .bak.
  for (const char* name : {"Level_2.tmx", "level_1.tmx", "level_10.TMX", "tileset.tsx", "level_3.tmx.bak"})
    std::ofstream(dir_ / name) << "";
  std::vector<std::string> names;
  for (const auto& p : levelcheck::ShippedMaps(dir_)) names.push_back(p.filename().string());
  // The order goes by character, not by number: 'L' sorts before 'l', so Level_2 leads, and '.'
  // sorts before '0', so level_1.tmx precedes level_10.TMX.
  EXPECT_THAT(names, ElementsAre("Level_2.tmx", "level_1.tmx", "level_10.TMX"));
}

}  // namespace
