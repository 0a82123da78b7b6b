/*
 * Runs the four saved-progress properties of PlayerDataManger against a real settings store in a
 * temporary folder. The fixture listens to the four change messages and records, for each one,
 * what it carried and what the store held at that moment. Table-driven tests then set a value
 * through the store or through a setter and compare the read result, the stored value and the
 * recorded messages. The last two tests need no fixture and check the start values of the shared
 * flags and a few key texts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "engine/device/paths.h"
#include "engine/settings/settings.h"

namespace fs = std::filesystem;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One message as a listener saw it. storedWhenHeard is read from the store inside the listener,
// which is how a test can tell that the value was written before it was announced.
struct Message {
  std::string name;
  int data;
  std::string type;
  int storedWhenHeard;
  bool operator==(const Message&) const = default;
};

// Lets the test library print a readable message when ElementsAre fails.
std::ostream& operator<<(std::ostream& os, const Message& m) {
  return os << m.name << "(" << m.data << ", \"" << m.type << "\", stored " << m.storedWhenHeard << ")";
}

// One saved-progress property as the table below drives it.
struct Property {
  // The case tables pick a property by this name. key is its entry in the store and message is the
  // bus name its setter uses.
  const char* name;
  const char* key;
  const char* message;
  std::function<int()> get;
  std::function<void(int)> set;
};

// The lambdas hold the instance pointer, so a returned list must not be used after
// PlayerDataManger::ResetInstance.
std::vector<Property> Properties() {
  PlayerDataManger* p = PlayerDataManger::Instance();
  return {
      {"GameLevel", KeyName::GameLevel, KeyName::LevelChange, [p] { return p->GameLevel(); },
       [p](int v) { p->SetGameLevel(v); }},
      {"NowUseLevel", KeyName::NowUseLevel, KeyName::NowUseLevelChange, [p] { return p->NowUseLevel(); },
       [p](int v) { p->SetNowUseLevel(v); }},
      {"GoldNumber", KeyName::GoldNumber, KeyName::GoldChange, [p] { return p->GoldNumber(); },
       [p](int v) { p->SetGoldNumber(v); }},
      {"Strength", KeyName::strengthNumber, KeyName::StrengthChange, [p] { return p->Strength(); },
       [p](int v) { p->SetStrength(v); }},
  };
}

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/redblue-progress-XXXXXX";
    // mkdtemp overwrites the X characters in place, so pattern has to be a writable array and not
    // a pointer to a literal.
    root = mkdtemp(pattern);
    engine::Paths::SetWritablePath(root);
    // The reset comes after the path is set, so that the store made on next use lies under root
    // and not in a folder used earlier.
    engine::Settings::ResetInstance();
    EventDispatcher::Clear();
    for (const char* name : {KeyName::LevelChange, KeyName::NowUseLevelChange, KeyName::GoldChange,
                             KeyName::StrengthChange}) {
      std::string key = name;
      // Pairs a message with the setting it reports, for example GoldChange with GoldNumber. key
      // is a std::string, so these comparisons are by text.
      const char* storeKey = key == KeyName::LevelChange         ? KeyName::GameLevel
                             : key == KeyName::NowUseLevelChange ? KeyName::NowUseLevel
                             : key == KeyName::GoldChange        ? KeyName::GoldNumber
                                                                 : KeyName::strengthNumber;
      EventDispatcher::AddMessageListener(name, [this, key, storeKey](Notification* n) {
        ASSERT_NE(n, nullptr);
        // The -12345 passed to DataAs equals no value used in the cases, so it cannot be mistaken
        // for a real payload.
        heard.push_back({key, n->DataAs<int>(-12345), n->Type, engine::Settings::Instance().GetInt(storeKey)});
      });
    }
  }
  void TearDown() override {
    // The listeners capture this fixture, so they are removed before it goes away. The store is
    // dropped before its folder is deleted.
    EventDispatcher::Clear();
    engine::Settings::ResetInstance();
    engine::Paths::Reset();
    fs::remove_all(root);
  }
  engine::Settings& Store() { return engine::Settings::Instance(); }

  fs::path root;
  std::vector<Message> heard;
};

TEST_F(ProgressTest, ReadRulesOnStoredValues) {
  struct Case {
    const char* property;
    std::optional<int> stored;  // nullopt: key never written
    int read;
    std::optional<int> storedAfter;  // nullopt: still not written
  };
  const std::vector<Case> cases = {
      // A fresh device.
      {"GameLevel", std::nullopt, 1, 1},
      {"NowUseLevel", std::nullopt, 1, 1},
      {"GoldNumber", std::nullopt, 0, std::nullopt},
      {"Strength", std::nullopt, 0, std::nullopt},
      // Only 0 turns a level into 1.
      {"GameLevel", 0, 1, 1},
      {"GameLevel", -3, -3, -3},
      {"NowUseLevel", 0, 1, 1},
      {"NowUseLevel", 21, 21, 21},
      {"GoldNumber", -5, -5, -5},
      // Strength is capped at 99 when read.
      {"Strength", 98, 98, 98},
      {"Strength", 99, 99, 99},
      {"Strength", 150, 99, 99},
      {"Strength", -1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.property << " stored " << (c.stored ? std::to_string(*c.stored) : "none"));
    // Without this a key left by the previous case would make "never written" untrue.
    Store().DeleteAll();
    for (const Property& p : Properties()) {
      if (std::string(p.name) != c.property) continue;
      // Written straight to the store, past the setter, so no message is sent and heard can be
      // checked for emptiness at the end.
      if (c.stored) Store().SetInt(p.key, *c.stored);
      // The read has to come before the store checks because it can write: an absent GameLevel
      // reads as 1 and then exists as 1, while an absent GoldNumber reads as 0 and stays absent.
      EXPECT_EQ(p.get(), c.read);
      EXPECT_EQ(Store().HasKey(p.key), c.storedAfter.has_value());
      if (c.storedAfter) {
        EXPECT_EQ(Store().GetInt(p.key), *c.storedAfter);
      }
    }
  }
  // Reading never announces anything.
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ProgressTest, EverySetterStoresUnchangedAndAnnouncesTheStoredValue) {
  struct Case {
    const char* property;
    int value;
    int readAfter;
  };
  const std::vector<Case> cases = {
      {"GameLevel", 0, 1},     {"GameLevel", 7, 7},     {"NowUseLevel", 3, 3},   {"NowUseLevel", 0, 1},
      {"GoldNumber", 250, 250}, {"GoldNumber", -40, -40}, {"Strength", 150, 99}, {"Strength", 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.property << " = " << c.value);
    for (const Property& p : Properties()) {
      if (std::string(p.name) != c.property) continue;
      heard.clear();
      p.set(c.value);
      // One message, heard before the setter returned, carrying the value as stored.
      EXPECT_THAT(heard, ElementsAre(Message{p.message, c.value, "", c.value}));
      // Checked before the getter runs, since the getter may rewrite the value. Strength set to
      // 150 is announced and stored as 150, and only the read on the next line turns it into 99.
      EXPECT_EQ(Store().GetInt(p.key), c.value);
      EXPECT_EQ(p.get(), c.readAfter);
    }
  }
}

TEST_F(ProgressTest, TheNextRunReadsWhatThisOneWrote) {
  PlayerDataManger* p = PlayerDataManger::Instance();
  p->SetGameLevel(12);
  p->SetNowUseLevel(9);
  p->SetGoldNumber(480);
  p->SetStrength(150);
  const fs::path file = Store().FilePath();
  EXPECT_EQ(file.parent_path(), root);

  // A fresh store on the same file, as a second run with the same data folder opens it.
  engine::Settings::ResetInstance();
  auto other = engine::Settings::Open(file);
  EXPECT_EQ(other->GetInt(KeyName::GameLevel), 12);
  EXPECT_EQ(other->GetInt(KeyName::NowUseLevel), 9);
  EXPECT_EQ(other->GetInt(KeyName::GoldNumber), 480);
  EXPECT_EQ(other->GetInt(KeyName::strengthNumber), 150);
  // The separate store is closed before the getters below open the shared one on the same file
  // again. p stays valid throughout, because only the settings were reset.
  other.reset();

  EXPECT_EQ(p->GameLevel(), 12);
  EXPECT_EQ(p->NowUseLevel(), 9);
  EXPECT_EQ(p->GoldNumber(), 480);
  EXPECT_EQ(p->Strength(), 99);
  // A newly opened store already sees 99 where it saw 150 before, so the cap applied by Strength()
  // has reached the file and not just memory.
  EXPECT_EQ(engine::Settings::Open(file)->GetInt(KeyName::strengthNumber), 99);
}

TEST_F(ProgressTest, SoundSwitchesReadZeroMeaningOn) {
  // Neither key has been written in this fresh store, so 0 is what GetInt gives for an absent key.
  EXPECT_EQ(Store().GetInt(KeyName::musicOn), 0);
  EXPECT_EQ(Store().GetInt(KeyName::soundOn), 0);
}

// These are process-wide values, so this holds only while tests that run earlier in the same
// process restore the flags they change.
TEST(PlayerFlagsTest, StartValues) {
  EXPECT_TRUE(PlayerDataManger::isDebug);
  EXPECT_FALSE(PlayerDataManger::VostraBuild);
  EXPECT_TRUE(PlayerDataManger::useSuperSdk);
  EXPECT_EQ(PlayerDataManger::MaxLevel, 20);
  EXPECT_EQ(PlayerDataManger::PagMaxLevel, 8);
  EXPECT_EQ(PlayerDataManger::NowCtrPlayer, 2);
  EXPECT_EQ(PlayerDataManger::MagnetTime, 1);
  EXPECT_TRUE(PlayerDataManger::isPlayerCanMove);
  EXPECT_EQ(PlayerDataManger::language, "");
  for (bool flag : {PlayerDataManger::Door_Blue_Open, PlayerDataManger::Door_Red_Open, PlayerDataManger::PlayMoveR,
                    PlayerDataManger::PlayMoveL, PlayerDataManger::MapScale, PlayerDataManger::JumpBtnDwon,
                    PlayerDataManger::isSuccess, PlayerDataManger::DoorNotOpenAuto, PlayerDataManger::RedKeyGet,
                    PlayerDataManger::BlueKeyGet, PlayerDataManger::MagnetActive})
    EXPECT_FALSE(flag);
  EXPECT_EQ(PlayerDataManger::Instance(), PlayerDataManger::Instance());
}

TEST(KeyNameTest, NamesThatDifferFromTheirConstants) {
  EXPECT_STREQ(KeyName::Elevator_controlStick_1, "Elevator_Switch_1");
  EXPECT_STREQ(KeyName::Elevator_controlStick_4, "Elevator_Switch_4");
  EXPECT_STREQ(KeyName::Wheel_Point, "PullyPoint");
  EXPECT_STREQ(KeyName::coin, "Coin");
  EXPECT_STREQ(KeyName::strengthNumber, "strengthNumber");
  EXPECT_STREQ(KeyName::PlayerRed, "Player_Red");
  EXPECT_STREQ(KeyName::pass_level_red_packet, "pass_level_bonus");
  EXPECT_STREQ(KeyName::coin_path, "RewardComponentPrefb/CointItem");
}

}  // namespace
