/*
 * Brings the scripts up in steps: the manifest callback leads to the bundle callback or straight
 * to the file system, and success on either path builds a fresh environment and starts the entry
 * module. After that the host enters Lua through Execute, which logs script errors, and a require
 * comes back through CustomLoader to find its source. The resource callbacks are shared by the
 * whole process and read during Startup, so they must be set before it to have an effect there.
 */
#include "content/lua/lua_manager.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "content/lua/lua_json_module.h"
#include "content/lua/lua_log_module.h"
#include "content/lua/lua_pb_module.h"
#include "content/lua/lua_updater.h"
#include "content/lua/module_path.h"
#include "core/log/log.h"
#include "engine/base/file_text.h"
#include "engine/device/paths.h"
#include "engine/time/time.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_object.h"

extern "C" int luaopen_lpeg(lua_State* L);

namespace {

using SceneLoadedHandler = engine::Event<void(const engine::Scene&, engine::LoadSceneMode)>::Handler;

LuaResourceAccess& Access() {
  // Built on first use, so the callbacks can be set before any host exists.
  static LuaResourceAccess access;
  return access;
}

void EngineError(const std::string& text) { engine::LogStore::Instance().Add(engine::LogSeverity::Error, text); }

// A name as the body of a single-quoted Lua string, so that no name changes the chunk.
std::string LuaQuoted(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c == '\'' || c == '\\' || c < 0x20 || c == 0x7F) {
      char buf[8];
      // Lua reads at most three digits in a decimal escape, so padding keeps a following digit
      // separate: a quote and then 1 become \0391, read back as the quote and 1.
      std::snprintf(buf, sizeof buf, "\\%03u", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

void LuaManager::SetResourceAccess(LuaResourceAccess access) { Access() = std::move(access); }
const LuaResourceAccess& LuaManager::resourceAccess() { return Access(); }

LuaUpdater* LuaManager::luaUpdater() const { return luaUpdater_.Get(); }

bool LuaManager::UseAssetBundle() const { return Access().isUseAssetBundle && Access().isUseAssetBundle(); }

void LuaManager::Awake() {
  s_instance = this;
  // A root chosen before Awake is kept.
  if (scriptRoot.empty()) scriptRoot = engine::Paths::ReadonlyPath() / "bundles" / "lua";
  engine::SceneManager::Instance().sceneLoaded().Add(SceneLoadedHandler::Bind(this, &LuaManager::OnSceneLoaded));
  subscribed_ = true;
}

void LuaManager::OnDestroy() {
  if (subscribed_)
    engine::SceneManager::Instance().sceneLoaded().Remove(SceneLoadedHandler::Bind(this, &LuaManager::OnSceneLoaded));
  subscribed_ = false;
}

void LuaManager::Startup() {
  // LOG always reaches the engine's log store, which passes every severity: there is no
  // forwarding switch or type filter to set here.
  LOG::Info("LuaManager Startup", true);
  // Loading may finish after this component is gone, so the callbacks hold a Ref and look the host
  // up again when they run.
  engine::Ref<LuaManager> self(this);
  auto configDone = [self](bool success) {
    LuaManager* host = self.Get();
    if (!host) return;
    if (!success) {
      LOG::Error("Download Config Error!", true);
      return;
    }
    if (!host->UseAssetBundle()) {
      host->StartEnv();
      return;
    }
    auto bundleDone = [self](bool found, std::shared_ptr<LuaBundle> bundle) {
      if (LuaManager* h = self.Get()) h->OnLuaBundleLoaded(found, std::move(bundle));
    };
    if (Access().loadLuaBundle) {
      Access().loadLuaBundle(kLuaTag, kLuaBundlePath, bundleDone);
    } else {
      // With no bundle loader set, the same callback reports a missing bundle, so the failure is
      // logged in one place.
      bundleDone(false, nullptr);
    }
  };
  if (Access().loadBundleConfig) {
    Access().loadBundleConfig(configDone);
  } else {
    configDone(true);
  }
}

void LuaManager::OnLuaBundleLoaded(bool found, std::shared_ptr<LuaBundle> bundle) {
  if (!found) {
    LOG::Error("加载lua bundle失败", true);
    return;
  }
  if (!bundle) {
    LOG::Error("加载lua脚本失败", true);
    return;
  }
  luaBundle = std::move(bundle);
  // Logged before StartEnv because requiring GameMain makes the first Pop, after which the count
  // is 0.
  LOG::Info("lua脚本数量:" + std::to_string(luaBundle->scriptCount()), true);
  StartEnv();
}

void LuaManager::StartEnv() {
  InitLuaEnv();
  Execute("GameMain.Startup()");
}

void LuaManager::InitLuaEnv() {
  luaEnv_ = std::make_unique<content::LuaEnv>();
  hasGameStart_ = false;
  // Search paths added for an earlier environment are dropped, leaving just the script root.
  searchPaths = {""};
  engine::Ref<LuaManager> self(this);
  luaEnv_->AddLoader([self](std::string& filepath) -> std::optional<std::string> {
    LuaManager* host = self.Get();
    return host ? host->CustomLoader(filepath) : std::nullopt;
  });
  luaEnv_->AddBuildin("rapidjson", content::OpenRapidJson);
  luaEnv_->AddBuildin("lpeg", luaopen_lpeg);
  luaEnv_->AddBuildin("pb", content::OpenPb);
  luaEnv_->AddBuildin("ffi", luaopen_ffi);
  luaEnv_->AddBuildin("log", content::OpenLuaLog);
  // Comes after the loader and the built-in modules are registered, since the top-level code of
  // GameMain may already require them.
  LoadScript("GameMain");
  // A restart finds the updater already attached and only hands it the new environment.
  LuaUpdater* updater = sceneObject()->GetComponent<LuaUpdater>();
  if (!updater) updater = sceneObject()->AddComponent<LuaUpdater>();
  luaUpdater_ = updater;
  updater->OnInit(luaEnv_.get());
}

void LuaManager::Execute(const std::string& scriptContent) {
  if (!luaEnv_ || luaEnv_->disposed()) return;
  try {
    luaEnv_->DoString(scriptContent, "chunk");
  } catch (const content::LuaException& e) {
    // Exceptions from the loader, such as a duplicate bundle key, end up here as well, because
    // GuardedCFunction has made them Lua errors by then.
    EngineError("Lua程序执行错误:\n " + e.message() + "\n " + e.stackTrace());
  }
}

void LuaManager::LoadScript(const std::string& scriptName) { Execute("require('" + LuaQuoted(scriptName) + "')"); }

void LuaManager::ReloadScript(const std::string& scriptName) {
  // require returns the entry cached in package.loaded without running the script again, so the
  // entry is cleared first.
  Execute("package.loaded['" + LuaQuoted(scriptName) + "'] = nil");
  LoadScript(scriptName);
}

void LuaManager::StartGame() {
  if (!luaEnv_) return;
  // InitLuaEnv has already required GameMain, so after a successful load this returns the cached
  // module. The flag below is what lets scene loads and quit reach the scripts.
  LoadScript("GameMain");
  hasGameStart_ = true;
}

// Unlike StartEnv, this does not call GameMain.Startup(), and hasGameStart_ stays false until
// StartGame runs again.
void LuaManager::Restart() {
  Dispose();
  InitLuaEnv();
}

void LuaManager::Dispose() {
  // The updater is told first, because the environment refuses to close while script functions are
  // still held.
  if (LuaUpdater* updater = luaUpdater()) updater->OnDispose();
  if (!luaEnv_) return;
  try {
    // If this throws, the reset is skipped and the open environment stays in place.
    luaEnv_->Dispose();
    luaEnv_.reset();
  } catch (const std::exception& e) {
    EngineError(std::string(e.what()) + "\n" + engine::CurrentCallStack());
  }
}

std::optional<std::string> LuaManager::CustomLoader(std::string& filepath) {
  // This name is turned down silently, without the not-found error logged at the end.
  if (filepath == "LuaDebuggee") return std::nullopt;
  const bool bundles = UseAssetBundle();
  for (const std::string& prefix : searchPaths) {
    // An illegal name ends the whole search instead of moving on to the next prefix.
    if (!content::BuildModulePath(prefix, filepath, pathBuffer_)) {
      EngineError("lua模块名不合法,不能离开脚本目录:" + prefix + filepath);
      return std::nullopt;
    }
    if (bundles) {
      // Bundle keys are lower case, so ui.Main is looked up as ui/main.lua; on the file system
      // path the case is kept.
      std::transform(pathBuffer_.begin(), pathBuffer_.end(), pathBuffer_.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (!luaBundle) continue;
      if (std::optional<std::string> bytes = luaBundle->Pop(pathBuffer_)) {
        filepath = pathBuffer_;
        return bytes;
      }
    } else {
      const std::filesystem::path file = scriptRoot / pathBuffer_;
      std::error_code ec;
      // The overload with an error code gives false for an unreadable path instead of throwing, so
      // the next prefix gets its turn.
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      if (engine::WholeFile read = engine::ReadWholeFile(file)) {
        filepath = pathBuffer_;
        return std::move(read.bytes);
      }
    }
  }
  EngineError("ab未发现lua文件:" + filepath);
  return std::nullopt;
}

void LuaManager::Update() {
  if (!luaEnv_ || luaEnv_->disposed()) return;
  luaEnv_->Tick();
  // On frames 0, 100, 200 and so on, the full collection follows the small step of the same frame.
  if (IsFullCollectFrame(engine::Time::frameCount())) luaEnv_->FullGc();
}

void LuaManager::OnSceneLoaded(const engine::Scene&, engine::LoadSceneMode) {
  if (luaEnv_ && hasGameStart_) Execute("GameMain.OnLevelWasLoaded()");
}

void LuaManager::OnApplicationQuit() {
  if (luaEnv_ && hasGameStart_) Execute("GameMain.OnApplicationQuit()");
}
