#pragma once
// Framework::CUIParticleScript: an effect made when its form first opens, from a template
// or from an asset path, placed under the component's object and drawn at the form's
// sorting order plus addSortingOrder (through a UIDepth). The loaded asset stays retained
// for the component's life.

#include <memory>
#include <string>

#include "content/res/c_asset.h"
#include "core/pool/pool_item_handle.h"
#include "engine/scene/ref.h"
#include "engine/template/field_codec.h"
#include "ui/form/ui_component.h"

namespace Framework {

class CUIParticleScript : public UGUI::CUIComponent {
 public:
  engine::TemplateRef prefabEffect;
  std::string m_resPath;
  bool m_isFixScaleToForm = false;
  bool m_isFixScaleToParticleSystem = false;
  PoolItemHandle<CAsset> asset;
  int addSortingOrder = 0;

  void OnOpen() override;
  void LoadRes();
  void LoadRes(const std::string& resName);
  // Registers with the nearest form again.
  void InitPS();
  void SetSortingOrder();
  using UGUI::CUIComponent::SetSortingOrder;

  engine::SceneObject* fxObj() const { return m_fxObj.Get(); }

 private:
  engine::Ref<engine::SceneObject> m_fxObj;
};

}  // namespace Framework
