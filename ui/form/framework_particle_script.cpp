/*
 * Creates a particle effect under this component and sorts it with its form. OnOpen calls LoadRes,
 * which copies the template in prefabEffect or, if that is empty, loads m_resPath; the named
 * overload sets that path on an initialised component and then brings the effect in line with the
 * form.
 */
#include "ui/form/framework_particle_script.h"

#include "content/res/ab_mgr.h"
#include "content/ui_res/ab_ui_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/template/template.h"
#include "engine/ui/canvas.h"
#include "ui/form/ui_depth.h"
#include "ui/form/ui_form.h"

namespace Framework {

void CUIParticleScript::OnOpen() {
  CUIComponent::OnOpen();
  LoadRes();
}

void CUIParticleScript::LoadRes() {
  // An effect that still exists is kept, so opening again makes no second copy.
  if (m_fxObj) return;
  engine::SceneObject* fx = nullptr;
  if (!prefabEffect.empty()) {
    fx = engine::Instantiate(prefabEffect.path);
  } else if (!m_resPath.empty()) {
    std::shared_ptr<CAsset> loaded = ABSystem::ui().bundle.LoadImme(AbTag::Null, enResType::ePrefab, m_resPath, true);
    asset = loaded;
    if (std::shared_ptr<CAsset> held = asset.handle()) {
      // Retained under a name made from this component's address, before the copy is made.
      held->Retain(AbRef(static_cast<const void*>(this)));
      fx = held->Instantiate();
    }
  }
  if (fx) {
    engine::Transform& t = fx->transform();
    t.SetParent(&sceneObject()->transform(), false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(engine::Vector3::One());
    m_fxObj = fx;
  }
  if (!m_fxObj) return;
  auto* depth = GetComponent<UGUI::UIDepth>();
  if (!depth) depth = sceneObject()->AddComponent<UGUI::UIDepth>();
  // The order has to be set before ResetOrder is called to apply it.
  depth->order = addSortingOrder;
  depth->ResetOrder();
}

void CUIParticleScript::LoadRes(const std::string& resName) {
  if (!m_isInitialized) return;
  m_resPath = resName;
  LoadRes();
  // The form may already be sorted or hidden by now, so its present state is applied to the new
  // effect.
  if (UGUI::CUIForm* form = myForm()) {
    SetSortingOrder(form->GetSortingOrder());
    if (form->IsHided()) OnHide();
  }
}

void CUIParticleScript::InitPS() {
  // Cleared so that Initialize can run again on a component already initialised.
  m_isInitialized = false;
  Initialize(GetComponentInParent<UGUI::CUIForm>(true));
}

void CUIParticleScript::SetSortingOrder() {
  auto* canvas = GetComponentInParent<engine::Canvas>(true);
  SetSortingOrder(canvas ? canvas->sortingOrder() : 0);
}

}  // namespace Framework
