/*
 * Gets atlases through the resource system and remembers them by id, and switches UI graphics to
 * grey. Each load yields an asset whose template AtlasOf turns into an atlas, or null when either
 * is absent. Get loads at once, while SetSprite uses an atlas already loaded or waits for an
 * asynchronous one.
 */
#include "content/atlas/ab_atlas_mgr.h"

#include "content/atlas/ab_atlas.h"
#include "content/atlas/c_ui_grey.h"
#include "content/res/ab_mgr.h"
#include "content/res/c_asset.h"
#include "core/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"

namespace {
std::shared_ptr<AbAtlas> AtlasOf(const std::shared_ptr<CAsset>& asset) {
  return asset ? AbAtlas::FromTemplate(asset->resPrefab()) : nullptr;
}
}  // namespace

AbAtlasMgr::~AbAtlasMgr() = default;

const std::shared_ptr<engine::Material>& AbAtlasMgr::defaultGreyMat() {
  if (!_defaultGreyMat) _defaultGreyMat = engine::Material::Create(kDefaultGreyShader);
  return _defaultGreyMat;
}

// The key is a bare address that does not keep the texture alive, and adding the same texture
// again replaces its atlas.
void AbAtlasMgr::Add(const engine::Texture* texture, std::shared_ptr<AbAtlas> atlas) { atlasDict[texture] = std::move(atlas); }
void AbAtlasMgr::Remove(const engine::Texture* texture) { atlasDict.erase(texture); }
std::shared_ptr<AbAtlas> AbAtlasMgr::Get(const engine::Texture* texture) const {
  auto it = atlasDict.find(texture);
  return it == atlasDict.end() ? nullptr : it->second;
}

std::shared_ptr<AbAtlas> AbAtlasMgr::GetUIAtlas(const std::string& atlasName) {
  ABSystem* abs = ABSystem::Instance();
  if (!abs) return nullptr;
  return AtlasOf(abs->LoadImme(AbTag::Debug, enResType::ePrefab, "assets/bundle/atlas/" + atlasName + ".prefab"));
}

void AbAtlasMgr::LoadAtlas(enAtlas key, const std::string& assetName,
                           std::function<void(std::shared_ptr<AbAtlas>)> callback) {
  ABSystem* abs = ABSystem::Instance();
  // The manager may be gone (quit) by the time the load is done.
  auto done = [key, callback](const std::shared_ptr<CAsset>& asset) {
    std::shared_ptr<AbAtlas> atlas = AtlasOf(asset);
    // A null atlas is entered too; Get and SetSprite treat a null entry as not loaded.
    if (AbAtlasMgr::HasInstance()) AbAtlasMgr::Instance()->m_atlasLoadedMap.try_emplace(key, atlas);
    if (callback) callback(atlas);
  };
  // If the load cannot start, done runs right away, so the callback may fire with null before
  // LoadAtlas returns.
  if (!abs || !abs->LoadAsync(AbTag::Atlas, enResType::ePrefab, assetName, done)) done(nullptr);
}

std::string AbAtlasMgr::TemplateOf(enAtlas key) const {
  auto it = m_atlasNameMap.find(key);
  return it == m_atlasNameMap.end() ? std::string() : it->second;
}

std::shared_ptr<AbAtlas> AbAtlasMgr::Get(enAtlas key) {
  if (auto it = m_atlasLoadedMap.find(key); it != m_atlasLoadedMap.end() && it->second) return it->second;
  const std::string name = TemplateOf(key);
  ABSystem* abs = ABSystem::Instance();
  if (name.empty() || !abs) return nullptr;
  std::shared_ptr<AbAtlas> atlas = AtlasOf(abs->LoadImme(AbTag::Atlas, enResType::ePrefab, name));
  // Assignment, unlike try_emplace, replaces a null entry left by an earlier failed load.
  m_atlasLoadedMap[key] = atlas;
  return atlas;
}

void AbAtlasMgr::SetSprite(engine::Image* image, enAtlas key, const std::string& sptName, bool /*applyMaterial*/,
                           bool nativeSize) {
  if (auto it = m_atlasLoadedMap.find(key); it != m_atlasLoadedMap.end() && it->second) {
    it->second->SetSprite(image, sptName, false, nativeSize);
    return;
  }
  const std::string name = TemplateOf(key);
  // An id with no template name leaves the image as it was.
  if (name.empty()) return;
  engine::Ref<engine::Image> target(image);  // the image may be gone when the atlas arrives
  LoadAtlas(key, name, [target, sptName, nativeSize](std::shared_ptr<AbAtlas> atlas) {
    if (atlas && target.Get()) atlas->SetSprite(target.Get(), sptName, false, nativeSize);
  });
}

// Handles every graphic below the object, adding a CUIGrey to an owner that has none, even when
// restoring.
void AbAtlasMgr::SetGrey(engine::SceneObject* object, bool isGrey) {
  if (!object) return;
  for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>(true)) {
    engine::SceneObject& owner = *graphic->sceneObject();
    CUIGrey* grey = owner.GetComponent<CUIGrey>();
    if (!grey) {
      grey = owner.AddComponent<CUIGrey>();
      // Init runs only for a new component. Running it again on a greyed graphic would record the
      // grey copy as the material to restore.
      grey->Init(graphic);
    }
    grey->SetGrey(isGrey);
  }
}

// Created on first use and shared, so a change to the returned material reaches all its holders.
std::shared_ptr<engine::Material> ShaderUtil::GrayMaterial() {
  if (!mGrayMat) mGrayMat = engine::Material::Create("Unlit/UIGrayScale");
  return mGrayMat;
}

std::shared_ptr<engine::Material> ShaderUtil::BlurEffevtMaterial() {
  if (!mBlurMat) mBlurMat = engine::Material::Create("Custom/UISimpleBlurEffect");
  return mBlurMat;
}
