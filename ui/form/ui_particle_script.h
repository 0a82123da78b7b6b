#pragma once
// CUIParticleScript: an effect that lives under a form. Its renderers follow the form's
// sorting order; when the form hides, an endless effect moves to the hidden layer and
// keeps running, any other is switched off. Optionally it undoes the form's scale or
// scales its particles to the screen's aspect.

#include <array>
#include <string>

#include "engine/render/renderer_component.h"
#include "engine/scene/ref.h"
#include "ui/form/ui_component.h"

namespace UGUI {

class CUIParticleScript : public CUIComponent {
 public:
  static constexpr std::size_t kMaxRenderers = 100;
  static constexpr int kUiLayer = 5;
  static constexpr int kHiddenLayer = 31;

  std::string m_resPath;
  bool m_isFixScaleToForm = false;
  bool m_isFixScaleToParticleSystem = false;
  bool m_isEndlessPlay = true;

  void OnDestroy() override;
  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;
  void OnHide() override;
  void OnAppear() override;
  void SetSortingOrder(int sortingOrder) override;

  void LoadRes(const std::string& resName);
  void LoadRes() {}
  void ClearRes();
  // The renderers at or below the object, depth first, inactive ones included; at most
  // kMaxRenderers of them are kept.
  void InitializeRenderers();
  void ResetScale();
  void ResetParticleScale();
  static void InitializeParticleScaler(engine::SceneObject* gameObject, float scale);

  int rendererCount() const { return m_rendererCount; }

 private:
  void ApplyFormState();

  std::array<engine::Ref<engine::RendererComponent>, kMaxRenderers> m_renderers;
  int m_rendererCount = 0;
};

}  // namespace UGUI
