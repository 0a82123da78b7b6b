/*
 * Turns names and paths into templates, scene instances, sprites and sound bytes, taken from the
 * built-in resources or through ABSystem::ui(). The loaders for built-in templates test Exists
 * first and turn a load exception into null, so a missing and an unreadable file end the same way:
 * one error line and a null result. Only GetUIAtlas keeps state here, in the static spriteDates
 * map.
 */
#include "content/ui_res/resource_manager.h"

#include <exception>

#include "content/atlas/ab_atlas.h"
#include "content/res/ab_mgr.h"
#include "content/res/ab_object.h"
#include "content/ui_res/ab_ui_system.h"
#include "core/log/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/template/template.h"

// Any value other than AssetBundle gives the second text, which prefixes the "don't find prefab"
// log lines.
const char* ResourceLoadTypeName(ResourceLoadType type) {
  return type == ResourceLoadType::AssetBundle ? "AssetBundle" : "RecesourceLoad";
}

std::shared_ptr<const engine::Template> ResourceManager::LoadTemplate(const std::string& path) {
  std::shared_ptr<const engine::Template> tpl;
  if (engine::Resources::Exists(path, engine::ResourceKind::Template)) {
    try {
      tpl = engine::Template::Load(path);
    } catch (const std::exception&) {
      tpl = nullptr;  // the template reader has logged the file and what is wrong
    }
  }
  if (!tpl) LOG::Error("Resources Load Error : path is '" + path + "'", true);
  return tpl;
}

engine::SceneObject* ResourceManager::Load(const std::string& path, engine::SceneObject* parent, bool needInstant) {
  auto tpl = LoadTemplate(path);
  // The template is loaded even without needInstant, so a missing path is still logged; null alone
  // therefore does not mean failure.
  if (!tpl || !needInstant) return nullptr;
  return engine::Instantiate(*tpl, parent);
}

std::shared_ptr<engine::Sprite> ResourceManager::GetUISprite(const std::string& strSpriteName) {
  return ABSystem::ui().GetAtlasSprite(strSpriteName);
}

std::shared_ptr<engine::Sprite> ResourceManager::GetUIAtlas(const std::string& atlName, const std::string& spriteName) {
  auto it = spriteDates.find(atlName);
  if (it == spriteDates.end()) {
    auto tpl = ABSystem::ui().GetGameObject(AbTag::Global, "assets/bundle/tujiPrefeb/" + atlName + ".prefab");
    // Whatever FromTemplate returns is stored, null included, so each name is looked up once while
    // its entry stays. For "hero" and "a" the path ends in "hero.prefab" and the sprite asked for
    // is "a.png".
    it = spriteDates.emplace(atlName, AbAtlas::FromTemplate(tpl)).first;
  }
  return it->second ? it->second->GetSprite(spriteName + ".png") : nullptr;
}

std::shared_ptr<engine::Sprite> ResourceManager::GetUITexture(const std::string& strSpriteName) {
  return ABSystem::ui().GetUITexture(AbTag::Global, "assets/bundle/UI/UITexture/" + strSpriteName + ".png");
}

std::shared_ptr<const std::string> ResourceManager::GetAudioTones(const std::string& path) {
  std::string error;
  auto obj = LoadBuiltinObject(AudioTonesPath + path, EngineType::AudioClip, error);
  // The error text stays local; a caller learns of a failure from null.
  return obj ? obj->bytes : nullptr;
}

engine::SceneObject* ResourceManager::LoadResourcesUI(const std::string& path, ResourceLoadType resType) {
  std::shared_ptr<const engine::Template> tpl;
  if (engine::Resources::Exists(path, engine::ResourceKind::Template)) {
    try {
      tpl = engine::Template::Load(path);
    } catch (const std::exception&) {
    }
  }
  // A template that threw while loading arrives here as null too.
  if (!tpl) {
    LOG::Error(std::string(ResourceLoadTypeName(resType)) + ",don't find prefab:" + path, true);
    return nullptr;
  }
  return engine::Instantiate(*tpl);
}

engine::SceneObject* ResourceManager::LoadAssetBundleUI(const std::string& path, ResourceLoadType resType) {
  auto tpl = ABSystem::ui().GetGameObject(AbTag::Global, path);
  if (!tpl) {
    LOG::Error(std::string(ResourceLoadTypeName(resType)) + ",don't find prefab:" + path, true);
    return nullptr;
  }
  return engine::Instantiate(*tpl);
}
