#pragma once
// A small state stack for a form component: states registered by id, pushed over one
// another (the one below pauses) and popped (the one below resumes), and a by-name look-up
// of child objects that remembers what it found.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/form/ui_component.h"

class UIState {
 public:
  virtual ~UIState() = default;
  bool IsEnter() const { return isEnter_; }
  void SetIsEnter(bool enter) { isEnter_ = enter; }

  virtual void OnRegister() {}
  virtual void OnRemove() {}
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  virtual void OnPause() {}
  virtual void OnResume() {}

 private:
  bool isEnter_ = false;
};

class UIConfigLegacy {
 public:
  // A prefix gets a trailing "/" when it lacks one.
  UIConfigLegacy(engine::Transform* trans, std::optional<std::string> strPathPrefix = std::nullopt);

  // The child at that path under the root; a miss logs unless ignoreNull and is asked
  // again next time.
  engine::SceneObject* Get(const std::string& name, bool ignoreNull = false);
  engine::SceneObject* operator[](const std::string& name) { return Get(name); }
  template <class T>
  T* Get(const std::string& name, bool ignoreNull = false) {
    engine::SceneObject* o = Get(name, ignoreNull);
    return o ? o->GetComponent<T>() : nullptr;
  }

 private:
  engine::Ref<engine::SceneObject> m_rootTrans;
  std::optional<std::string> m_strPathPrefix;
  std::map<std::string, engine::Ref<engine::SceneObject>> m_uiObjDict;
};

class UIFrame : public UGUI::CUIComponent {
 public:
  void Awake() override;
  void OnDestroy() override;

  UIConfigLegacy& uiConfig();

  // Registering an id twice is a misuse and throws.
  void RegisterState(std::uint32_t stateID, std::shared_ptr<UIState> state);
  void UnregisterState(std::uint32_t stateID);
  UIState* PushState(std::uint32_t stateID);
  UIState* PopState();
  int GetStateCount() const { return static_cast<int>(m_stateStack.size()); }
  // Null (and an error) on an empty stack.
  UIState* GetTopState() const;

  engine::SceneObject* Get(const std::string& name, bool ignoreNull = false) { return uiConfig().Get(name, ignoreNull); }
  engine::SceneObject* operator[](const std::string& name) { return Get(name); }
  template <class T>
  T* Get(const std::string& name, bool ignoreNull = false) {
    return uiConfig().Get<T>(name, ignoreNull);
  }

 protected:
  virtual void OnInitState() {}

 private:
  std::unique_ptr<UIConfigLegacy> _uiConfig;
  std::map<std::uint32_t, std::shared_ptr<UIState>> m_registedState;
  // A state unregistered while stacked stays alive until it is popped.
  std::vector<std::shared_ptr<UIState>> m_stateStack;
  std::shared_ptr<UIState> popped_;  // the last popped state, so the pointer returned stays valid
};
