/*
 * Ties an effect's renderers, visibility and scale to the form it lives under. Initialize caches
 * the renderers of the object's tree and then applies the form's current state; after that
 * SetSortingOrder works on the cache alone, while OnHide and OnAppear act on the objects. Whenever
 * the tree changes, the cache has to be rebuilt, as LoadRes does.
 */
#include "ui/form/ui_particle_script.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_scaler.h"
#include "ui/form/particle_scaler.h"
#include "ui/form/ui_form.h"

namespace UGUI {

namespace {

// The layer is set object by object, so the whole tree has to be walked.
void SetLayerOfTree(engine::SceneObject* o, int layer) {
  o->SetLayer(layer);
  for (std::size_t i = 0; i < o->childCount(); ++i) SetLayerOfTree(o->GetChild(i), layer);
}

void CollectRenderers(engine::SceneObject* o, std::array<engine::Ref<engine::RendererComponent>,
                                                           CUIParticleScript::kMaxRenderers>& out, int& count) {
  for (auto* r : o->GetComponents<engine::RendererComponent>()) {
    // Once the fixed array is full, further renderers are left out and will not follow the form's
    // sorting order.
    if (count >= static_cast<int>(out.size())) return;
    out[static_cast<std::size_t>(count++)] = r;
  }
  for (std::size_t i = 0; i < o->childCount() && count < static_cast<int>(out.size()); ++i)
    CollectRenderers(o->GetChild(i), out, count);
}

}  // namespace

void CUIParticleScript::OnDestroy() {
  UnInitialize();
  CUIComponent::OnDestroy();
}

void CUIParticleScript::InitializeRenderers() {
  m_renderers = {};
  m_rendererCount = 0;
  CollectRenderers(sceneObject(), m_renderers, m_rendererCount);
}

void CUIParticleScript::ApplyFormState() {
  if (m_isFixScaleToForm) ResetScale();
  if (m_isFixScaleToParticleSystem) ResetParticleScale();
  // The form may already be hidden when the effect joins it, so the hidden state is applied here.
  if (CUIForm* form = myForm(); form && form->IsHided()) OnHide();
}

void CUIParticleScript::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  InitializeRenderers();
  CUIComponent::Initialize(formScript);
  ApplyFormState();
  m_isInitialized = true;
}

void CUIParticleScript::UnInitialize() {
  if (!m_isInitialized) return;
  m_renderers = {};
  m_rendererCount = 0;
  m_resPath.clear();
  CUIComponent::UnInitialize();
}

void CUIParticleScript::SetSortingOrder(int sortingOrder) {
  // Entries whose renderer has been destroyed since the scan come back null and are skipped.
  for (int i = 0; i < m_rendererCount; ++i)
    if (auto* r = m_renderers[static_cast<std::size_t>(i)].Get()) r->SetSortingOrder(sortingOrder);
}

void CUIParticleScript::OnHide() {
  if (m_isEndlessPlay) SetLayerOfTree(sceneObject(), kHiddenLayer);
  else sceneObject()->SetActive(false);
}

void CUIParticleScript::OnAppear() {
  if (m_isEndlessPlay) SetLayerOfTree(sceneObject(), kUiLayer);
  else sceneObject()->SetActive(true);
}

void CUIParticleScript::ResetScale() {
  CUIForm* form = myForm();
  if (!form) return;
  // Cancels the form's scale: at 0.5 the effect gets 2. A scale of 0 has no inverse and is left
  // alone.
  const float s = form->sceneObject()->transform().localScale().x;
  if (s == 0) return;
  sceneObject()->transform().SetLocalScale({1 / s, 1 / s, 0});
}

void CUIParticleScript::ResetParticleScale() {
  CUIForm* form = myForm();
  if (!form) return;
  float scale = 1;
  engine::CanvasScaler* scaler = form->GetCanvasScaler();
  auto* rt = form->sceneObject()->GetComponent<engine::RectTransform>();
  // Applies only when the scaler matches width alone. The scale is screen aspect over reference
  // aspect: a 1200 x 500 form against a 1000 x 500 reference gives 2.4 / 2 = 1.2. Otherwise it
  // stays 1.
  if (scaler && rt && scaler->matchWidthOrHeight() == 0) {
    const engine::Rect r = rt->rect();
    const engine::Vector2 ref = scaler->referenceResolution();
    if (r.height > 0 && ref.y > 0 && ref.x > 0) scale = (r.width / r.height) / (ref.x / ref.y);
  }
  InitializeParticleScaler(sceneObject(), scale);
}

void CUIParticleScript::InitializeParticleScaler(engine::SceneObject* gameObject, float scale) {
  if (!gameObject) return;
  auto* scaler = gameObject->GetComponent<ParticleScaler>();
  if (!scaler) scaler = gameObject->AddComponent<ParticleScaler>();
  // An unchanged scale ends here, so repeated calls do not apply it again.
  if (scaler->particleScale == scale) return;
  scaler->alsoScaleGameobject = false;
  scaler->particleScale = scale;
  scaler->CheckAndApplyScale();
}

void CUIParticleScript::ClearRes() {
  m_renderers = {};
  m_rendererCount = 0;
  if (sceneObject()->childCount() == 0) return;
  engine::SceneObject* first = sceneObject()->GetChild(0);
  // Detached before it is destroyed, so the rescan in LoadRes cannot pick up its renderers again.
  first->transform().SetParent(nullptr, true);
  engine::Destroy(first);
}

void CUIParticleScript::LoadRes(const std::string& resName) {
  if (!m_isInitialized) return;
  m_resPath = resName;
  ClearRes();
  InitializeRenderers();
  // Must follow the rescan, because the sorting order reaches only cached renderers.
  if (CUIForm* form = myForm()) SetSortingOrder(form->GetSortingOrder());
  ApplyFormState();
}

}  // namespace UGUI
