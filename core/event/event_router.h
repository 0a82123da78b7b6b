#pragma once
// EventRouter: the framework's typed router from an event id to one combined handler of
// zero to four arguments. A broadcast calls the handlers only when its argument types are
// those they were registered with; otherwise it logs the type error and calls nothing.
// The argument types are always named at the call: BroadCastEvent<std::string>(id, path).
// Main thread only.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "core/framework/singleton.h"
#include "engine/base/delegate.h"

class EventRouter : public Framework::CSingleton<EventRouter> {
 public:
  template <class... A>
  using Handler = engine::Delegate<void(A...)>;
  template <class... A>
  using Combined = engine::Event<void(A...)>;

  // Combines `handler` into the id's handlers. A handler of another argument list than
  // the one stored is refused: the type error is logged and std::invalid_argument thrown
  // (the id is taken), leaving the stored handlers as they were.
  template <class... A>
  void AddEventHandler(const std::string& eventType, std::type_identity_t<Handler<A...>> handler) {
    static_assert(sizeof...(A) <= 4, "at most four arguments");
    Combined<A...>* stored = nullptr;
    if (GetDelegate<A...>(eventType, stored)) {
      stored->Add(std::move(handler));
      return;
    }
    if (m_eventTable.count(eventType))
      throw std::invalid_argument("An item with the same key has already been added. Key: " + eventType);
    auto handlers = std::make_shared<Combined<A...>>();
    handlers->Add(std::move(handler));
    m_eventTable.emplace(eventType, Entry{std::type_index(typeid(Combined<A...>)), sizeof...(A), handlers});
  }

  // Takes the last equal handler out; drops the id when none remains.
  template <class... A>
  void RemoveEventHandler(const std::string& eventType, const std::type_identity_t<Handler<A...>>& handler) {
    Combined<A...>* stored = nullptr;
    if (!GetDelegate<A...>(eventType, stored)) return;
    stored->Remove(handler);
    if (stored->Empty()) m_eventTable.erase(eventType);
  }

  template <class... A>
  void BroadCastEvent(const std::string& eventType, std::type_identity_t<A>... args) {
    Combined<A...>* stored = nullptr;
    if (!GetDelegate<A...>(eventType, stored)) return;
    // Keep the handlers alive while they run, even if one of them removes the id.
    std::shared_ptr<void> keep = m_eventTable.at(eventType).handlers;
    stored->Invoke(args...);
  }

  void ClearAllEvents() { m_eventTable.clear(); }
  bool HasEvent(const std::string& eventType) const { return m_eventTable.count(eventType) != 0; }

  // True with the stored handlers when handlers of this argument list are stored under
  // the id; false with null when the id is absent; false with null after logging
  // "消息类型错误:base:<stored type>,target<Action>" when another list is stored.
  template <class... A>
  bool GetDelegate(const std::string& eventType, Combined<A...>*& action) {
    action = nullptr;
    auto it = m_eventTable.find(eventType);
    if (it == m_eventTable.end()) return false;
    if (it->second.type != std::type_index(typeid(Combined<A...>))) {
      LogTypeError(it->second.arity);
      return false;
    }
    action = static_cast<Combined<A...>*>(it->second.handlers.get());
    return true;
  }

 private:
  struct Entry {
    std::type_index type;
    std::size_t arity;
    std::shared_ptr<void> handlers;
  };

  static void LogTypeError(std::size_t storedArity);

  std::unordered_map<std::string, Entry> m_eventTable;
};
