#pragma once
// LuaManager: the scene component that hosts the game's Lua scripts. Startup loads the
// bundle manifest, takes the scripts from the file system (without asset bundles) or from
// the LuaBundle asset, builds the environment, requires the entry module "GameMain" and
// calls GameMain.Startup(). Each frame it ticks the environment, with a full collection
// on every 100th frame; its LuaUpdater forwards the frame callbacks. Scene loads and quit
// reach GameMain.OnLevelWasLoaded() and GameMain.OnApplicationQuit() once StartGame ran.
//
// Without bundles, a module "ui.Main" is read from <scriptRoot>/ui/Main.lua; the script
// root defaults to bundles/lua/ under the read-only data path, the sources the Lua
// bundle is packed from. Module names cannot reach outside the root.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/lua/lua_bundle.h"
#include "content/lua/lua_env.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"

class LuaUpdater;

// What the host needs of the resource manager, filled in by it when it starts. Left
// empty, the manifest counts as loaded and the scripts come from the file system.
struct LuaResourceAccess {
  // Loads the bundle manifest; calls back with success.
  std::function<void(std::function<void(bool)>)> loadBundleConfig;
  // True when assets under "assets/" come from asset bundles.
  std::function<bool()> isUseAssetBundle;
  // Loads the asset `path` (kind: serialised data object) under the reference tag `tag`.
  // The callback gets found = false when there is no asset handle, and a null bundle when
  // the asset is not a LuaBundle.
  std::function<void(const std::string& tag, const std::string& path,
                     std::function<void(bool found, std::shared_ptr<LuaBundle> bundle)>)>
      loadLuaBundle;
};

class LuaManager : public engine::Behaviour {
 public:
  static constexpr const char* kLuaBundlePath = "assets/bundle/lua.asset";
  static constexpr const char* kLuaTag = "Lua";
  static constexpr std::uint64_t kFullCollectInterval = 100;

  // The most recently created host; null when none is alive.
  static LuaManager* Instance() { return s_instance.Get(); }
  static void SetResourceAccess(LuaResourceAccess access);
  static const LuaResourceAccess& resourceAccess();

  std::vector<std::string> searchPaths{""};
  std::shared_ptr<LuaBundle> luaBundle;
  // Where scripts are read from without bundles.
  std::filesystem::path scriptRoot;

  LuaUpdater* luaUpdater() const;
  bool HasGameStart() const { return hasGameStart_; }

  void Startup();
  void InitLuaEnv();
  // Runs the text as the chunk "chunk"; a Lua error is logged and the host carries on.
  void Execute(const std::string& scriptContent);
  void LoadScript(const std::string& scriptName);
  void ReloadScript(const std::string& scriptName);
  void StartGame();
  void Restart();
  void Dispose();
  content::LuaEnv* GetLuaEnv() const { return luaEnv_.get(); }
  std::optional<std::string> CustomLoader(std::string& filepath);

  // Whether frame number `frameCount` runs the full collection.
  static bool IsFullCollectFrame(std::uint64_t frameCount) { return frameCount % kFullCollectInterval == 0; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  bool UseAssetBundle() const;
  void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
  void OnLuaBundleLoaded(bool found, std::shared_ptr<LuaBundle> bundle);
  void StartEnv();

  std::unique_ptr<content::LuaEnv> luaEnv_;
  engine::Ref<LuaUpdater> luaUpdater_;
  bool hasGameStart_ = false;
  bool subscribed_ = false;
  std::string pathBuffer_;

  static inline engine::Ref<LuaManager> s_instance;
};
