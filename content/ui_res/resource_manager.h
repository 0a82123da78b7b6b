#pragma once
// ResourceManager: the second resource facade, a lazily made singleton with built-in
// template loads, the sound clips under "music/" and UI templates and textures through the
// UI facade, and atlas sprites from the UI facade's registry or from atlas templates.

#include <map>
#include <memory>
#include <string>

#include "core/framework/singleton.h"

class AbAtlas;

namespace engine {
class SceneObject;
class Sprite;
class Template;
}

// Used only in log lines.
enum class ResourceLoadType { RecesourceLoad = 0, AssetBundle = 1 };

class ResourceManager : public Singleton<ResourceManager> {
 public:
  static inline const std::string AudioTonesPath = "music/";
  // Atlases taken from "assets/bundle/tujiPrefeb/" templates, by atlas name.
  static inline std::map<std::string, std::shared_ptr<AbAtlas>> spriteDates;

  // The built-in template at path (as given, not lower-cased): with needInstant a new
  // instance under parent, else null (the template itself is `LoadTemplate`). Missing:
  // "Resources Load Error : path is '<path>'" and null.
  engine::SceneObject* Load(const std::string& path, engine::SceneObject* parent, bool needInstant);
  std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path);
  std::shared_ptr<engine::Sprite> GetUITexture(const std::string& strSpriteName);
  // "atlas/sprite" through the UI facade's atlases.
  std::shared_ptr<engine::Sprite> GetUISprite(const std::string& strSpriteName);
  // The sprite spriteName + ".png" of the atlas template atlName; null when either is missing.
  std::shared_ptr<engine::Sprite> GetUIAtlas(const std::string& atlName, const std::string& spriteName);
  // The built-in sound clip at "music/" + path (its bytes), or null.
  std::shared_ptr<const std::string> GetAudioTones(const std::string& path);
  engine::SceneObject* LoadResourcesUI(const std::string& path, ResourceLoadType resType);
  engine::SceneObject* LoadAssetBundleUI(const std::string& path, ResourceLoadType resType);
};

const char* ResourceLoadTypeName(ResourceLoadType type);
