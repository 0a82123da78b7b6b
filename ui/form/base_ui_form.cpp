/*
 * Gives screen controllers the update flag and ties their message handlers to the form's open and
 * close. Handlers go to the bus and into a record that OnOpen empties and OnClose uses to
 * unregister them.
 */
#include "ui/form/base_ui_form.h"

namespace UGUI {

void BaseUIForm::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  m_customUpdateFlags |= eUpdate;
  CUIComponent::Initialize(formScript);
}

void BaseUIForm::OnOpen() {
  CUIComponent::OnOpen();
  // The handlers stay with the bus; only the record is dropped.
  m_messageListenerCache.clear();
}

void BaseUIForm::OnClose() {
  CUIComponent::OnClose();
  removeMessageListeners();
}

void BaseUIForm::addMessageListener(const std::string& eventName, EventDispatcher::Callback call) {
  EventDispatcher::AddMessageListener(eventName, call);
  m_messageListenerCache.emplace(eventName, std::move(call));
}

void BaseUIForm::removeMessageListeners() {
  // Taken into a local first, so the member is already empty while the bus is being called.
  auto cache = std::move(m_messageListenerCache);
  m_messageListenerCache.clear();
  for (const auto& [name, call] : cache) EventDispatcher::RemoveMessageListener(name, call);
}

}  // namespace UGUI
