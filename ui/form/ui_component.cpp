/*
 * Binds a component to its form for as long as the component lives. Creation looks up the form and
 * registers with it, which also hands over the current sorting order; destruction undoes this.
 * Both directions are guarded by m_isInitialized, so repeated calls do nothing. A separate helper
 * clones scene objects together with their rect layout.
 */
#include "ui/form/ui_component.h"

#include "ui/form/ui_form.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "engine/template/template.h"

namespace UGUI {

void CUIComponent::Awake() {
  Initialize(GetComponentInParent<CUIForm>(true));
}

void CUIComponent::OnDestroy() { UnInitialize(); }

CUIForm* CUIComponent::myForm() const { return myForm_.Get(); }

// The first call decides the form, even when it is null; later calls are ignored until
// UnInitialize. myForm_ is set before SetSortingOrder because an override may read myForm(), as
// UIDepth does.
void CUIComponent::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  myForm_ = formScript;
  if (formScript) {
    formScript->AddUIComponent(this);
    SetSortingOrder(formScript->GetSortingOrder());
  }
  m_isInitialized = true;
}

void CUIComponent::UnInitialize() {
  if (!m_isInitialized) return;
  // Leaves the registry while the form reference is still held.
  if (CUIForm* form = myForm_.Get()) form->RemoveUIComponent(this);
  myForm_.Reset();
  m_belongedListScript.Reset();
  m_isInitialized = false;
}

}  // namespace UGUI

namespace UGUI {

void CUIComponent::InitializeComponent(engine::SceneObject* root) {
  if (!root) return;
  CUIForm* form = myForm();
  for (CUIComponent* c : root->GetComponentsInChildren<CUIComponent>(true)) c->Initialize(form);
}

}  // namespace UGUI

namespace UGUI {

engine::SceneObject* CUIComponent::DuplicateGO(engine::SceneObject* source) {
  if (!source) return nullptr;
  engine::SceneObject* parent = source->parent();
  engine::SceneObject* clone = engine::Instantiate(source, parent, true);
  if (!clone) return nullptr;
  auto* from = source->GetComponent<engine::RectTransform>();
  auto* to = clone->GetComponent<engine::RectTransform>();
  // Local placement is written after the rect values, so it ends up equal to the source's. Without
  // a rect on both objects, the clone stays as instantiated.
  if (from && to) {
    to->SetPivot(from->pivot());
    to->SetAnchorMin(from->anchorMin());
    to->SetAnchorMax(from->anchorMax());
    to->SetOffsetMin(from->offsetMin());
    to->SetOffsetMax(from->offsetMax());
    to->transform()->SetLocalPosition(from->transform()->localPosition());
    to->transform()->SetLocalRotation(from->transform()->localRotation());
    to->transform()->SetLocalScale(from->transform()->localScale());
  }
  return clone;
}

}  // namespace UGUI
