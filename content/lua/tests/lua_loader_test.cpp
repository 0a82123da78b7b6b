// The module loader: names to paths, search prefixes, the file system and the bundle
// sources, what is refused and what a missing module reports.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/lua/lua_bundle.h"
#include "content/lua/lua_manager.h"
#include "content/lua/module_path.h"
#include "content/lua/tests/lua_test_support.h"
#include "core/log/tests/log_capture.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_object.h"

using lua_test::Eval;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

namespace {

TEST(ModulePathTest, DotsBecomeFoldersAndEscapesAreRefused) {
  struct Case {
    const char* prefix;
    std::string name;
    const char* path;  // null: refused
  } cases[] = {
      {"", "GameMain", "GameMain.lua"},
      {"", "ui.Main", "ui/Main.lua"},
      {"lib.", "net.Http", "lib/net/Http.lua"},
      {"", "ui/Main", "ui/Main.lua"},
      {"", "", nullptr},
      {"", "..secret", nullptr},
      {"", "ui..Main", nullptr},
      {"", "../secret", nullptr},
      {"", "/etc/passwd", nullptr},
      {"../", "x", nullptr},
      {"", "a\\b", nullptr},
      {"", std::string("a\0b", 3), nullptr},
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    const bool ok = content::BuildModulePath(c.prefix, c.name, out);
    if (c.path) {
      EXPECT_TRUE(ok) << c.name;
      EXPECT_EQ(out, c.path);
    } else {
      EXPECT_FALSE(ok) << c.name;
      EXPECT_EQ(out, "untouched");
    }
  }
}

TEST(LuaBundleTest, ServesEachScriptOnceAndDropsItsLists) {
  testing_support::LogCapture log;
  LuaBundle bundle;
  bundle.keys = std::vector<std::string>{"gamemain.lua", "ui/lost.lua", "ui/main.lua"};
  bundle.scripts = std::vector<std::optional<std::string>>{"-- main", std::nullopt, "-- ui"};
  EXPECT_EQ(bundle.scriptCount(), 3u);
  EXPECT_THAT(bundle.Pop("ui/main.lua"), Optional(std::string("-- ui")));
  EXPECT_FALSE(bundle.keys.has_value());
  EXPECT_FALSE(bundle.scripts.has_value());
  EXPECT_EQ(bundle.Pop("ui/main.lua"), std::nullopt);
  EXPECT_EQ(bundle.Pop("ui/lost.lua"), std::nullopt);
  EXPECT_THAT(bundle.Pop("gamemain.lua"), Optional(std::string("-- main")));
  EXPECT_TRUE(bundle.map->empty());
  EXPECT_THAT(log.Errors(), ElementsAre("lua脚本丢失:ui/lost.lua"));
}

TEST(LuaBundleTest, MalformedListsAreDataErrors) {
  struct Case {
    std::vector<std::string> keys;
    std::vector<std::optional<std::string>> scripts;
    const char* message;
  } cases[] = {
      {{"a.lua", "a.lua"}, {"1", "2"}, "duplicate script key 'a.lua'"},
      {{"a.lua", "b.lua"}, {"1"}, "2 keys but 1 scripts"},
  };
  for (const Case& c : cases) {
    LuaBundle bundle;
    bundle.keys = c.keys;
    bundle.scripts = c.scripts;
    try {
      bundle.Pop("a.lua");
      ADD_FAILURE() << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

class LuaLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Instance().Reset();
    LuaManager::SetResourceAccess({});
    host = engine::SceneObject::Create("Lua")->AddComponent<LuaManager>();
    host->scriptRoot = std::string(REDBLUE_FIXTURES) + "/scripts";
  }
  void TearDown() override {
    LuaManager::SetResourceAccess({});
    engine::Engine::Instance().Reset();
  }
  void UseBundle(std::vector<std::string> keys, std::vector<std::optional<std::string>> scripts) {
    LuaResourceAccess access;
    access.isUseAssetBundle = [] { return true; };
    LuaManager::SetResourceAccess(access);
    host->luaBundle = std::make_shared<LuaBundle>();
    host->luaBundle->keys = std::move(keys);
    host->luaBundle->scripts = std::move(scripts);
  }
  std::optional<std::string> Load(std::string name) { return host->CustomLoader(name); }

  testing_support::LogCapture log;
  LuaManager* host = nullptr;
};

TEST_F(LuaLoaderTest, ReadsScriptsUnderTheRootKeepingLetterCase) {
  std::string name = "ui.Main";
  EXPECT_THAT(host->CustomLoader(name), Optional(HasSubstr("ui.Main")));
  EXPECT_EQ(name, "ui/Main.lua");  // the chunk is named after the file
  EXPECT_EQ(Load("ui.main"), std::nullopt);
  EXPECT_THAT(log.Errors(), ElementsAre("ab未发现lua文件:ui.main"));
}

TEST_F(LuaLoaderTest, TriesSearchPrefixesInOrder) {
  host->searchPaths = {"missing.", "extra."};
  EXPECT_THAT(Load("Helper"), Optional(HasSubstr("extra.Helper")));
  host->searchPaths = {"missing."};
  EXPECT_EQ(Load("Helper"), std::nullopt);
}

TEST_F(LuaLoaderTest, TheDebuggerModuleIsNeverLookedFor) {
  EXPECT_EQ(Load("LuaDebuggee"), std::nullopt);
  EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(LuaLoaderTest, ModulesCannotClimbOutOfTheRoot) {
  // fixtures/lua_test.proto sits one level above the script root.
  for (const char* name : {"..lua_test", "../lua_test", "/etc/passwd"}) {
    EXPECT_EQ(Load(name), std::nullopt) << name;
  }
  EXPECT_EQ(log.Errors().size(), 3u);
  EXPECT_THAT(log.Errors().front(), HasSubstr("不能离开脚本目录"));
}

TEST_F(LuaLoaderTest, RequireReportsAMissingModule) {
  host->InitLuaEnv();
  log.Clear();
  content::LuaEnv& env = *host->GetLuaEnv();
  EXPECT_EQ(Eval(env, "require('ui.Main').name"), "ui.Main");
  const std::string err = Eval(env, "select(2, pcall(require, 'nothing.here'))");
  EXPECT_THAT(err, HasSubstr("module 'nothing.here' not found"));
  EXPECT_THAT(err, HasSubstr("no script 'nothing.here' from the custom loaders"));
  EXPECT_THAT(log.Errors(), ElementsAre("ab未发现lua文件:nothing.here"));
  // A script that does not compile names its file.
  EXPECT_THAT(Eval(env, "select(2, pcall(require, 'Broken'))"), HasSubstr("from 'Broken.lua'"));
}

TEST_F(LuaLoaderTest, BundleKeysAreLowerCaseAndServedOnce) {
  UseBundle({"gamemain.lua", "ui/main.lua"}, {"GameMain = {}", "return { n = (n or 0) + 1 }"});
  std::string name = "UI.Main";
  EXPECT_THAT(host->CustomLoader(name), Optional(HasSubstr("return")));
  EXPECT_EQ(name, "ui/main.lua");
  EXPECT_EQ(Load("ui.Main"), std::nullopt);
  EXPECT_THAT(log.Errors(), ElementsAre("ab未发现lua文件:ui.Main"));
}

TEST_F(LuaLoaderTest, AReloadedBundleModuleIsNotFoundAgain) {
  UseBundle({"gamemain.lua", "ui/main.lua"}, {"GameMain = {}", "return { name = 'bundled' }"});
  host->InitLuaEnv();
  EXPECT_EQ(Eval(*host->GetLuaEnv(), "require('ui.Main').name"), "bundled");
  log.Clear();
  host->ReloadScript("ui.Main");
  EXPECT_THAT(log.Errors(), Contains("ab未发现lua文件:ui.Main"));
  EXPECT_THAT(log.Errors(), Contains(HasSubstr("Lua程序执行错误:\n ")));
}

TEST_F(LuaLoaderTest, ABrokenBundleFailsTheRequireWithTheReason) {
  UseBundle({"gamemain.lua", "gamemain.lua"}, {"GameMain = {}", "GameMain = {}"});
  host->InitLuaEnv();
  EXPECT_THAT(log.Errors(), Contains(HasSubstr("duplicate script key 'gamemain.lua'")));
}

TEST_F(LuaLoaderTest, ScriptNamesCannotChangeTheChunkTheyAreRequiredBy) {
  host->InitLuaEnv();
  log.Clear();
  host->LoadScript("x') injected = true --");
  EXPECT_EQ(Eval(*host->GetLuaEnv(), "injected"), "nil");
  EXPECT_THAT(log.Errors(), Contains(HasSubstr("ab未发现lua文件:x') injected = true --")));
}

}  // namespace
