// The packer's folder form, as the build packs assets/bundles/.

#include "content/content_types.h"
#include "content/lua/lua_bundle.h"
#include "content/res/tests/res_fixture.h"

namespace restest {
namespace {

using PackerTest = ResFixture;

// Source names are in mixed case on purpose: the bundle, asset and script names expected below are
// all lower case.
TEST_F(PackerTest, FoldersBecomeBundlesAndTheLuaFolderOneDataObject) {
  const fs::path src = root_ / "src";
  WriteText(src / "UI" / "Panels" / "Main.prefab", PrefabJson("Main"));
  WriteText(src / "UI" / "deps.txt", "assets/bundle/common.ab\n");
  WriteText(src / "common" / "c.txt", "c");
  WriteText(src / "lua" / "GameMain.lua", "return 1");
  WriteText(src / "lua" / "game" / "Counter.lua", "return 2");
  WriteText(src / "lua" / "notes.md", "not a script");
  auto sources = bundlepack::ReadSourceFolder(src);
  ASSERT_EQ(sources.size(), 3u);
  PackAndInstall(sources);
  auto& config = *work().resConfig;
  auto ui = config.GetConfigItemByAbName("assets/bundle/ui.ab");
  ASSERT_TRUE(ui);
  // Comparing the whole list also proves that deps.txt did not become an asset.
  EXPECT_EQ(ui->assetNames, std::vector<std::string>{"assets/bundle/ui/panels/main.prefab"});
  EXPECT_EQ(ui->dependencyList, std::vector<std::string>{"assets/bundle/common.ab"});
  EXPECT_EQ(ui->fileHashName, bundlepack::HashName("assets/bundle/ui.ab"));
  // The CRC in the manifest is that of the stored zip file, not of the assets inside it.
  EXPECT_EQ(ui->crc, Crc32(ReadBytes(store() / ui->fileHashName)));

  auto h = work().LoadImme(AbTag::Null, enResType::eScriptableObject, "assets/bundle/lua.asset");
  ASSERT_TRUE(h && h->resScriptableObject());
  auto lua = content::LuaBundleFromData(*h->resScriptableObject());
  ASSERT_TRUE(lua);
  // Paths are sorted before they are lower-cased, and "G" sorts before "g", so GameMain.lua comes
  // ahead of game/Counter.lua. notes.md is absent because only .lua files are taken.
  EXPECT_EQ(*lua->keys, (std::vector<std::string>{"gamemain.lua", "game/counter.lua"}));
  EXPECT_EQ(lua->Pop("gamemain.lua"), std::optional<std::string>("return 1"));
}

TEST_F(PackerTest, APlaceFileMovesABundleAndItsAssetsUnderAnotherAssetFolder) {
  const fs::path src = root_ / "src";
  // Upper case, the trailing slash and the newline all have to disappear from the folder name.
  WriteText(src / "core_debug" / "place.txt", "Assets/GameCore/bundle/debug/\n");
  // A bundle may share a file kept elsewhere through a link: it is packed under the link's name.
  WriteText(root_ / "shared" / "Canvas_Test.json", PrefabJson("Canvas_Test"));
  fs::create_directories(src / "core_debug" / "UI");
  // A link's relative target starts from the folder holding the link: three steps up from
  // src/core_debug/UI is root_, where shared/ lies.
  fs::create_symlink("../../../shared/Canvas_Test.json", src / "core_debug" / "UI" / "Canvas_Test.prefab");
  auto sources = bundlepack::ReadSourceFolder(src);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].filename, "assets/gamecore/bundle/debug.ab");
  ASSERT_EQ(sources[0].assets.size(), 1u) << "place.txt is not packed";
  PackAndInstall(sources);
  // The request is in mixed case while the packed name is lower case, so this also covers the
  // normalizing of requested names.
  auto h = work().LoadImme(AbTag::Null, enResType::ePrefab, "assets/gamecore/bundle/debug/UI/Canvas_Test.prefab");
  ASSERT_TRUE(h && h->resPrefab());
  EXPECT_EQ(h->resPrefab()->roots().at(0).name, "Canvas_Test");
}

TEST_F(PackerTest, APlaceOutsideTheBundleAssetsIsRefusedNamingTheFile) {
  // "assets/" loses its slash and no longer has the prefix. "assets/../x" and "assets//x" do have
  // it and are refused by the safe-name check.
  for (const char* place : {"bundle/debug", "assets/", "assets/../x", "/assets/x", "assets//x", ""}) {
    const fs::path src = root_ / "bad";
    // Starts each case from an empty folder, so the only place file is the one written next.
    fs::remove_all(src);
    WriteText(src / "b" / "place.txt", place);
    WriteText(src / "b" / "a.txt", "a");
    try {
      bundlepack::ReadSourceFolder(src);
      ADD_FAILURE() << "accepted \"" << place << "\"";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("place.txt"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace restest
