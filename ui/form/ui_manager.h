#pragma once
// CUIManager: the form manager, a framework singleton. It owns the UI root, the UI camera
// and the event system; opens forms from their templates by path; keeps the open forms in
// drawing order; hides forms under a form that hides what is below it; lets input reach
// only the forms no modal form above blocks; and closes forms in two steps (pending, then
// closed in the next Update), pooling or destroying them.

#include <functional>
#include <string>
#include <vector>

#include "core/framework/singleton.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "ui/form/ui_form.h"

namespace engine {
class Camera;
class EventSystem;
class SceneObject;
}  // namespace engine

namespace UGUI {


struct CenterScreenRect {
  float x = 0, y = 0, width = 1, height = 1;
};

class CUIManager : public Framework::CSingleton<CUIManager> {
 public:
  static inline const engine::Vector2 s_resolution{1334, 750};
  static constexpr int s_formCameraDepth = 10;
  static constexpr int s_orthographicSize = 5;
  static constexpr const char* s_uiCameraName = "UICamera";

  void Init() override;
  void UnInit() override {}

  void Update();
  void LateUpdate();

  CUIForm* OpenForm(const std::string& formPath, bool useFormPool, bool useCameraRenderMode = true,
                    bool bReopen = false);
  void CloseForm(const std::string& formPath);
  void CloseForm(const CUIForm* formScript);
  void CloseForm(int formSequence);
  void CloseAllForm(const std::vector<std::string>* exceptFormNames, bool closeImmediately, bool clearFormPool);
  void ClearFormPool();

  CUIForm* GetForm(const std::string& formPath) const;
  CUIForm* GetForm(int formSequence) const;
  CUIForm* GetFormByInstanceID(int instID) const;
  template <class T>
  T* GetForm(const std::string& formPath) const;
  CUIForm* GetTopForm(bool containNonRaycaster) const;
  // The open forms bottom to top (after a sort); pending closes included.
  std::vector<CUIForm*> GetForms() const;
  std::vector<CUIForm*> GetPooledForms() const;
  bool HasForm() const { return !m_forms.empty(); }
  static std::string GetFormName(const std::string& formPath);

  void ResetAllFormHideOrShowState() { m_needUpdateRaycasterAndHide = true; }
  void DisableInput();
  void EnableInput();
  engine::EventSystem* GetEventSystem() const;
  engine::Camera* uiCamera() const;
  engine::SceneObject* uiRoot() const;
  void OnScreenResolutionChanged();

  // Raised with the open forms after every form-list pass.
  std::function<void(const std::vector<CUIForm*>&)> onFormSorted;
  CenterScreenRect m_centerScreenRect;

 private:
  int OpenOrderOf(int sequence) const;
  void RecycleForm(std::size_t index);
  void ProcessFormList(bool sort);
  void UpdateCenterRect();
  void RemoveSequence(int sequence);

  std::vector<engine::Ref<CUIForm>> m_forms;
  std::vector<engine::Ref<CUIForm>> m_pooledForms;
  int m_formSequence = 0;
  std::vector<int> m_existFormSequences;
  engine::Ref<engine::SceneObject> m_uiRoot;
  engine::Ref<engine::EventSystem> m_uiInputEventSystem;
  engine::Ref<engine::Camera> m_uiCamera;
  bool m_needSortForms = false;
  bool m_needUpdateRaycasterAndHide = false;
};

template <class T>
T* CUIManager::GetForm(const std::string& formPath) const {
  CUIForm* form = GetForm(formPath);
  return form ? form->sceneObject()->template GetComponent<T>() : nullptr;
}

}  // namespace UGUI

