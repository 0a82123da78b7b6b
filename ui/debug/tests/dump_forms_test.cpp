// The resource and bundle dump forms from their shipped templates, opened from the test
// panel: listings by kind under a name filter, the totals line, the shader listing's
// order with tied sizes, and the bundle listing.

#include <gtest/gtest.h>

#include "content/bundle/bundle_packer.h"
#include "engine/resources/loaded_objects.h"
#include "ui/debug/tests/debug_panels_fixture.h"
#include "ui/debug/ui_dump_ab.h"
#include "ui/debug/ui_dump_res.h"
#include "ui/form/ui_form_names.h"

namespace {

using debugtest::DebugPanelsTest;
using engine::LoadedKind;
using engine::LoadedObjectRecord;
using UGUI::UIDumpAB;
using UGUI::UIDumpForm;
using UGUI::UIDumpRes;

// Sizes built from this do not fit a signed 32-bit integer from 2 GiB up, and 4 GiB does not fit
// an unsigned one, so the tests below notice any narrowing of a size.
constexpr std::uint64_t kGiB = 1ull << 30;
// Window points of the test panel's buttons and the dump forms' search button.
constexpr float kDumpResButton[] = {667, 385};
// The panel stacks its action buttons 100 units apart starting at y 285, so the fourth action, the
// bundle dump, sits at 285 + 3 * 100 = 585.
constexpr float kDumpAbButton[] = {667, 585};
constexpr float kSearchButton[] = {1067, 130};

// Adds the shipped bundles to the panel fixture, because the dump forms are not among the
// templates the base class registers as plain resources. The static helpers read what a form
// shows, so the tests can compare it with plain strings.
class DumpFormsTest : public DebugPanelsTest {
 protected:
  void SetUp() override {
    DebugPanelsTest::SetUp();
    PackAndInstall(bundlepack::ReadSourceFolder(std::string(REDBLUE_SOURCE_DIR) + "/assets/bundles"));
  }
  // Opens a dump form with a click on the test panel's button.
  template <class Form>
  Form* OpenFromPanel(const float* button, const char* path) {
    // Goes through the real button rather than opening the dump form directly, so the panel's
    // wiring is tested too. The frame before the click lets the panel be laid out, since the click
    // is aimed at a fixed window point. A null result means that a form did not open or lacks the
    // component, so callers assert on it before use.
    if (!ui().OpenForm(UGUI::UIFormName::Canvas_Test, true, false, false)) return nullptr;
    Frame();
    Click(button[0], button[1]);
    UGUI::CUIForm* form = ui().GetForm(path);
    return form ? form->sceneObject()->GetComponent<Form>() : nullptr;
  }
  static std::vector<std::string> Titles(const UIDumpForm& form) {
    std::vector<std::string> out;
    for (const auto& row : form.Rows()) out.push_back(row.strTitle);
    return out;
  }
  // The totals line is written into the filter field's placeholder, as "count$size" behind a
  // label.
  static std::string Totals(const UIDumpForm& form) { return form.inFilterRegex->placeholder()->text(); }
  // The texts of the shown shader entries, in sibling order.
  static std::vector<std::string> EntryTexts(const UIDumpForm& form) {
    std::vector<std::string> out;
    // Entry buttons are siblings of their template, which stays inactive. Skipping inactive
    // children therefore leaves out the template, along with entries that are not in use.
    for (const auto* child : form.prefabButton->transform().parent()->children())
      if (child->sceneObject()->activeSelf())
        out.push_back(child->sceneObject()->GetComponentInChildren<engine::Text>()->text());
    return out;
  }
};

TEST_F(DumpFormsTest, TheResourceDumpListsOneKindUnderTheFilterInLoadOrderWithTotals) {
  // Constructing a record is all it takes for the dump to find it, and the array order is the load
  // order the listing must keep. The last name contains "dumptest/" but does not start with it, so
  // the "^" in the filters has to exclude it.
  const LoadedObjectRecord objects[] = {
      LoadedObjectRecord(LoadedKind::Texture, "dumptest/tex_a", 100),
      LoadedObjectRecord(LoadedKind::Audio, "dumptest/snd", 7),
      LoadedObjectRecord(LoadedKind::Texture, "dumptest/tex_b", 3 * kGiB),
      LoadedObjectRecord(LoadedKind::Texture, "other/dumptest/tex_c", 5),
  };
  // Starts from the orientation the dump form does not use, so that both the switch on opening and
  // the return on closing can be seen.
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  UIDumpRes* dump = OpenFromPanel<UIDumpRes>(kDumpResButton, UGUI::CUIID::Canvas_Dump_Res);
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::LandscapeLeft);
  ASSERT_EQ(dump->searchType->options().size(), 12u);
  EXPECT_EQ(dump->searchType->options().front(), "eObject");
  EXPECT_EQ(dump->searchType->options().back(), "eMaterial");

  struct Case {
    enResType kind;
    const char* filter;
    std::vector<std::string> titles;
    const char* totals;
  };
  const Case cases[] = {
      {enResType::eTexture2D, "^dumptest/", {"dumptest/tex_a", "dumptest/tex_b"}, "总数:2$3.00GB"},
      {enResType::eAudio, "^dumptest/", {"dumptest/snd"}, "总数:1$7.00B"},
      {enResType::eObject, "^dumptest/", {"dumptest/tex_a", "dumptest/snd", "dumptest/tex_b"}, "总数:3$3.00GB"},
      {enResType::eTexture2D, "^dumptest/nothing$", {}, "总数:0$0.00B"},
      {enResType::eTexture2D, "([", {}, "总数:0$0.00B"},  // no valid expression: nothing listed
  };
  // The cases share one open form, so each search must also replace the rows of the one before:
  // the fourth expects none right after the third listed three. Totals sum the listed sizes, so
  // 100 bytes + 3 GiB reads "3.00GB" with a count of 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ResTypeName(c.kind)) + " " + c.filter);
    // The dropdown begins with eObject at index 0 and has no entry for the enum's zero value,
    // hence the kind minus one.
    dump->searchType->SetValue(static_cast<int>(c.kind) - 1);
    dump->inFilterRegex->SetText(c.filter);
    Click(kSearchButton[0], kSearchButton[1]);
    EXPECT_EQ(Titles(*dump), c.titles);
    EXPECT_EQ(Totals(*dump), c.totals);
    ASSERT_EQ(dump->data.size(), c.titles.size());
  }

  // An empty filter lists every loaded object of the kind; the table shows them as
  // "index.name size,flags".
  dump->searchType->SetValue(static_cast<int>(enResType::eTexture2D) - 1);
  dump->inFilterRegex->SetText("");
  Click(kSearchButton[0], kSearchButton[1]);
  const auto all = Titles(*dump);
  // Textures from elsewhere may be loaded as well, so the test looks for one known name instead of
  // comparing the whole list.
  EXPECT_NE(std::find(all.begin(), all.end(), "other/dumptest/tex_c"), all.end());
  const auto cells = dump->uiSearchResultTableView->GetItems();
  ASSERT_FALSE(cells.empty());
  const std::string first = cells.front()->trans->sceneObject()->Find("Text")->GetComponent<engine::Text>()->text();
  EXPECT_EQ(first, "0." + all.front() + " " + dump->data.front().strResPath);
  // The row's second string holds the size and the flags, and everything from its first comma on
  // must be the flags part.
  EXPECT_EQ(dump->data.front().strResPath.substr(dump->data.front().strResPath.find(',')), ",None");

  ui().CloseForm(UGUI::CUIID::Canvas_Dump_Res);
  Frame();
  Frame();
  EXPECT_EQ(ui().GetForm(UGUI::CUIID::Canvas_Dump_Res), nullptr);
  EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::Portrait) << "the orientation comes back";
}

// The expected order is s2 with 3 GiB, then s1, s3 and s4 with 10 bytes each in load order, then
// s5 with 1 byte. The total of 3 GiB + 31 bytes still reads "3.00GB".
TEST_F(DumpFormsTest, ShadersAreListedLargestFirstAndTiedSizesAreAllKeptInOrder) {
  const LoadedObjectRecord shaders[] = {
      LoadedObjectRecord(LoadedKind::Shader, "dumptest/s1", 10),
      LoadedObjectRecord(LoadedKind::Shader, "dumptest/s2", 3 * kGiB),  // past a 32-bit key
      LoadedObjectRecord(LoadedKind::Shader, "dumptest/s3", 10),
      LoadedObjectRecord(LoadedKind::Shader, "dumptest/s4", 10),
      LoadedObjectRecord(LoadedKind::Shader, "dumptest/s5", 1),
  };
  UIDumpRes* dump = OpenFromPanel<UIDumpRes>(kDumpResButton, UGUI::CUIID::Canvas_Dump_Res);
  ASSERT_NE(dump, nullptr);
  dump->inFilterRegex->SetText("^dumptest/");
  for (int run = 0; run < 2; ++run) {  // a second run reuses the entry buttons
    dump->DumpShader();
    const auto texts = EntryTexts(*dump);
    ASSERT_EQ(texts.size(), 5u);
    const char* order[] = {"s2", "s1", "s3", "s4", "s5"};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(texts[i].rfind(std::string("[<color=green>dumptest/") + order[i] + "</color>]", 0), 0u) << texts[i];
    EXPECT_EQ(texts[0], "[<color=green>dumptest/s2</color>]3.00GB\nisSupported:True renderQueue:2000");
    EXPECT_EQ(Totals(*dump), "总数:5$3.00GB");
    // The count must be 6 after the second run too. Entries created anew on each run would make it
    // 11.
    EXPECT_EQ(dump->prefabButton->transform().parent()->children().size(), 6u) << "the template and five entries";
  }
}

TEST(DumpSizeOrder, IsAStrictWeakOrderingThatKeepsEveryTie) {
  const UIDumpForm::SizeCmp cmp;
  EXPECT_FALSE(cmp(5, 5)) << "irreflexive";
  EXPECT_TRUE(cmp(6, 5));
  EXPECT_FALSE(cmp(5, 6));
  EXPECT_TRUE(cmp(3 * kGiB, kGiB)) << "no 32-bit wrap";
  std::vector<std::pair<std::uint64_t, int>> items;
  // Sizes cycle through 0, 2 GiB and 4 GiB. Cut to 32 bits, 4 GiB would become 0 and tie with the
  // smallest. The second member is the insertion index, so within one size it must keep rising
  // after the sort.
  for (int i = 0; i < 200; ++i) items.emplace_back(static_cast<std::uint64_t>(i % 3) * kGiB * 2, i);
  UIDumpForm::SortLargestFirst(items);
  ASSERT_EQ(items.size(), 200u);
  for (std::size_t i = 1; i < items.size(); ++i) {
    ASSERT_GE(items[i - 1].first, items[i].first);
    if (items[i - 1].first == items[i].first) {
      ASSERT_LT(items[i - 1].second, items[i].second) << "ties keep their order";
    }
  }
}

TEST_F(DumpFormsTest, TheBundleDumpListsTheLoadedBundlesAndArmsTheShaderListingOnRequest) {
  // The developer forms' bundle is loaded once the test panel came from it.
  ASSERT_TRUE(ABSystem::ui().bundle.LoadImme(AbTag::Debug, enResType::ePrefab, UGUI::CUIID::Canvas_Test));
  UIDumpAB* dump = OpenFromPanel<UIDumpAB>(kDumpAbButton, UGUI::CUIID::Canvas_Dump_AB);
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ(dump->searchType->options().size(), 12u);
  Click(kSearchButton[0], kSearchButton[1]);
  EXPECT_EQ(Titles(*dump), std::vector<std::string>{"assets/gamecore/bundle/debug.ab"});
  // Only the count is fixed here, because the archive's size depends on what was packed.
  EXPECT_EQ(Totals(*dump).rfind("总数:1$", 0), 0u) << Totals(*dump);
  EXPECT_NE(Totals(*dump), "总数:1$0.00B") << "the archive's size";
  Frame();
  const auto cells = dump->uiSearchResultTableView->GetItems();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->trans->sceneObject()->Find("Text")->GetComponent<engine::Text>()->text(),
            "assets/gamecore/bundle/debug.ab");

  LoadedObjectRecord shader(LoadedKind::Shader, "dumptest/only", 4);
  dump->inFilterRegex->SetText("^dumptest/");
  // On this form DumpShader only sets up the next search, unlike on the resource dump, where it
  // lists at once. The click on the search button then runs the shader listing in place of the
  // bundle listing, under the same name filter.
  dump->DumpShader();
  EXPECT_TRUE(EntryTexts(*dump).empty()) << "armed, not run";
  Click(kSearchButton[0], kSearchButton[1]);
  EXPECT_EQ(EntryTexts(*dump).size(), 1u);
  EXPECT_EQ(Totals(*dump), "总数:1$4.00B");
}

}  // namespace
