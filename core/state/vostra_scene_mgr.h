#pragma once
// VostraSceneMgr: the framework's scene manager. It listens to the engine's scene-loaded
// notification from Init to UnInit, and its own sceneLoaded event is a one-shot finish
// action: the next scene-loaded notification clears it, then calls what it held.

#include <memory>
#include <string>

#include "core/framework/singleton.h"
#include "core/state/scene_loader.h"
#include "engine/base/delegate.h"
#include "engine/scene/scene_manager.h"

namespace UniGameLib {

class VostraSceneMgr : public Framework::CSingleton<VostraSceneMgr> {
 public:
  using SceneLoadedEvent = engine::Event<void(const engine::Scene&, engine::LoadSceneMode)>;
  using FinishDelegate = SceneLoadedEvent::Handler;

  VostraSceneMgr();

  void Init() override;
  void UnInit() override;

  void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);

  // Loads at once, replacing the current scene.
  void LoadSceneImme(const std::string& sceneName, FinishDelegate finishDelegate = nullptr);
  void LoadSceneSync(const std::string& sceneName, FinishDelegate finishDelegate = nullptr);
  void LoadBundleSceneSync(const std::string& tag, const std::string& sceneName,
                           FinishDelegate finishDelegate = nullptr);
  void LoadBundleSceneImme(const std::string& /*tag*/, const std::string& /*sceneName*/,
                           FinishDelegate /*finishDelegate*/ = nullptr) {}

  SceneLoader& loader() { return *mLoader; }

  engine::Event<void(const engine::Scene&, const engine::Scene&)> activeSceneChanged;
  SceneLoadedEvent sceneLoaded;
  engine::Event<void(const engine::Scene&)> sceneUnloaded;

 private:
  std::unique_ptr<SceneLoader> mLoader;
  bool m_subscribed = false;
};

}  // namespace UniGameLib
