#pragma once
// EventDispatcher: the game's message bus, keyed by message name (the KeyName constants).
// Main thread only. Listeners run last-added first; adding an equal listener (same target
// and method) twice keeps one entry. A listener's exception ends the dispatch and reaches
// the caller of Dispatch.
//
// A dispatch calls every listener that was registered when it began and is still
// registered when its turn comes, once each; listeners added during the dispatch wait for
// the next one.

#include <any>
#include <string>
#include <string_view>

#include "core/event/notification.h"
#include "engine/base/delegate.h"

class EventDispatcher {
 public:
  using Callback = engine::Delegate<void(Notification*)>;

  static void AddMessageListener(const std::string& name, Callback call);
  static void RemoveMessageListener(const std::string& name, const Callback& call);

  // Wraps data and type in a new Notification and dispatches it.
  static void Dispatch(const std::string& name, std::any data, std::string type);
  // Hands `arg` exactly as given (it may be null) to every listener of the name.
  static void Dispatch(const std::string& name, Notification* arg);

  // Listeners currently registered under the name (0 for a name never used).
  static std::size_t ListenerCount(const std::string& name);
  // Forgets every name and listener (tests and tear-down of a whole run). Called by a
  // listener, it ends every dispatch under way: the listeners they had still to call are
  // forgotten too, as any removed listener would be.
  static void Clear();
};
