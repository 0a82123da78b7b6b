#pragma once
// AbAtlasMgr: the sprite-atlas manager, a framework singleton created fifth at start-up
// and destroyed third at quit. It keeps atlases by sheet texture and by atlas id, loads
// atlas templates through the resource manager (tags "Atlas" and "Debug", so they stay
// loaded), owns the default grey material and greys whole UI trees.
// ShaderUtil: the two shared UI effect materials.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/framework/singleton.h"

class AbAtlas;

namespace engine {
class Image;
class Material;
class SceneObject;
class Texture;
}  // namespace engine

enum class enAtlas { Share = 0, Item = 1, Singin = 2, Main = 3, Setting = 4, Shop = 5, Map = 6, GameLoading = 7,
                     Game = 8, Game2 = 9, Count = 10 };

class AbAtlasMgr : public Framework::CSingleton<AbAtlasMgr> {
 public:
  static constexpr const char* kDefaultGreyShader = "UI/Default_Grey";

  std::shared_ptr<engine::Material> _defaultGreyMat;
  std::map<const engine::Texture*, std::shared_ptr<AbAtlas>> atlasDict;
  // The template of each atlas id; filled by the UI content that uses ids.
  std::map<enAtlas, std::string> m_atlasNameMap;
  std::map<enAtlas, std::shared_ptr<AbAtlas>> m_atlasLoadedMap;

  ~AbAtlasMgr() override;

  const std::shared_ptr<engine::Material>& defaultGreyMat();

  void Add(const engine::Texture* texture, std::shared_ptr<AbAtlas> atlas);
  void Remove(const engine::Texture* texture);
  std::shared_ptr<AbAtlas> Get(const engine::Texture* texture) const;

  // "assets/bundle/atlas/<name>.prefab" loaded at once (tag "Debug").
  std::shared_ptr<AbAtlas> GetUIAtlas(const std::string& atlasName);
  // Loads asynchronously (tag "Atlas"); the first atlas of a key stays, every callback runs.
  void LoadAtlas(enAtlas key, const std::string& assetName, std::function<void(std::shared_ptr<AbAtlas>)> callback);
  // The loaded atlas of key, else its template from m_atlasNameMap loaded at once.
  std::shared_ptr<AbAtlas> Get(enAtlas key);
  void SetSprite(engine::Image* image, enAtlas key, const std::string& sptName, bool applyMaterial, bool nativeSize);
  // Greys or restores every graphic under the object, inactive ones included.
  void SetGrey(engine::SceneObject* object, bool isGrey);

 private:
  std::string TemplateOf(enAtlas key) const;
};

class ShaderUtil {
 public:
  static inline std::shared_ptr<engine::Material> mGrayMat;
  static inline std::shared_ptr<engine::Material> mBlurMat;
  static std::shared_ptr<engine::Material> GrayMaterial();
  static std::shared_ptr<engine::Material> BlurEffevtMaterial();
};
