// The packer's folder form, as the build packs assets/bundles/.

#include "content/content_types.h"
#include "content/lua/lua_bundle.h"
#include "content/res/tests/res_fixture.h"

namespace restest {
namespace {

using PackerTest = ResFixture;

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
  EXPECT_EQ(ui->assetNames, std::vector<std::string>{"assets/bundle/ui/panels/main.prefab"});
  EXPECT_EQ(ui->dependencyList, std::vector<std::string>{"assets/bundle/common.ab"});
  EXPECT_EQ(ui->fileHashName, bundlepack::HashName("assets/bundle/ui.ab"));
  EXPECT_EQ(ui->crc, Crc32(ReadBytes(store() / ui->fileHashName)));

  auto h = work().LoadImme(AbTag::Null, enResType::eScriptableObject, "assets/bundle/lua.asset");
  ASSERT_TRUE(h && h->resScriptableObject());
  auto lua = content::LuaBundleFromData(*h->resScriptableObject());
  ASSERT_TRUE(lua);
  EXPECT_EQ(*lua->keys, (std::vector<std::string>{"gamemain.lua", "game/counter.lua"}));
  EXPECT_EQ(lua->Pop("gamemain.lua"), std::optional<std::string>("return 1"));
}

}  // namespace
}  // namespace restest
