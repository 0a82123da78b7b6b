/*
 * Keeps a text label in step with its key: setting the key and initialising both end in
 * SetDisplay, so either may come first. A key set before there is a label is only stored, and
 * shown once Initialize has found one.
 */
#include "ui/form/ui_localization.h"

#include "content/text/text_manager.h"

namespace UGUI {

void CUILocalization::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  CUIComponent::Initialize(formScript);
  m_text = GetComponent<engine::Text>();
  SetDisplay();
}

void CUILocalization::UnInitialize() {
  if (!m_isInitialized) return;
  m_key.clear();
  m_text.Reset();
  CUIComponent::UnInitialize();
}

void CUILocalization::SetKey(const std::string& key) {
  m_key = key;
  SetDisplay();
}

void CUILocalization::SetDisplay() {
  engine::Text* label = m_text.Get();
  if (!label || m_key.empty() || !CTextManager::HasInstance()) return;
  const CTextManager* texts = CTextManager::Instance();
  if (!texts->IsTextLoaded()) return;
  label->SetText(texts->GetText(m_key));
}

}  // namespace UGUI
