#pragma once
// CUILocalization: shows the text of its key (looked up in the text manager) on the text
// label of its object, once texts are loaded. Un-initialising forgets the key.

#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "ui/form/ui_component.h"

namespace UGUI {

class CUILocalization : public CUIComponent {
 public:
  std::string m_key;

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;

  void SetKey(const std::string& key);
  // Leaves the label as it is without a label, a key or loaded texts.
  void SetDisplay();

 private:
  engine::Ref<engine::Text> m_text;
};

}  // namespace UGUI
