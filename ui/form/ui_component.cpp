#include "ui/form/ui_component.h"

#include "ui/form/ui_form.h"

namespace UGUI {

void CUIComponent::Awake() {
  Initialize(GetComponentInParent<CUIForm>(true));
}

void CUIComponent::OnDestroy() { UnInitialize(); }

CUIForm* CUIComponent::myForm() const { return myForm_.Get(); }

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
