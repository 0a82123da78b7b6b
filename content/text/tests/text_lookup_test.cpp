// Texts by key, the language-specific image by key, and built-in text resources.

#include <gtest/gtest.h>

#include "content/atlas/ab_atlas.h"
#include "content/res/tests/res_fixture.h"
#include "content/text/localization_image_by_key.h"
#include "content/text/res_manager.h"
#include "content/text/text_manager.h"
#include "core/data/player_data_manger.h"
#include "engine/render/image_file.h"
#include "engine/ui/image.h"

namespace {

using restest::AnyStartsWith;

// The singleton is made and destroyed around each test, so a map installed by one cannot answer in
// another. texts() dereferences the instance unchecked and may be used only between SetUp and
// TearDown.
class TextManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { CTextManager::CreateInstance(); }
  void TearDown() override { CTextManager::DestroyInstance(); }
  CTextManager& texts() { return *CTextManager::Instance(); }
};

TEST_F(TextManagerTest, WithoutAMapEveryKeyIsItsOwnText) {
  EXPECT_FALSE(texts().IsTextLoaded());
  EXPECT_EQ(texts().GetText("Time_Today"), "Time_Today");
  EXPECT_EQ(texts().GetText(""), "");
  EXPECT_EQ(texts().GetCombineText("a", "b"), "ab");
  EXPECT_EQ(texts().GetCombineText("a", "b", "c", "d"), "abcd");
  // With no map the key falls back to itself before formatting, so the arguments go into the key:
  // {0} becomes 3 and {1} becomes 5.
  EXPECT_EQ(texts().GetText("Left {0} of {1}", {"3", "5"}), "Left 3 of 5") << "the key is the format";
}

TEST_F(TextManagerTest, ALoadedMapAnswersByKeyAndFallsBackToTheKey) {
  // Two entries are there for their edge cases: Blank exists but is empty, and Broken asks for a
  // third argument where the test passes one.
  texts().SetTextMap({{"Time_Today", "今天"}, {"Blank", ""}, {"Coins", "{0} coins"}, {"Broken", "{2}"}});
  ASSERT_TRUE(texts().IsTextLoaded());
  struct Case {
    const char* key;
    const char* text;
  };
  // "time_today" shows that case counts, and Blank that an empty entry is treated like a missing
  // one.
  for (const Case& c : {Case{"Time_Today", "今天"}, Case{"time_today", "time_today"}, Case{"Blank", "Blank"},
                        Case{"Missing", "Missing"}, Case{"", ""}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(texts().GetText(c.key), c.text);
  }
  // Each part falls back on its own: the first is found, the other two give their keys.
  EXPECT_EQ(texts().GetCombineText("Time_Today", "Missing", "Blank"), "今天MissingBlank");
  EXPECT_EQ(texts().GetText("Coins", {"12"}), "12 coins");
  EXPECT_EQ(texts().GetText("Broken", {"x"}), "{2}") << "a format the arguments do not cover stays as it is";
}

// Builds a one-atlas resource tree with a sprite for English and one for Chinese, of different
// widths so that a mix-up shows in the size as well as in the name.
class LanguageImageTest : public restest::ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    oldLanguage = PlayerDataManger::language;
    // A 6 x 2 sheet: the English title is the left 4 x 2, the Chinese one the right 2 x 2.
    engine::FrameCapture sheet{6, 2, std::vector<std::uint8_t>(6 * 2 * 4, 255)};
    std::filesystem::create_directories(root_ / "resources/Atlas");
    ASSERT_TRUE(engine::SavePng(sheet, (root_ / "resources/Atlas/LanguageSheet.png").string()));
    // Each rect is x, y, width, height in sheet pixels: [4, 0, 2, 2] starts where the English
    // title's four columns end and fills the sheet's last two.
    AddResource("Atlas/Language.json", R"({"name": "Language", "components": [{"type": "AbAtlas",
      "texture": "Atlas/LanguageSheet",
      "spriteSheet": [{"name": "title_English", "rect": [0, 0, 4, 2], "pixelsPerUnit": 1},
                      {"name": "title_Chinese", "rect": [4, 0, 2, 2], "pixelsPerUnit": 1}]}]})");
  }
  void TearDown() override {
    PlayerDataManger::language = oldLanguage;
    ResFixture::TearDown();
  }
  engine::Image* Start(const std::string& key) {
    engine::SceneObject* o = engine::SceneObject::Create("Title");
    // Neither sprite is 50 x 50, so a size still at this value shows that the component did not
    // resize the image.
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({50, 50});
    auto* image = o->AddComponent<engine::Image>();
    // The key is set before the frame runs, since the component acts on it when it starts.
    o->AddComponent<LocalizationImageByKey>()->KeyName = key;
    Frames(1);
    return image;
  }
  std::string oldLanguage;
};

TEST_F(LanguageImageTest, TheSpriteOfTheKeyAndLanguageIsShownAtItsNativeSize) {
  struct Case {
    const char* language;
    const char* written;
    const char* sprite;
    engine::Vector2 size;
  };
  // The first case starts with an empty language, which must be written back as English before the
  // sprite name is put together; the second must stay as set.
  for (const Case& c : {Case{"", "English", "title_English", {4, 2}}, Case{"Chinese", "Chinese", "title_Chinese", {2, 2}}}) {
    SCOPED_TRACE(c.language);
    PlayerDataManger::language = c.language;
    engine::Image* image = Start("title");
    EXPECT_EQ(PlayerDataManger::language, c.written);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name(), c.sprite);
    // The native size is in units, pixels divided by pixelsPerUnit; multiplying it back gives the
    // sprite's pixels, 4 x 2 or 2 x 2, whatever the image's scale is.
    const engine::Vector2 size = image->rectTransform()->sizeDelta() * image->pixelsPerUnit();
    EXPECT_NEAR(size.x, c.size.x, 1e-3);
    EXPECT_NEAR(size.y, c.size.y, 1e-3);
  }
}

TEST_F(LanguageImageTest, AMissingSpriteOrAtlasIsLoggedAndTheImageKeepsWhatItHad) {
  // The atlas exists but holds no Korean title, so this part covers a missing sprite; the next
  // removes the atlas itself.
  PlayerDataManger::language = "Korean";
  engine::Image* image = Start("title");
  EXPECT_EQ(image->sprite(), nullptr);
  EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vector2{50, 50}));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "==图集中没有这个图片 = title_Korean"));

  // Deleting the file is not enough: the index still lists it and the template cache may still
  // hold it, so both are renewed before the next start.
  std::filesystem::remove(root_ / "resources/Atlas/Language.json");
  engine::Resources::RebuildIndex();
  engine::Template::ClearCache();
  PlayerDataManger::language = "English";
  // Cleared so that the error found below comes from the missing atlas and not from the Korean
  // case.
  log_.Clear();
  EXPECT_EQ(Start("title")->sprite(), nullptr);
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "==图集中没有这个图片 = title_English"));

  // Without this the errors of the previous start would still be in the log and the check for an
  // empty one would fail.
  log_.Clear();
  Start("");
  EXPECT_TRUE(log_.Errors().empty()) << "an empty key does nothing";
}

TEST_F(LanguageImageTest, LoadTextReadsABuiltInTextResource) {
  AddResource("Text/Notes.txt", "第一行\nsecond");
  // The path leaves out the extension the file was written with; the bytes come back unchanged,
  // line break included.
  auto text = ResManager::LoadText("Text/Notes");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->bytes, "第一行\nsecond");
  EXPECT_EQ(ResManager::LoadText("Text/Missing"), nullptr);
}

}  // namespace
