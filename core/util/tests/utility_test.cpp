/*
 * Checks the helpers of GameUtility, Utility and Utils by their visible results: returned values,
 * hook counts, log lines and files on disk. Most pure functions are run over small tables of
 * inputs and expected results. Tests that need scene objects use a fixture that resets the engine
 * around them, and the file test works in its own temporary folder. Values cached by GameUtility
 * outlive a test, so a test that depends on them resets them itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/log/tests/log_capture.h"
#include "core/util/game_utility.h"
#include "core/util/utility.h"
#include "core/util/utils.h"
#include "engine/device/screen.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_object.h"

using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

// Counts the calls of the enable and disable hooks, so a test can tell a real change of the active
// flag from a call that was skipped.
class Counter : public engine::Behaviour {
 public:
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// The engine is a single shared instance, so it is reset on both sides of a test and a failed test
// leaves no objects to the next one.
class SceneTest : public testing::Test {
 protected:
  void SetUp() override { engine::Engine::Instance().Reset(); }
  void TearDown() override { engine::Engine::Instance().Reset(); }
};

// Gives an empty folder whose name holds the process id, so that test processes running side by
// side do not share it. Whoever calls this removes the folder.
std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("redblue_util_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST(GameUtility, PathTexts) {
  EXPECT_EQ(GameUtility::NormalizerDir("a\\\\b//c"), "a/b/c");
  // A backslash beside a slash is not a doubled separator: it becomes a slash, and both stay.
  EXPECT_EQ(GameUtility::NormalizerDir("a\\/b"), "a//b");
  EXPECT_EQ(GameUtility::NormalizerDir("///x\\y"), "/x/y");
  EXPECT_EQ(GameUtility::Platform(), "ZembraAndroid");
}

TEST(GameUtility, FormatBytes) {
  struct Case {
    float size;
    const char* text;
  };
  // 1536 / 1024 gives 1.50KB, while 1023 stays in bytes. The last case is 4096 times 1024 to the
  // fifth power: PB is the largest unit, so the number grows past 1024 instead of moving on.
  for (const Case& c : std::vector<Case>{{0, "0.00B"},
                                         {1023, "1023.00B"},
                                         {1536, "1.50KB"},
                                         {1048576, "1.00MB"},
                                         {-2048, "-2.00KB"},
                                         {1024.0f * 1024 * 1024 * 1024 * 1024 * 4096, "4096.00PB"}})
    EXPECT_EQ(GameUtility::FormatBytes(c.size), c.text) << c.size;
}

TEST(GameUtility, CalculateThreadCount) {
  struct Case {
    int count, processors, memory, expected;
  };
  // A count of 4 comes back unchanged, even with one processor and 100 MB. With -1 and 8
  // processors the result follows the memory: 0 at 512 MB, 2 at 1024 and 4 at 3072. With -2 it is
  // 2 at 1024 MB but the full 8 at 2048. One processor gives 0 for both negative counts.
  for (const Case& c : std::vector<Case>{{4, 1, 100, 4},
                                         {-1, 8, 3072, 4},
                                         {-1, 8, 1024, 2},
                                         {-1, 16, 4096, 6},
                                         {-1, 2, 2048, 1},
                                         {-2, 8, 1024, 2},
                                         {-2, 8, 2048, 8},
                                         {-1, 1, 4096, 0},
                                         {-2, 1, 4096, 0},
                                         {-1, 8, 512, 0}})
    EXPECT_EQ(GameUtility::CalculateThreadCount(c.count, c.processors, c.memory), c.expected)
        << c.count << " " << c.processors << " " << c.memory;
  LogCapture logs;
  EXPECT_EQ(GameUtility::CalculateThreadCount(-1, 8, 0), 2);  // taken as 1024 MB
  EXPECT_THAT(logs.Errors(), ElementsAre("Machine reporting that is has <= 0 bytes of RAM. This is definitely not "
                                         "true, assuming 1 GiB"));
}

TEST(GameUtility, AspectRatioIsMeasuredOnceAndSharedByBothTests) {
  struct Case {
    int w, h;
    bool ipad, longScreen;
  };
  for (const Case& c : std::vector<Case>{{1080, 2340, false, true}, {2340, 1080, true, false}}) {
    // Without this the second case would still see the answer measured for the first screen size.
    GameUtility::ResetForTesting();
    engine::Screen::SetSize(c.w, c.h, false);
    LogCapture logs;
    EXPECT_EQ(GameUtility::IpadAspectRatio(), c.ipad);
    EXPECT_EQ(GameUtility::IsLongScreen(), c.longScreen);
    // Two questions but one log line: the first call measures and logs, the second reuses the
    // value.
    EXPECT_EQ(logs.Infos().size(), 1u);
    engine::Screen::SetSize(100, 100, false);  // cached: not measured again
    EXPECT_EQ(GameUtility::IpadAspectRatio(), c.ipad);
  }
  engine::Screen::Reset();
  GameUtility::ResetForTesting();
}

TEST_F(SceneTest, SetActiveExChangesOnlyWhatDiffers) {
  engine::SceneObject* obj = engine::SceneObject::Create("obj");
  Counter* counter = obj->AddComponent<Counter>();
  // The object is already active, so this call must not run OnEnable again; the one enable counted
  // below comes from adding the component.
  Utility::SetActiveEx(obj, true);
  Utility::SetActiveEx(nullptr, false);
  EXPECT_EQ(counter->enables, 1);
  EXPECT_EQ(counter->disables, 0);
  Utility::SetActiveEx(obj, false);
  // The flag is already false here, so the disable count stays at 1.
  Utility::SetActiveEx(obj, false);
  EXPECT_EQ(counter->disables, 1);
  GameUtility::SetActive(obj, true);
  EXPECT_EQ(counter->enables, 2);

  engine::SceneObject* a = engine::SceneObject::Create("a", obj);
  engine::SceneObject* b = engine::SceneObject::Create("b", obj);
  Utility::SetChildrenActive(obj, false);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(SceneTest, FindChildByNameWalksAsFarAsItCan) {
  engine::SceneObject* root = engine::SceneObject::Create("root");
  engine::SceneObject* a = engine::SceneObject::Create("A", root);
  engine::SceneObject* b = engine::SceneObject::Create("B", a);
  // A child with an empty name, which a path ending in a slash can reach.
  engine::SceneObject* empty = engine::SceneObject::Create("", b);
  struct Case {
    const char* path;
    engine::SceneObject* expected;
  };
  // A walk that fails later returns the last object reached, so "A/B/X" gives b; one that fails at
  // the first name gives null, as "X/B" does. An empty piece is looked up like a name: "A/B/"
  // finds the unnamed child of b, but "A//B" stops at a, which has no such child.
  for (const Case& c : std::vector<Case>{{"A", a},
                                         {"A/B", b},
                                         {"A/B/X", b},
                                         {"X/B", nullptr},
                                         {"", nullptr},
                                         {"A/B/", empty},
                                         {"A//B", a}})
    EXPECT_EQ(Utility::FindChildByName(root, c.path), c.expected) << c.path;
  EXPECT_EQ(Utility::FindChildByName(static_cast<engine::SceneObject*>(nullptr), "A"), nullptr);
  EXPECT_EQ(Utility::FindChild(root, "A/B"), b);
  EXPECT_EQ(Utility::FindChild(nullptr, "A"), nullptr);
  // The object exists but has no Counter yet, so the result is null for want of the component, not
  // of the path.
  EXPECT_EQ(Utility::GetComponetInChild<Counter>(root, "A"), nullptr);
  Counter* counter = b->AddComponent<Counter>();
  EXPECT_EQ(Utility::GetComponetInChild<Counter>(root, "A/B"), counter);
  EXPECT_EQ(Utils::AddMissingComponent<Counter>(b), counter);
  EXPECT_NE(Utils::AddMissingComponent<Counter>(a), nullptr);
}

TEST(Utility, ByteAndTextConversions) {
  std::vector<std::uint8_t> buffer(4, 0xAA);
  Utility::StringToByteArray("Hello", buffer);
  // Four of the five letters fit, then the last byte is overwritten with 0, which leaves "Hel".
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{'H', 'e', 'l', 0}));
  std::vector<std::uint8_t> emptyBuffer;
  Utility::StringToByteArray("Hello", emptyBuffer);
  EXPECT_TRUE(emptyBuffer.empty());
  std::vector<std::int8_t> signedBuffer(3);
  Utility::StringToSByteArray("\xC3\xA9x", signedBuffer);
  // 0xC3 is 195, and 195 - 256 = -61; 0xA9 is 169, and 169 - 256 = -87. The "x" gives way to the
  // closing 0.
  EXPECT_EQ(signedBuffer, (std::vector<std::int8_t>{-61, -87, 0}));
  // The bits survive the round trip: 128 becomes -128 and 255 becomes -1, and both come back.
  EXPECT_EQ(Utility::SByteArrToByte(Utility::ByteArrToSByte({0, 127, 128, 255})),
            (std::vector<std::uint8_t>{0, 127, 128, 255}));
  // The length is given because a string built from the bare literal would end at its first zero
  // byte.
  EXPECT_EQ(Utility::BytesConvert(std::string("ab\0\0", 4)), (std::vector<std::uint8_t>{'a', 'b'}));
  EXPECT_EQ(Utility::UTF8Convert(Utility::ByteArrToSByte({0xE4, 0xB8, 0xAD}), 99), "中");
}

TEST(Utility, Md5OfTheAsciiForm) {
  EXPECT_EQ(Utility::CreateMD5Hash("", true), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utility::CreateMD5Hash("abc", true), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Utility::CreateMD5Hash("abc", false), "900150983CD24FB0D6963F7D28E17F72");
  // The Chinese character takes three bytes in UTF-8 but counts as one "?".
  EXPECT_EQ(Utility::CreateMD5Hash("a中c", true), Utility::CreateMD5Hash("a?c", true));
  // Two characters of two and four bytes stand side by side and still give two question marks.
  EXPECT_EQ(Utility::CreateMD5Hash("é😀", true), Utility::CreateMD5Hash("??", true));
}

TEST(Utility, NumbersAndIds) {
  // Integer division by 1000 gives 12 for both ids; 13000 gives 13.
  EXPECT_TRUE(Utility::IsSamePlatform(12001, 12999));
  EXPECT_FALSE(Utility::IsSamePlatform(12999, 13000));
  EXPECT_TRUE(Utility::IsValidPlayer(5, 1));
  EXPECT_FALSE(Utility::IsValidPlayer(0, 1));
  EXPECT_FALSE(Utility::IsValidPlayer(5, 0));
  EXPECT_FLOAT_EQ(Utility::Divide(1u, 4u), 0.25f);
  // Takes the signed overload; as an unsigned number, -1 would be 4294967295.
  EXPECT_FLOAT_EQ(Utility::Divide(-1, 4u), -0.25f);
  EXPECT_EQ(Utility::Divide(3u, 0u), 0.0f);
  // The scale is 100 / 10 = 10, so 5 maps to 100 + 5 * 10 = 150.
  EXPECT_FLOAT_EQ(Utils::RangeToRange(5, 0, 10, 100, 200), 150);
}

TEST(Utility, FilesAndClocks) {
  const auto dir = TempDir("files");
  auto write = [&](const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  };
  write(dir / "cpu", "1800000\n");
  write(dir / "junk", "fast");
  // 1800000 kHz is 1800 MHz; the newline at the end of the file must not spoil the number.
  EXPECT_EQ(Utility::GetCpuClock((dir / "cpu").string()), 1800);
  EXPECT_EQ(Utility::GetCpuClock((dir / "junk").string()), 0);
  EXPECT_EQ(Utility::GetCpuClock((dir / "missing").string()), 0);

  EXPECT_FALSE(Utility::ReadFile((dir / "missing").string()).has_value());
  ASSERT_TRUE(Utility::WriteFile((dir / "data.bin").string(), {1, 2, 3}));
  EXPECT_EQ(Utility::ReadFile((dir / "data.bin").string()), (std::vector<std::uint8_t>{1, 2, 3}));
  // The shorter second write must replace the file; without truncation the bytes 2 and 3 would
  // remain.
  ASSERT_TRUE(Utility::WriteFile((dir / "data.bin").string(), {9}));
  EXPECT_EQ(Utility::ReadFile((dir / "data.bin").string()), (std::vector<std::uint8_t>{9}));
  // Opening a file for writing does not create its parent folders, so this fails.
  EXPECT_FALSE(Utility::WriteFile((dir / "no" / "such" / "dir" / "f").string(), {1}));
  EXPECT_EQ(Utility::getFileContent((dir / "junk").string()), "fast");
  {
    LogCapture logs;
    EXPECT_FALSE(Utility::getFileContent((dir / "missing").string()).has_value());
    EXPECT_EQ(logs.Errors().size(), 1u);
  }

  // A subfolder holding a file is cleared and removed; one holding only folders stays.
  write(dir / "tree" / "f1", "x");
  write(dir / "tree" / "sub" / "f2", "x");
  std::filesystem::create_directories(dir / "tree" / "onlydirs" / "inner");
  // Leaves the file readable only, to reach the step that makes it writable before removal.
  std::filesystem::permissions(dir / "tree" / "f1", std::filesystem::perms::owner_read);
  Utility::ClearDirectory((dir / "tree").string(), false);
  EXPECT_FALSE(std::filesystem::exists(dir / "tree" / "f1"));
  EXPECT_FALSE(std::filesystem::exists(dir / "tree" / "sub"));
  EXPECT_TRUE(std::filesystem::exists(dir / "tree" / "onlydirs" / "inner"));
  std::filesystem::remove_all(dir);
}

TEST(Utility, DeepCopiesShareNothing) {
  auto original = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  auto copy = Utility::DeepCopyByReflection(original);
  // The pointers must differ while the contents match; the push_back below then shows that the two
  // vectors are separate.
  ASSERT_NE(copy, original);
  EXPECT_EQ(*copy, *original);
  copy->push_back(3);
  EXPECT_EQ(original->size(), 2u);
  std::vector<std::string> words{"a", "b"};
  EXPECT_EQ(Utility::DeepCopyBySerialization(words), words);
  EXPECT_EQ(Utility::BytesToObject<std::vector<std::string>>(Utility::ObjectToBytes(words)), words);
  EXPECT_EQ(Utility::GetType(""), nullptr);
  EXPECT_EQ(Utility::GetType("NoSuchType"), nullptr);
}
