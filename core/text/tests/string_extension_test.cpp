// The Java-style string hashes, file-name pieces and asset paths.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/string_extension.h"
#include "engine/device/paths.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_object.h"

namespace {

// The log store is one instance shared by the whole process, so it is emptied before each test;
// otherwise errors logged by an earlier test would be counted in the next.
class StringExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::LogStore::Instance().ClearRecent();
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& e : engine::LogStore::Instance().Recent())
      if (e.severity == engine::LogSeverity::Error) out.push_back(e.message);
    return out;
  }
};

// Expected values from java.lang.String.hashCode (and of the ASCII-lower-cased text).
struct HashCase {
  const char* text;
  std::int32_t hash;
  std::int32_t ignoreCase;
};
// The hash is h = h * 31 + unit over the UTF-16 units, in wrapping 32-bit arithmetic. For "abc"
// that is 97 * 961 + 98 * 31 + 99 = 96354.
const HashCase kHashes[] = {
    {"", 0, 0},
    {"hello", 99162322, 99162322},
    {"abc", 96354, 96354},
    {"ABC", 64578, 96354},
    {"UIFromPrefb/Canvas_Main", 989175826, -1763741614},
    {"uifromprefb/canvas_main", -1763741614, -1763741614},
    {"polygenelubricants", INT32_MIN, INT32_MIN},  // wraps to exactly -2^31
    {"你好", 652829, 652829},
    {"\xF0\x9F\x98\x80", 1772899, 1772899},             // U+1F600: two surrogates
    {"a\xF0\x9F\x98\x80" "b", 57849694, 57849694},
    {"\xF0\x9D\x84\x9E clef", 1424431552, 1424431552},  // U+1D11E
    {"Ünïcödé", 1055431381, 1055431381},                  // folding is ASCII only
};

TEST_F(StringExtensionTest, HashesMatchJavaOverUtf16CodeUnits) {
  for (const HashCase& c : kHashes) {
    EXPECT_EQ(StringExtension::JavaHashCode(c.text), c.hash) << c.text;
    EXPECT_EQ(StringExtension::JavaHashCodeIgnoreCase(c.text), c.ignoreCase) << c.text;
  }
  // The UTF-16 overload must agree with the UTF-8 row for the same text, where the emoji enters
  // the hash as two units.
  EXPECT_EQ(StringExtension::JavaHashCode(u"a\U0001F600b"), 57849694);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StringExtensionTest, LongTextsAreLoggedOnceAndStillHashed) {
  const std::string thirty = "123456789012345678901234567890";
  // 29 units is the longest length that stays silent. Both overloads run here before the log is
  // checked, so neither may report it.
  EXPECT_EQ(StringExtension::JavaHashCode(thirty.substr(0, 29)), StringExtension::JavaHashCode(u"12345678901234567890123456789"));
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(StringExtension::JavaHashCode(thirty), 1395802769);
  // Comparing the whole list proves that one call leaves exactly one error, with the text appended
  // to it.
  EXPECT_EQ(Errors(), std::vector<std::string>{"字符串长度超出范围:" + thirty});
  // Thirty code units, not bytes: ten Chinese characters are 30 bytes but 10 units.
  engine::LogStore::Instance().ClearRecent();
  StringExtension::JavaHashCode("一二三四五六七八九十");
  // The case-ignoring hash takes the same thirty units without logging, unlike JavaHashCode above.
  StringExtension::JavaHashCodeIgnoreCase(thirty);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StringExtensionTest, FileNamePieces) {
  struct Case {
    const char* path;
    const char* without;
    std::optional<std::string> ext;
    std::optional<std::string> upper;
  };
  // The split is at the last dot, so "a.b.Png" keeps "a.b". No dot gives nullopt, while a dot at
  // the very end gives an empty extension; callers can tell the two apart.
  const Case cases[] = {
      {"ui/main.prefab", "ui/main", "prefab", "PREFAB"},
      {"a.b.Png", "a.b", "Png", "PNG"},
      {"noext", "noext", std::nullopt, std::nullopt},
      {"trailing.", "trailing", "", ""},
      {"cover.jpé", "cover", "jpé", "JPÉ"},  // letters beyond ASCII too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringExtension::RemoveExtension(c.path), c.without) << c.path;
    EXPECT_EQ(StringExtension::GetFileExtension(c.path), c.ext) << c.path;
    EXPECT_EQ(StringExtension::GetFileExtensionUpper(c.path), c.upper) << c.path;
  }
}

TEST_F(StringExtensionTest, AssetPathsGoBothWaysThroughTheDataFolder) {
  // The data folder is static state, so it is reset at the end of the test. The checks between are
  // non-fatal, and a failed one still reaches the reset.
  engine::Paths::SetReadonlyPath("/opt/game/data");
  // The folder prefix is exchanged for "Assets" and the backslash becomes a forward slash.
  EXPECT_EQ(StringExtension::FullPathToAssetPath("/opt/game/data/UI\\Main.prefab"), "Assets/UI/Main.prefab");
  EXPECT_EQ(StringExtension::AssetPathToFullPath("Assets/UI/Main.prefab"), "/opt/game/data/UI/Main.prefab");
  // The "Assets" prefix is matched with its case, and a path without it gives nullopt instead of
  // an exception.
  EXPECT_EQ(StringExtension::AssetPathToFullPath("assets/UI/Main.prefab"), std::nullopt);
  // "/opt" is shorter than the data folder's own path, so there is nothing left to cut the prefix
  // from.
  EXPECT_THROW(StringExtension::FullPathToAssetPath("/opt"), std::out_of_range);
  engine::Paths::Reset();
}

TEST_F(StringExtensionTest, HierarchyNameRunsFromTheRoot) {
  EXPECT_EQ(StringExtension::GetHierarchyName(nullptr), "<null>");
  // Three levels show that the names are joined from the root down with dots, although the walk is
  // asked for at the lowest object.
  engine::SceneObject* root = engine::SceneObject::Create("UIRoot");
  engine::SceneObject* form = engine::SceneObject::Create("Canvas_Main", root);
  engine::SceneObject* button = engine::SceneObject::Create("Start", form);
  EXPECT_EQ(StringExtension::GetHierarchyName(button), "UIRoot.Canvas_Main.Start");
  EXPECT_EQ(StringExtension::GetHierarchyName(root), "UIRoot");
  // The destroy call names the root alone; form and button were created beneath it.
  engine::DestroyImmediate(root);
}

}  // namespace
