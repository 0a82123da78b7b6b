// Sprite atlases: reading an atlas template, serving its sprites by name, their geometry
// and texture coordinates, and the registries of the UI facades and the atlas manager.

#include "content/atlas/tests/atlas_fixture.h"
#include "engine/ui/image.h"

namespace atlastest {
namespace {

using restest::AnyStartsWith;
using restest::CountStartsWith;

// Follows one template from its rows to finished sprites, covering explicit values, defaults and
// both kinds of hole.
TEST_F(AtlasFixture, AnAtlasServesItsSpritesWithTheirGeometryOverTheSheet) {
  AddBuiltinAtlas("Icons");
  auto ok = ui().GetAtlasSprite("Icons/ok.png");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->name(), "ok.png");
  EXPECT_EQ(ok->rect().x, 0);
  EXPECT_EQ(ok->rect().width, 2) << "the first row of a name wins";
  EXPECT_EQ(ok->pivot().y, 0.25f);
  // The border is listed as left, bottom, right, top, so [1, 0, 1, 2] puts 1 in z and 2 in w.
  EXPECT_EQ(ok->border().z, 1);
  EXPECT_EQ(ok->border().w, 2);
  EXPECT_EQ(ok->pixelsPerUnit(), 50);
  auto cancel = ui().GetAtlasSprite("Icons/cancel.png");
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->pivot().x, 0.5f) << "defaults for what a row leaves out";
  EXPECT_EQ(cancel->pixelsPerUnit(), 100);
  EXPECT_EQ(cancel->texture(), ok->texture()) << "one sheet under all sprites";
  const engine::RectF& r = cancel->rect();
  // The rect of cancel.png starts at column 2, the first green one, which shows that it addresses
  // the right part of the shared sheet.
  EXPECT_EQ(cancel->texture()->PixelRgba(static_cast<int>(r.x), static_cast<int>(r.y)), kGreen);
  // A row that does not fit and a null row are holes, reported once when the map is made.
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "atlas Icons: sprite \"huge.png\""));
  // Two holes give two lines: the huge.png row, 9 pixels wide on a sheet of 8, and the null row.
  EXPECT_EQ(CountStartsWith(log_.Errors(), "图集里有sprite丢失，请更新：Icons"), 2);
  EXPECT_FALSE(ui().GetAtlasSprite("Icons/huge.png"));
  // Still 2 after another look-up, since the name index is built only once per atlas.
  EXPECT_EQ(CountStartsWith(log_.Errors(), "图集里有sprite丢失，请更新：Icons"), 2);
}

// Each kind of miss gives null, and the log tells a missing sprite from a missing atlas.
TEST_F(AtlasFixture, MissingSpritesAtlasesAndNames) {
  AddBuiltinAtlas("Icons");
  EXPECT_FALSE(ui().GetAtlasSprite("Icons/nope.png"));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "找不到图片:nope.png,图集:Icons"));
  EXPECT_FALSE(ui().GetAtlasSprite("Icons")) << "no sprite name";
  // A missing atlas is tried again on every call.
  EXPECT_FALSE(ui().GetAtlasSprite("Gone/ok.png"));
  EXPECT_FALSE(ui().GetAtlasSprite("Gone/ok.png"));
  EXPECT_EQ(CountStartsWith(log_.Errors(), "加载图集失败:Gone"), 2);
  // A failed load leaves no entry behind, which is why the second call above tried again.
  EXPECT_FALSE(ui().m_atlasDict.count("Gone"));
  // The two-name look-up never loads.
  struct Case {
    const char* atlas;
    const char* error;
  } cases[] = {{"Other", "图集未加载:Other"}, {"Null", "加载图集失败:Null"}};
  // A null entry stands for an atlas whose load failed, and its message differs from that of a
  // name never entered.
  ui().m_atlasDict["Null"] = nullptr;
  for (const Case& c : cases) {
    EXPECT_FALSE(ui().GetAtlasSprite(c.atlas, "ok.png"));
    EXPECT_TRUE(AnyStartsWith(log_.Errors(), c.error)) << c.atlas;
  }
  // Succeeds without loading because the first look-up in this test already registered Icons.
  EXPECT_TRUE(ui().GetAtlasSprite("Icons", "ok.png"));
}

// A root without the component is a valid template that gives no atlas, while a malformed table is
// refused when the template is parsed.
TEST_F(AtlasFixture, ATemplateWithoutAtlasOrWithABrokenTableGivesNoAtlas) {
  AddBuiltinAtlas("Plain", R"({"name": "Plain"})");
  EXPECT_FALSE(ui().GetAtlasSprite("Plain/ok.png"));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "加载图集失败:Plain"));
  struct Case {
    const char* table;
    const char* reason;
  } cases[] = {
      {R"([{"rect": [0, 0, 1, 1]}])", "needs a text \"name\""},
      {R"([{"name": "a"}])", "has no \"rect\""},
      {R"([{"name": "a", "rect": [0, 0, 1]}])", "rect: expected 4 numbers"},
      {R"([{"name": "a", "rect": [0, 0, 1, 1], "size": 2}])", "unknown key \"size\""},
      {R"([7])", "expected a sprite row"},
  };
  // The atlas entry has no texture, as the rows are checked before any sprite is built. Each case
  // breaks one rule, and the reason must contain the matching text.
  for (const Case& c : cases) {
    const std::string json = std::string(R"({"name": "Bad", "components": [{"type": "AbAtlas", "spriteSheet": )") +
                             c.table + "}]}";
    try {
      engine::Template::Parse(json, "Bad.json");
      ADD_FAILURE() << "accepted " << c.table;
    } catch (const engine::TemplateError& e) {
      EXPECT_EQ(e.file(), "Bad.json");
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
    }
  }
}

// Checks the integer fields against values that rounding would change, and the corners against a
// rect touching the sheet's top edge.
TEST_F(AtlasFixture, UVDetailTruncatesSizesAndPivotsAndBoundsTheCoordinates) {
  auto sheet = engine::Sprite::Load("UI/AtlasSheets/Icons");
  ASSERT_TRUE(sheet);
  const engine::RectF thin{2, 0, 0.75f, 2};
  // The pivot is a fraction of the width, so dividing by 0.75 puts it at 0.9999 pixels. In
  // thousandths that is 999.9, which must become 999 and not 1000.
  auto sprite = engine::Sprite::Create(sheet->texture(), &thin, {0.9999f / 0.75f, 0.5f});
  sprite->SetName("thin");
  UVDetail d = UVDetail::Create(sprite);
  EXPECT_EQ(d.Name, "thin");
  EXPECT_EQ(d.width, 750);
  EXPECT_EQ(d.height, 2000);
  EXPECT_EQ(d.x, 999);
  EXPECT_EQ(d.y, 1000);
  EXPECT_FALSE(d.rotate);
  // Texture coordinates from the bottom-left; the rect is the top half of the sheet.
  EXPECT_FLOAT_EQ(d.uvBL.x, 0.25f);
  // The rect covers rows 0 and 1 of 4, so its lower edge lies at 1 - 2/4 = 0.5.
  EXPECT_FLOAT_EQ(d.uvBL.y, 0.5f);
  EXPECT_FLOAT_EQ(d.uvTR.x, 2.75f / 8);
  EXPECT_FLOAT_EQ(d.uvTR.y, 1.0f);
  EXPECT_EQ(d.uvTL.x, d.uvBL.x);
  EXPECT_EQ(d.uvBR.y, d.uvBL.y);
  EXPECT_TRUE(UVDetail::Create(nullptr).Name.empty());
}

// The second call names an atlas that does not exist, so the image must still show cancel.png from
// the first.
TEST_F(AtlasFixture, SetAtlasSpriteLoadsOnceAndLeavesTheImageForAMissingAtlas) {
  AddBuiltinAtlas("Icons");
  engine::SceneObject* o = engine::SceneObject::Create("Img");
  auto* image = o->AddComponent<engine::Image>();
  ui().SetAtlasSprite(image, "Icons", "cancel.png");
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->name(), "cancel.png");
  EXPECT_TRUE(ui().m_atlasDict.at("Icons"));
  ui().SetAtlasSprite(image, "Gone", "ok.png");
  EXPECT_EQ(image->sprite()->name(), "cancel.png");
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "加载图集失败:Gone"));
}

// Packs one prefab with an atlas and one without, to show that preloading enters both under their
// names.
TEST_F(AtlasFixture, ThePreloadRegistersItsAtlasesForLaterLookUps) {
  PackAndInstall({{"assets/bundle/atlas.ab",
                   {{"assets/bundle/atlas/loadsprite.prefab", kIconsAtlas},
                    {"assets/bundle/tujiprefeb/datu.prefab", R"({"name": "datu"})"}},
                   {}}});
  ui().PreLoad();
  EXPECT_EQ(ui().m_atlasDict.count("LoadSprite"), 0u) << "not before the load is done";
  // Runs frames until both entries exist, but 20 at most, so a load that never finishes fails the
  // test instead of hanging it.
  for (int i = 0; i < 20 && !(ui().m_atlasDict.count("LoadSprite") && ui().m_atlasDict.count("datu")); ++i) Frames(1);
  ASSERT_TRUE(ui().m_atlasDict.count("LoadSprite"));
  EXPECT_TRUE(ui().m_atlasDict.at("LoadSprite"));
  ASSERT_TRUE(ui().m_atlasDict.count("datu"));
  EXPECT_FALSE(ui().m_atlasDict.at("datu")) << "a template without atlas registers null";
  // Found in the registry: no built-in "UI/Atlas/LoadSprite" exists to load.
  auto ok = ui().GetAtlasSprite("LoadSprite/ok.png");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->rect().width, 2);
  EXPECT_FALSE(AnyStartsWith(log_.Errors(), "加载图集失败:"));
}

// Callers of the two-name GetUIAtlas leave out the extension: "ok" finds the row ok.png, and
// "ok.png" looks for ok.png.png, which no row has.
TEST_F(AtlasFixture, ResourceManagerAtlasesAppendThePngExtension) {
  PackAndInstall({{"assets/bundle/tuji.ab", {{"assets/bundle/tujiprefeb/icons.prefab", kIconsAtlas}}, {}}});
  ResourceManager* rm = ResourceManager::Instance();
  auto ok = rm->GetUIAtlas("Icons", "ok");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->name(), "ok.png");
  EXPECT_TRUE(ResourceManager::spriteDates.at("Icons"));
  EXPECT_FALSE(rm->GetUIAtlas("Icons", "ok.png")) << "ok.png.png";
  EXPECT_FALSE(rm->GetUIAtlas("Gone", "ok"));
  AddBuiltinAtlas("Icons");
  // The one-string GetUISprite takes the sprite's full name, extension included.
  EXPECT_TRUE(rm->GetUISprite("Icons/cancel.png"));
}

// Adds the atlas manager and a bundle with two prefabs, icons holding an atlas and plain holding
// none.
class AtlasMgrTest : public AtlasFixture {
 protected:
  void SetUp() override {
    AtlasFixture::SetUp();
    AbAtlasMgr::CreateInstance();
    mgr = AbAtlasMgr::Instance();
    PackAndInstall({{"assets/bundle/atlas.ab",
                     {{"assets/bundle/atlas/icons.prefab", kIconsAtlas},
                      {"assets/bundle/atlas/plain.prefab", R"({"name": "Plain"})"}},
                     {}}});
  }
  void TearDown() override {
    // The manager goes before the fixture beneath it, the reverse of the order in SetUp.
    AbAtlasMgr::DestroyInstance();
    AtlasFixture::TearDown();
  }
  AbAtlasMgr* mgr = nullptr;
};

// Two loads compete for the id Main and a third uses Shop; all three callbacks must run whether or
// not their atlas is kept.
TEST_F(AtlasMgrTest, LoadAtlasKeepsTheFirstAtlasOfAnIdAndCallsEveryCallback) {
  std::vector<std::shared_ptr<AbAtlas>> got;
  auto keep = [&](std::shared_ptr<AbAtlas> a) { got.push_back(std::move(a)); };
  mgr->LoadAtlas(enAtlas::Main, "assets/bundle/atlas/icons.prefab", keep);
  mgr->LoadAtlas(enAtlas::Main, "assets/bundle/atlas/plain.prefab", keep);
  mgr->LoadAtlas(enAtlas::Shop, "assets/bundle/atlas/plain.prefab", keep);
  EXPECT_TRUE(got.empty()) << "asynchronous";
  for (int i = 0; i < 20 && got.size() < 3; ++i) Frames(1);
  ASSERT_EQ(got.size(), 3u);
  // Plain gives null, so this finds the icons atlas whether its callback came first or second.
  std::shared_ptr<AbAtlas> icons = got[0] ? got[0] : got[1];
  ASSERT_TRUE(icons);
  EXPECT_EQ(mgr->m_atlasLoadedMap.at(enAtlas::Main), icons);
  EXPECT_FALSE(mgr->m_atlasLoadedMap.at(enAtlas::Shop)) << "a template without atlas enters null";
  // Get must return the kept object itself, which shows that no second atlas was made for the id.
  EXPECT_EQ(mgr->Get(enAtlas::Main), icons);
  // Held by the tag "Atlas": a sweep keeps the template.
  Sweep();
  EXPECT_TRUE(work().assetCache.count("ePrefab_assets/bundle/atlas/icons.prefab"));
}

// With the manager gone, the finished load skips the id map but still hands the atlas to the
// caller.
TEST_F(AtlasMgrTest, ALoadThatOutlivesTheManagerStillReachesItsCallback) {
  std::shared_ptr<AbAtlas> got;
  mgr->LoadAtlas(enAtlas::Main, "assets/bundle/atlas/icons.prefab", [&](std::shared_ptr<AbAtlas> a) { got = a; });
  AbAtlasMgr::DestroyInstance();  // quit while the load is under way
  for (int i = 0; i < 20 && !got; ++i) Frames(1);
  EXPECT_TRUE(got);
}

// Covers the loads that return an atlas directly, then the separate registry keyed by texture.
TEST_F(AtlasMgrTest, ImmediateLoadsByNameAndById) {
  auto icons = mgr->GetUIAtlas("icons");
  ASSERT_TRUE(icons);
  // Both calls reach the same template, for which FromTemplate returns its cached atlas.
  EXPECT_EQ(icons, mgr->GetUIAtlas("icons")) << "one atlas per template";
  EXPECT_FALSE(mgr->GetUIAtlas("plain"));
  EXPECT_FALSE(mgr->Get(enAtlas::Item)) << "no template named for the id";
  // The miss above does not block the id: once it has a template name, Get loads it.
  mgr->m_atlasNameMap[enAtlas::Item] = "assets/bundle/atlas/icons.prefab";
  EXPECT_EQ(mgr->Get(enAtlas::Item), icons);
  engine::SceneObject* o = engine::SceneObject::Create("Img");
  auto* image = o->AddComponent<engine::Image>();
  // Takes effect at once because Get has already entered the atlas for Item.
  mgr->SetSprite(image, enAtlas::Item, "cancel.png", false, false);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->name(), "cancel.png");
  // The texture registry.
  const engine::Texture* sheet = icons->texture->texture().get();
  // Loading an atlas does not register its texture; only Add does.
  EXPECT_FALSE(mgr->Get(sheet));
  mgr->Add(sheet, icons);
  EXPECT_EQ(mgr->Get(sheet), icons);
  mgr->Remove(sheet);
  EXPECT_FALSE(mgr->Get(sheet));
}

// SetSprite on an id that is named but not loaded starts a load and returns, and the image
// receives its sprite some frames later.
TEST_F(AtlasMgrTest, SetSpriteOfAnUnloadedIdWaitsForTheAtlas) {
  mgr->m_atlasNameMap[enAtlas::Game] = "assets/bundle/atlas/icons.prefab";
  engine::SceneObject* o = engine::SceneObject::Create("Img");
  auto* image = o->AddComponent<engine::Image>();
  mgr->SetSprite(image, enAtlas::Game, "ok.png", false, false);
  EXPECT_FALSE(image->sprite());
  for (int i = 0; i < 20 && !image->sprite(); ++i) Frames(1);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->name(), "ok.png");
  // An id without a template leaves the image as it is.
  mgr->SetSprite(image, enAtlas::Map, "cancel.png", false, false);
  // Gives a load started by mistake time to arrive before the image is checked again.
  Frames(10);
  EXPECT_EQ(image->sprite()->name(), "ok.png");
}

}  // namespace
}  // namespace atlastest
