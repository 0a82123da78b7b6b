#pragma once
// AbUISystem: the UI's resource facade, reached as ABSystem::ui(). Its work context
// `bundle` (root "ui/") carries every load. It asks for that context's manifest, runs the
// launch preload with a progress figure, and offers immediate template and sprite getters.
// The preload's atlas templates join it with the sprite-atlas component.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/bundle/ab_res_bundle.h"
#include "content/res/res_type.h"
#include "engine/scene/component.h"

class AbTask;
class CAsset;
class CBundle;

namespace engine {
class Template;
class Sprite;
}

class AbUISystem {
 public:
  static constexpr const char* kBookPreview = "assets/bundle/bookpreview.prefab";
  static constexpr const char* kDataBundle = "assets/bundle/data.ab";
  // The debug form templates the preload takes first, in order (the UI layer's form paths,
  // set by it at start-up).
  static inline std::vector<std::string> s_debugFormPaths;

  AbResBundle bundle{"ui/"};
  std::vector<std::shared_ptr<AbTask>> m_preLoadData;
  std::shared_ptr<CBundle> confiDataBundle;
  bool mCollectLoaded = false;

  AbUISystem() = default;
  ~AbUISystem();
  AbUISystem(const AbUISystem&) = delete;
  AbUISystem& operator=(const AbUISystem&) = delete;

  // Requests the manifest of `bundle`: "e0868074" in the local environment, with "?" and
  // the Unix time appended elsewhere so that no cache serves an old one.
  void LoadBundleConfig(std::function<void(bool)> callback);

  void PreLoad();
  std::shared_ptr<CAsset> PreLoadAsset(enResType resType, const std::string& strAssetName,
                                       std::function<void(const std::shared_ptr<CAsset>&)> finishFunc = nullptr);
  std::shared_ptr<CBundle> PreLoadBundle(const std::string& strBundleName);
  // Collects the book-preview asset list and preloads it; the preload counts as done only
  // after this has run and its own loads have finished.
  void PreLoadBookBanner();
  float GetPreLoadProgress();
  // Runs the callbacks of the finished tasks in front of the first unfinished one.
  bool IsPreLoadDone();

  std::shared_ptr<const engine::Template> GetGameObject(const std::string& tag, const std::string& assetName);
  std::shared_ptr<engine::Sprite> GetUITexture(const std::string& tag, const std::string& assetName);

  // Runs the release sweep of `bundle` (the manager runs it itself).
  void FixedUpdate() { bundle.FixedUpdate(); }
};

// The book-preview template's list of asset names to preload.
class AbBookRes : public engine::Behaviour {
 public:
  std::vector<std::string> objs;
};
