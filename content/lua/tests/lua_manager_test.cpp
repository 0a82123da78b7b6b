// The script host's life: the start-up chain with the game's entry module, the frame
// callbacks and collections, the gated scene and quit calls, disposal and restart.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/content_types.h"
#include "content/lua/lua_manager.h"
#include "content/lua/lua_updater.h"
#include "content/lua/tests/lua_test_support.h"
#include "core/log/tests/log_capture.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

using lua_test::Eval;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

// Counts the physics steps the host runs, to compare with what the scripts saw.
class StepProbe : public engine::Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class LuaManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Instance().Reset();
    LuaManager::SetResourceAccess({});
    object = engine::SceneObject::Create("Lua");
    host = object->AddComponent<LuaManager>();
  }
  void TearDown() override {
    LuaManager::SetResourceAccess({});
    engine::Engine::Instance().Reset();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Instance().Frame(1.0 / 60.0);
  }
  std::string Lua(const std::string& expr) { return Eval(*host->GetLuaEnv(), expr); }
  void RaiseSceneLoaded() {
    engine::Scene scene;
    scene.name = "Level";
    engine::SceneManager::Instance().sceneLoaded().Invoke(scene, engine::LoadSceneMode::Single);
  }

  testing_support::LogCapture log;
  engine::SceneObject* object = nullptr;
  LuaManager* host = nullptr;
};

TEST_F(LuaManagerTest, StartupRunsTheGameEntryFromTheScriptSources) {
  EXPECT_EQ(LuaManager::Instance(), host);
  EXPECT_EQ(host->GetLuaEnv(), nullptr);
  host->Startup();
  ASSERT_NE(host->GetLuaEnv(), nullptr);
  EXPECT_FALSE(host->HasGameStart());
  EXPECT_EQ(host->searchPaths, std::vector<std::string>{""});
  EXPECT_EQ(Lua("GameMain.started"), "true");
  EXPECT_THAT(log.Infos(), Contains(StartsWith("GameMain.Startup {\"entry\":\"GameMain\",\"jit\":\"LuaJIT")));
  EXPECT_THAT(log.Errors(), IsEmpty());
  // The four built-in modules are there for the scripts.
  EXPECT_EQ(Lua("type(require('rapidjson').encode) .. type(require('lpeg').match) .. "
                "type(require('pb').decode) .. type(require('ffi').cdef)"),
            "functionfunctionfunctionfunction");
  ASSERT_NE(host->luaUpdater(), nullptr);
  EXPECT_EQ(object->GetComponent<LuaUpdater>(), host->luaUpdater());
}

TEST_F(LuaManagerTest, FramesReachTheScriptsAndEveryHundredthCollectsFully) {
  auto* probe = object->AddComponent<StepProbe>();
  host->Startup();
  RunFrames(250);
  const content::LuaEnv& env = *host->GetLuaEnv();
  EXPECT_EQ(env.tickCount(), 250u);
  EXPECT_EQ(env.fullGcCount(), 2u);  // frames 100 and 200
  EXPECT_EQ(Lua("GameMain.counter.frames"), "250");
  EXPECT_EQ(Lua("GameMain.counter.lateFrames"), "250");
  EXPECT_EQ(Lua("GameMain.counter.fixedSteps"), std::to_string(probe->steps));
  EXPECT_GT(probe->steps, 200);
  EXPECT_EQ(Lua("math.abs(GameMain.counter.time - 250 / 60) < 1e-3"), "true");
  EXPECT_EQ(Lua("math.abs(GameMain.counter.fixedTime - 0.02 * GameMain.counter.fixedSteps) < 1e-4"), "true");
}

TEST(LuaCollectionTest, FullCollectionFrames) {
  struct Case {
    std::uint64_t frame;
    bool full;
  } cases[] = {{1, false}, {99, false}, {100, true}, {199, false}, {200, true}, {201, false}};
  for (const Case& c : cases) EXPECT_EQ(LuaManager::IsFullCollectFrame(c.frame), c.full) << c.frame;
}

TEST_F(LuaManagerTest, SceneLoadsAndQuitReachTheScriptsOnlyOnceTheGameStarted) {
  host->Startup();
  RaiseSceneLoaded();
  engine::Engine::Instance().SendApplicationQuit();
  EXPECT_EQ(Lua("GameMain.levelsLoaded"), "0");
  EXPECT_THAT(log.Infos(), Not(Contains(StartsWith("GameMain.OnApplicationQuit"))));

  host->StartGame();
  EXPECT_TRUE(host->HasGameStart());
  RunFrames(3);
  RaiseSceneLoaded();
  engine::Engine::Instance().SendApplicationQuit();
  EXPECT_EQ(Lua("GameMain.levelsLoaded"), "1");
  EXPECT_THAT(log.Infos(),
              Contains(StartsWith("GameMain.OnApplicationQuit {\"fixedSteps\":" + Lua("GameMain.counter.fixedSteps") +
                                  ",\"frames\":3,\"lateFrames\":3,\"levelsLoaded\":1,\"time\":0.05")));
}

TEST_F(LuaManagerTest, ScriptErrorsAreLoggedAndTheHostCarriesOn) {
  host->scriptRoot = std::string(REDBLUE_FIXTURES) + "/scripts";
  host->Startup();
  EXPECT_EQ(Lua("GameMain.startedUp"), "true");
  RunFrames(4);
  // Every second Update fails; each failure is one line, and the calls go on.
  EXPECT_EQ(Lua("GameMain.updates"), "4");
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], StartsWith("luaUpdate err : "));
  EXPECT_THAT(errors[0], HasSubstr("update 2 failed\nstack traceback:"));
  EXPECT_THAT(errors[1], HasSubstr("update 4 failed"));
  // No LateUpdate and no FixedUpdate defined: nothing bound, nothing reported.
  EXPECT_FALSE(host->luaUpdater()->luaLateUpdate);
  EXPECT_FALSE(host->luaUpdater()->luaFixedUpdate);

  log.Clear();
  host->Execute("local t = nil; return t.field");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], StartsWith("Lua程序执行错误:\n [string \"chunk\"]:1: attempt to index"));
  EXPECT_THAT(log.Errors()[0], HasSubstr("\n stack traceback:"));
}

TEST_F(LuaManagerTest, DisposeAndRestart) {
  host->Startup();
  host->StartGame();
  RunFrames(2);
  host->Dispose();
  EXPECT_EQ(host->GetLuaEnv(), nullptr);
  EXPECT_FALSE(host->luaUpdater()->luaUpdate);
  RunFrames(2);  // no environment: no tick, no call
  host->Execute("error('not run')");
  RaiseSceneLoaded();
  EXPECT_THAT(log.Errors(), IsEmpty());

  host->Restart();
  ASSERT_NE(host->GetLuaEnv(), nullptr);
  EXPECT_FALSE(host->HasGameStart());
  EXPECT_EQ(Lua("GameMain.counter.frames"), "0");  // a fresh environment
  EXPECT_EQ(Lua("GameMain.started"), "false");     // Startup is the caller's to run
  RunFrames(2);
  EXPECT_EQ(Lua("GameMain.counter.frames"), "2");
  EXPECT_EQ(host->GetLuaEnv()->tickCount(), 2u);
}

TEST_F(LuaManagerTest, DisposalIsRefusedWhileScriptFunctionsAreHeld) {
  host->Startup();
  content::LuaFunction held = host->GetLuaEnv()->GetGlobalFunction("Update");
  host->Dispose();
  ASSERT_NE(host->GetLuaEnv(), nullptr);
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("1 script function(s) are still held")));
  held.Reset();
  host->Dispose();
  EXPECT_EQ(host->GetLuaEnv(), nullptr);
}

struct StartupCase {
  const char* name;
  bool configOk;
  bool found;
  bool isBundle;
  std::vector<std::string> errors;
  bool envCreated;
};

class LuaStartupChainTest : public LuaManagerTest, public testing::WithParamInterface<StartupCase> {};

TEST_P(LuaStartupChainTest, WithAssetBundles) {
  const StartupCase& c = GetParam();
  std::vector<std::string> requested;
  LuaResourceAccess access;
  access.loadBundleConfig = [&](std::function<void(bool)> done) { done(c.configOk); };
  access.isUseAssetBundle = [] { return true; };
  access.loadLuaBundle = [&](const std::string& tag, const std::string& path,
                             std::function<void(bool, std::shared_ptr<LuaBundle>)> done) {
    requested.push_back(tag + " " + path);
    std::shared_ptr<LuaBundle> bundle;
    if (c.isBundle) {
      bundle = std::make_shared<LuaBundle>();
      bundle->keys = std::vector<std::string>{"gamemain.lua", "game/framecounter.lua"};
      bundle->scripts = std::vector<std::optional<std::string>>{
          "GameMain = {}; function GameMain.Startup() GameMain.up = require('game.FrameCounter') end",
          "return 'counter'"};
    }
    done(c.found, bundle);
  };
  LuaManager::SetResourceAccess(access);
  host->Startup();
  EXPECT_EQ(log.Errors(), c.errors);
  EXPECT_EQ(host->GetLuaEnv() != nullptr, c.envCreated);
  if (c.configOk) {
    EXPECT_THAT(requested, ElementsAre("Lua assets/bundle/lua.asset"));
  }
  if (c.envCreated) {
    EXPECT_THAT(log.Infos(), Contains("lua脚本数量:2"));
    EXPECT_EQ(Lua("GameMain.up"), "counter");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LuaStartupChainTest,
    testing::Values(StartupCase{"ConfigFails", false, true, true, {"Download Config Error!"}, false},
                    StartupCase{"NoAsset", true, false, false, {"加载lua bundle失败"}, false},
                    StartupCase{"NotALuaBundle", true, true, false, {"加载lua脚本失败"}, false},
                    StartupCase{"Loaded", true, true, true, {}, true}),
    [](const testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

TEST(ContentTypesTest, TheHostComponentsCanBeNamedInTemplates) {
  content::RegisterContentTypes();
  const engine::ComponentTypeInfo* manager = engine::ComponentRegistry::Instance().Find("LuaManager");
  const engine::ComponentTypeInfo* updater = engine::ComponentRegistry::Instance().Find("LuaUpdater");
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(updater, nullptr);
  EXPECT_TRUE(manager->isBehaviour);
  EXPECT_EQ(manager->type, std::type_index(typeid(LuaManager)));
}

}  // namespace
