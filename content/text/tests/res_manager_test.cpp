/*
 * Checks the language-table look-up against a small table written to a temporary resource tree.
 * The fixture serialises the table, points the resource root at it and restores the root and the
 * shared language afterwards, since both outlive a test. Each case sets the language first and
 * then asks for a row, because the look-up reads that shared value at the time of the call. The
 * binder case goes through a component and one frame instead, and the last test leaves the fixture
 * out to read the shipped table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <unicode/ustring.h>

#include "content/content_types.h"
#include "content/table/xlsx_data.h"
#include "content/text/arabic_shaping.h"
#include "content/text/localization_text_by_id.h"
#include "content/text/res_manager.h"
#include "core/data/player_data_manger.h"
#include "engine/frame/tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// A canvas text as a form holds it: not yet given a text, in the default face.
engine::Text* MakeLabel(const char* name = "Label") {
  auto* text = engine::SceneObject::Create(name)->AddComponent<engine::Text>();
  // A marker text: a test that still finds "unset" afterwards knows that nothing wrote to the
  // element.
  text->SetText("unset");
  return text;
}
bool Bold(const engine::Text& t) { return t.fontStyle() == engine::FontStyle::Bold; }

std::u16string Utf16(const std::string& s) {
  // One unit per input byte is always enough, because UTF-8 never takes fewer bytes than UTF-16
  // takes units: a three-byte letter becomes one unit, a four-byte character two. The extra unit
  // leaves room for the terminator.
  std::u16string out(s.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, s.data(), static_cast<int32_t>(s.size()), &status);
  // Cuts off the spare zeros; with them left in, no comparison with a literal would match.
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// Every column of row 5 holds its own column's name, so the test sees which was read.
class ResManagerTest : public enginetest::EngineTest {
 protected:
  fs::path root, oldRoot;
  std::string oldLanguage;

  void SetUp() override {
    EngineTest::SetUp();
    oldRoot = engine::Resources::Root();
    oldLanguage = PlayerDataManger::language;
    // The process id keeps test processes running at the same time out of each other's directory.
    // The remove_all below clears what an earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("redblue_texts_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Data");
    pb::t_QuarnwellLanguage_List table;
    pb::t_QuarnwellLanguage* row = table.add_items();
    row->set_id(5);
    const google::protobuf::Descriptor* d = row->GetDescriptor();
    // Reflection fills the columns, so a string column added to the message gets its own text
    // without a change here. SetString needs string fields, which is why id is skipped.
    for (int i = 0; i < d->field_count(); ++i)
      if (d->field(i)->name() != "id") row->GetReflection()->SetString(row, d->field(i), d->field(i)->name() + " text");
    // Row 6 gives the shaping test its material: Arabic letters, Western digits, a line break and
    // a placeholder in one cell.
    pb::t_QuarnwellLanguage* arabic = table.add_items();
    arabic->set_id(6);
    arabic->set_english("English six");
    arabic->set_arabic("مرحبا 12\nسلام {0}");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the root is switched to it.
    std::ofstream(root / "Data" / "t_QuarnwellLanguage.bytes", std::ios::binary) << table.SerializeAsString();
    engine::Resources::SetRoot(root);
    content::RegisterContentTypes();
    PlayerDataManger::ResetInstance();
  }
  void TearDown() override {
    PlayerDataManger::ResetInstance();
    PlayerDataManger::language = oldLanguage;
    // The root goes back before the directory is deleted, so it never names a directory that is
    // gone.
    engine::Resources::SetRoot(oldRoot);
    fs::remove_all(root);
    EngineTest::TearDown();
  }
};

TEST_F(ResManagerTest, EachLanguagePicksItsColumnAndSwitchesFontWhereNeeded) {
  struct Case {
    std::string language, text;
    bool arial;
  };
  // The expected text names the column that was read. Language "Portuguese" therefore expects
  // "Portugunese text", the column's own spelling, while that spelling used as a language falls
  // through to English. "Arabic text" has no Arabic letters, so shaping leaves it as it is.
  const Case cases[] = {
      {"Chinese", "Chinese text", true},         {"English", "English text", false},
      {"Thailand", "Thailand text", true},       {"Hindi", "Hindi text", true},
      {"Indonasia", "Indonasia text", true},     {"Portuguese", "Portugunese text", true},
      {"Russian", "Russian text", true},         {"Chinese_tw", "Chinese_tw text", true},
      {"Malay", "Malay text", true},             {"Vietnamese", "Vietnamese text", true},
      {"Spanish", "Spanish text", false},        {"German", "German text", false},
      {"French", "French text", false},          {"Japanese", "Japanese text", true},
      {"Korean", "Korean text", false},          {"Arabic", "Arabic text", false},
      // Names are compared exactly: anything else reads English.
      {"Portugunese", "English text", false},    {"english", "English text", false},
      {"Klingon", "English text", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    PlayerDataManger::language = c.language;
    // A new label for each language: a font set by one case would stay on the element and spoil
    // the check of the next.
    engine::Text* element = MakeLabel();
    EXPECT_EQ(ResManager::GetTazmerelStringById(5, element, 1), c.text);
    EXPECT_EQ(element->font(), c.arial ? "Arial.ttf" : "");
    EXPECT_EQ(Bold(*element), c.arial);
    EXPECT_EQ(element->text(), "unset");  // the caller sets the text
    // An unknown name such as "Klingon" reads English but is not rewritten; only an empty language
    // is.
    EXPECT_EQ(PlayerDataManger::language, c.language);
  }
}

TEST_F(ResManagerTest, EmptyLanguageBecomesEnglishAndMissingRowsAreEmpty) {
  PlayerDataManger::language = "";
  EXPECT_EQ(ResManager::GetTazmerelStringById(5, nullptr, 0), "English text");
  EXPECT_EQ(PlayerDataManger::language, "English");

  // No row: "" and the font switch still happens; an element switched earlier stays so.
  PlayerDataManger::language = "Thailand";
  // The same element serves the Thailand and the Korean look-up, which shows that a language
  // without a switch does not undo an earlier one.
  engine::Text* element = MakeLabel();
  EXPECT_EQ(ResManager::GetTazmerelStringById(404, element, 0), "");
  EXPECT_EQ(element->font(), "Arial.ttf");
  PlayerDataManger::language = "Korean";
  element->SetFontStyle(engine::FontStyle::Italic);  // set by the form afterwards
  EXPECT_EQ(ResManager::GetTazmerelStringById(5, element, 0), "Korean text");
  EXPECT_EQ(element->font(), "Arial.ttf");
  EXPECT_EQ(element->fontStyle(), engine::FontStyle::Italic);  // Korean switches nothing back or again
  // Thailand switches fonts, so this covers the switch with no element to apply it to: the text
  // must still come back.
  PlayerDataManger::language = "Thailand";
  EXPECT_EQ(ResManager::GetTazmerelStringById(5, nullptr, 0), "Thailand text");
}

TEST_F(ResManagerTest, ArabicIsJoinedAndInVisualOrderLineByLine) {
  PlayerDataManger::language = "Arabic";
  std::u16string shaped = Utf16(ResManager::GetTazmerelStringById(6, nullptr, 0));
  // Line 1: meem initial, reh final, hah initial, beh medial, alef final; the digits stay
  // Western and in reading order on the left. Line 2: seen initial, lam-alef final
  // ligature, meem isolated, with the placeholder intact (brackets mirrored back).
  std::u16string expected = u"12 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3\n{0} \uFEE1\uFEFC\uFEB3";
  EXPECT_EQ(shaped, expected);
  EXPECT_EQ(content::ShapeArabicForDisplay(""), "");
  EXPECT_EQ(content::ShapeArabicForDisplay("abc"), "abc");
  // A lone 0xFF byte is not valid UTF-8; it must come back as the replacement character and not
  // vanish.
  EXPECT_EQ(Utf16(content::ShapeArabicForDisplay("\xFF")), u"\uFFFD");
}

TEST_F(ResManagerTest, LocalizationTextByIdSetsItsElementOnStart) {
  PlayerDataManger::language = "Chinese";
  struct Case {
    int id;
    std::string text;
    std::string font;
  };
  // Ids 0 and -1 must leave the element alone, not merely find no row: a look-up without a row
  // would still have given the label the Arial font under Chinese, so the empty font shows that
  // none was made for it.
  const Case cases[] = {{5, "Chinese text", "Arial.ttf"}, {0, "unset", ""}, {-1, "unset", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    engine::Text* text = MakeLabel();
    auto* binder = text->sceneObject()->AddComponent<LocalizationTextById>();
    // Set before the first frame, because the binder reads its id when it starts.
    binder->ID = c.id;
    Frames(1);
    EXPECT_EQ(text->text(), c.text);
    EXPECT_EQ(text->font(), c.font);
  }
  // Without a text element, an error naming the object.
  engine::SceneObject* bare = engine::SceneObject::Create("Bare");
  bare->AddComponent<LocalizationTextById>()->ID = 5;
  Frames(1);
  EXPECT_TRUE(ErrorContains("Bare"));
}

TEST(ShippedLanguageTableTest, EveryScreenTextExistsInEveryLanguage) {
  // No fixture runs here, so the test itself keeps the log off stderr.
  engine::LogStore::Instance().SetEchoToStderr(false);
  XlsxData data;  // the built-in resources of the repository
  struct Text {
    int id;
    bool format;  // takes one {0}
  };
  // The flag says whether the text is a format: rows 5, 15 and 17 take one argument, rows 1 and 9
  // none.
  for (Text t : {Text{1, false}, Text{5, true}, Text{9, false}, Text{15, true}, Text{17, true}}) {
    SCOPED_TRACE(t.id);
    const pb::t_QuarnwellLanguage* row = data.GetTazmerelTableById(t.id);
    ASSERT_NE(row, nullptr);
    const google::protobuf::Descriptor* d = row->GetDescriptor();
    // Walks the fields by index from Chinese to Arabic, so the language columns must stay together
    // in the message, with these two at the ends. A column added between them is checked without a
    // change here.
    for (int i = d->FindFieldByName("Chinese")->index(); i <= d->FindFieldByName("Arabic")->index(); ++i) {
      const std::string& cell = row->GetReflection()->GetString(*row, d->field(i));
      SCOPED_TRACE(d->field(i)->name());
      EXPECT_FALSE(cell.empty());
      // Tested both ways: a translation that lost its {0} fails, and so does a plain text that
      // gained one.
      EXPECT_EQ(cell.find("{0}") != std::string::npos, t.format) << cell;
      EXPECT_EQ(cell.find("{1}"), std::string::npos);
    }
  }
}

}  // namespace
