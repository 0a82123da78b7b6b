// The registration points the content layer fills for the layers below it.

#include "content/content_types.h"
#include "content/lua/lua_manager.h"
#include "content/res/tests/res_fixture.h"
#include "core/state/launch_state.h"
#include "core/state/scene_loader.h"

namespace restest {
namespace {

// The hooks are static and outlive a test. They are reset before the base teardown, so that no
// later test reaches this fixture's manager through them.
class HooksTest : public ResFixture {
 protected:
  void TearDown() override {
    CLaunchState::s_initAssetSystem = nullptr;
    UniGameLib::SceneLoader::s_isUseAssetBundle = nullptr;
    LuaManager::SetResourceAccess({});
    ResFixture::TearDown();
  }
};

TEST_F(HooksTest, TheLowerLayersReachTheResourceManager) {
  content::InstallResourceHooks();
  ASSERT_TRUE(CLaunchState::s_initAssetSystem);
  CLaunchState::s_initAssetSystem();
  EXPECT_TRUE(log_.Errors().empty());
  ASSERT_TRUE(UniGameLib::SceneLoader::s_isUseAssetBundle);
  EXPECT_TRUE(UniGameLib::SceneLoader::s_isUseAssetBundle());
  // Changing the field after the hooks were installed shows that both the scene loader's and the
  // Lua hook read the manager's current value at each call instead of a copy.
  mgr_->isUseAssetBundle = false;
  EXPECT_FALSE(UniGameLib::SceneLoader::s_isUseAssetBundle());
  EXPECT_FALSE(LuaManager::resourceAccess().isUseAssetBundle());
  mgr_->isUseAssetBundle = true;

  // The Lua scripts come from the Lua bundle's data object.
  PackAndInstall({{"assets/bundle/lua.ab",
                   {{"assets/bundle/lua.asset", R"({"keys": ["gamemain.lua", "x.lua"], "scripts": ["return 1", null]})"},
                    {"assets/bundle/notlua.asset", "[]"}},
                   {}}});
  // The two flags differ on purpose: found says that the asset was loaded, bundle that its data
  // could be read as Lua scripts. The array in notlua.asset gives the first without the second.
  struct Case {
    const char* path;
    bool found, bundle;
  } cases[] = {{"assets/bundle/lua.asset", true, true},
               {"assets/bundle/notlua.asset", true, false},
               {"assets/bundle/none.asset", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The optional tells a callback that has not run yet from one that ran with false and a null
    // bundle.
    std::optional<std::pair<bool, std::shared_ptr<LuaBundle>>> got;
    LuaManager::resourceAccess().loadLuaBundle(AbTag::Lua, c.path, [&](bool found, std::shared_ptr<LuaBundle> b) {
      got = std::make_pair(found, b);
    });
    for (int i = 0; i < 20 && !got; ++i) Frames(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->first, c.found);
    EXPECT_EQ(got->second != nullptr, c.bundle);
    if (got->second) {
      EXPECT_EQ(got->second->Pop("gamemain.lua"), std::optional<std::string>("return 1"));
    }
  }

  // Without the manager object the launch state's hook says what is missing.
  engine::Engine::Instance().Reset();
  // Earlier lines are dropped so that the message found below must come from this call.
  log_.Clear();
  CLaunchState::s_initAssetSystem();
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "资源管理器尚未创建:ABSystem"));
}

}  // namespace
}  // namespace restest
