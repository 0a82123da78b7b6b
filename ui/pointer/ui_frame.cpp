/*
 * Implements a stack of UI states and a cached search for child objects. States are registered by
 * id, and pushing looks the id up, pauses the current top and enters or resumes the new one;
 * popping reverses this. The registry and the stack share ownership, so removing a state from one
 * leaves it valid in the other.
 */
#include "ui/pointer/ui_frame.h"

#include <stdexcept>

#include "core/log/log.h"

UIConfigLegacy::UIConfigLegacy(engine::Transform* trans, std::optional<std::string> strPathPrefix)
    : m_rootTrans(trans ? trans->sceneObject() : nullptr), m_strPathPrefix(std::move(strPathPrefix)) {
  // The empty check must come first, as back() on an empty string is undefined. An empty prefix
  // becomes "/".
  if (m_strPathPrefix && (m_strPathPrefix->empty() || m_strPathPrefix->back() != '/')) *m_strPathPrefix += '/';
}

// With prefix "Root/Panel/", the name "UI/Root/Panel/Btn" is searched as "Root/Panel/Btn". Results
// are cached under the full name as given.
engine::SceneObject* UIConfigLegacy::Get(const std::string& name, bool ignoreNull) {
  if (auto it = m_uiObjDict.find(name); it != m_uiObjDict.end()) return it->second.Get();
  std::string path = name;
  if (m_strPathPrefix) {
    // The path runs from the prefix on; a name without it is taken as it stands.
    if (auto at = name.find(*m_strPathPrefix); at != std::string::npos) path = name.substr(at);
  }
  engine::SceneObject* root = m_rootTrans.Get();
  engine::SceneObject* found = root ? root->Find(path) : nullptr;
  if (found) {
    m_uiObjDict[name] = found;
    return found;
  }
  if (!ignoreNull) LOG::Error("找不到UI控件:" + name);
  return nullptr;
}

void UIFrame::Awake() {
  UGUI::CUIComponent::Awake();
  OnInitState();
}

UIConfigLegacy& UIFrame::uiConfig() {
  if (!_uiConfig) _uiConfig = std::make_unique<UIConfigLegacy>(transform());
  return *_uiConfig;
}

void UIFrame::RegisterState(std::uint32_t stateID, std::shared_ptr<UIState> state) {
  if (!state) throw std::invalid_argument("UIFrame::RegisterState needs a state");
  if (m_registedState.count(stateID)) throw std::logic_error("UIState registered twice: " + std::to_string(stateID));
  // Stored before the callback, so OnRegister can already push its own id.
  m_registedState.emplace(stateID, state);
  state->OnRegister();
}

void UIFrame::UnregisterState(std::uint32_t stateID) {
  auto it = m_registedState.find(stateID);
  if (it == m_registedState.end()) return;
  // Moved out before the erase, so the state outlives OnRemove and the id is already free while it
  // runs.
  std::shared_ptr<UIState> state = std::move(it->second);
  m_registedState.erase(it);
  state->OnRemove();
}

UIState* UIFrame::PushState(std::uint32_t stateID) {
  auto it = m_registedState.find(stateID);
  if (it == m_registedState.end()) {
    LOG::Error("未注册UIState:stateID = " + std::to_string(stateID));
    return nullptr;
  }
  std::shared_ptr<UIState> state = it->second;
  if (!m_stateStack.empty()) m_stateStack.back()->OnPause();
  m_stateStack.push_back(state);
  // A state still marked as entered, because it is also further down the stack, is resumed instead
  // of entered again.
  if (state->IsEnter()) {
    state->OnResume();
  } else {
    state->SetIsEnter(true);
    state->OnEnter();
  }
  return state.get();
}

UIState* UIFrame::PopState() {
  if (m_stateStack.empty()) return nullptr;
  std::shared_ptr<UIState> state = m_stateStack.back();
  m_stateStack.pop_back();
  // Cleared so that the next push calls OnEnter again.
  state->SetIsEnter(false);
  state->OnExit();
  if (!m_stateStack.empty()) m_stateStack.back()->OnResume();
  // The registry keeps it alive; one unregistered while stacked lives on in `popped_`.
  popped_ = state;
  return state.get();
}

UIState* UIFrame::GetTopState() const {
  if (m_stateStack.empty()) {
    LOG::Error("UIFrame::GetTopState on an empty state stack");
    return nullptr;
  }
  return m_stateStack.back().get();
}

void UIFrame::OnDestroy() {
  UGUI::CUIComponent::OnDestroy();
  while (!m_stateStack.empty()) PopState();
  // Runs after the stack is emptied, so each stacked state gets OnExit before OnRemove.
  for (auto& [id, state] : m_registedState) state->OnRemove();
  m_registedState.clear();
}
