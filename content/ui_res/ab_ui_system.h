#pragma once
// AbUISystem: the UI's resource facade, reached as ABSystem::ui(). Its work context
// `bundle` (root "ui/") carries every load. It asks for that context's manifest, runs the
// launch preload with a progress figure, keeps a registry of sprite atlases by name, and
// offers immediate template, sprite and atlas-sprite getters.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/bundle/ab_res_bundle.h"
#include "content/res/res_type.h"
#include "engine/scene/component.h"

class AbAtlas;
class AbTask;
class CAsset;
class CBundle;

namespace engine {
class Image;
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
  // An entry may hold null: its template had no atlas.
  std::map<std::string, std::shared_ptr<AbAtlas>> m_atlasDict;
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
  // "assets/bundle/atlas/<name>.prefab" and "assets/bundle/tujiPrefeb/<name>.prefab",
  // registered under name when they arrive.
  std::shared_ptr<CAsset> PreLoadAtlas(const std::string& strAtlasName);
  std::shared_ptr<CAsset> PreLoadAtlasTextur(const std::string& strAtlasName);
  // Collects the book-preview asset list and preloads it; the preload counts as done only
  // after this has run and its own loads have finished.
  void PreLoadBookBanner();
  float GetPreLoadProgress();
  // Runs the callbacks of the finished tasks in front of the first unfinished one.
  bool IsPreLoadDone();

  // "atlas/sprite": loads the built-in atlas "UI/Atlas/<atlas>" when it is not registered.
  std::shared_ptr<engine::Sprite> GetAtlasSprite(const std::string& name);
  // A registered atlas only; never loads.
  std::shared_ptr<engine::Sprite> GetAtlasSprite(const std::string& strAtlasName, const std::string& strSpriteName);
  // Loads the atlas as GetAtlasSprite(name) does when it is not registered; an atlas
  // registered as null leaves the image unchanged.
  void SetAtlasSprite(engine::Image* image, const std::string& strAtlasName, const std::string& strSpriteName);

  std::shared_ptr<const engine::Template> GetGameObject(const std::string& tag, const std::string& assetName);
  std::shared_ptr<engine::Sprite> GetUITexture(const std::string& tag, const std::string& assetName);

  // Runs the release sweep of `bundle` (the manager runs it itself).
  void FixedUpdate() { bundle.FixedUpdate(); }

 private:
  std::shared_ptr<CAsset> PreLoadAtlasAt(const std::string& name, const std::string& path);
  // The built-in atlas loaded at once; done runs with the atlas found (or null).
  void LoadBuiltinAtlas(const std::string& atlasName, const std::function<void(std::shared_ptr<AbAtlas>)>& done);
};

// The book-preview template's list of asset names to preload.
class AbBookRes : public engine::Behaviour {
 public:
  std::vector<std::string> objs;
};
