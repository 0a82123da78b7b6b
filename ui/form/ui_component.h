#pragma once
// CUIComponent: the base of everything that lives on a form and follows its lifecycle.
// It finds the nearest form at or above its object when created and registers with it;
// the form then passes open, close, hide, appear, sorting and per-frame steps on to it.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace UGUI {

class CUIForm;
class CUIList;

enum enCustomUpdateFlag { eNone = 0, eUpdate = 1, eLateUpdate = 2, eAll = 3 };

class CUIComponent : public engine::Behaviour {
 public:
  // Asks the nearest form for registration (creation step).
  void Awake() override;
  void OnDestroy() override;

  virtual void Initialize(CUIForm* formScript);
  virtual void UnInitialize();

  virtual void OnOpen() {}
  virtual void OnClose() {}
  virtual void OnHide() {}
  virtual void OnAppear() {}
  virtual void SetSortingOrder(int /*sortingOrder*/) {}
  virtual void CustomUpdate() {}
  virtual void CustomLateUpdate() {}

  CUIForm* myForm() const;
  bool isInitialized() const { return m_isInitialized; }
  int updateFlags() const { return m_customUpdateFlags; }
  bool HasCustomUpdateFlag(int customUpdateFlag) const { return (m_customUpdateFlags & customUpdateFlag) != 0; }
  // Initialize(myForm) on every component at or below root, inactive ones included.
  void InitializeComponent(engine::SceneObject* root);

  // The list whose element this component's object is, and its index there.
  void SetBelongedList(engine::Ref<CUIList> belongedListScript, int index) {
    m_belongedListScript = belongedListScript;
    m_indexInlist = index;
  }
  const engine::Ref<CUIList>& belongedList() const { return m_belongedListScript; }
  int indexInList() const { return m_indexInlist; }

  // A clone of source next to it under the same parent, at the same world position, with
  // the source's rect layout and local placement; its components register by themselves.
  engine::SceneObject* Instantiate(engine::SceneObject* source) const { return DuplicateGO(source); }
  static engine::SceneObject* DuplicateGO(engine::SceneObject* source);

  // Depth first: T on go itself, else in each child's subtree in child order; inactive
  // objects too.
  template <class T>
  static T* GetComponentInChildren(engine::SceneObject* go) {
    if (!go) return nullptr;
    if (T* t = go->GetComponent<T>()) return t;
    for (std::size_t i = 0; i < go->childCount(); ++i)
      if (T* t = GetComponentInChildren<T>(go->GetChild(i))) return t;
    return nullptr;
  }

 protected:
  int m_customUpdateFlags = eNone;
  bool m_isInitialized = false;
  engine::Ref<CUIList> m_belongedListScript;
  int m_indexInlist = 0;

 private:
  engine::Ref<CUIForm> myForm_;
};

}  // namespace UGUI
