#pragma once
// BaseUIForm: the base of every screen controller. It asks for the per-frame hook and
// keeps the message-bus handlers it registered, to remove them when its form closes.

#include <map>
#include <string>

#include "core/event/event_dispatcher.h"
#include "ui/form/ui_component.h"

namespace UGUI {

class BaseUIForm : public CUIComponent {
 public:
  void Initialize(CUIForm* formScript) override;
  void OnOpen() override;
  void OnClose() override;

  void addMessageListener(const std::string& eventName, EventDispatcher::Callback call);
  void removeMessageListeners();
  void InitMessageListenerCache() { m_messageListenerCache.clear(); }
  std::size_t listenerCacheSize() const { return m_messageListenerCache.size(); }

 private:
  std::map<std::string, EventDispatcher::Callback> m_messageListenerCache;
};

}  // namespace UGUI
