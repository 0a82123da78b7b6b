#include "core/event/event_dispatcher.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

struct ListenerList {
  std::vector<EventDispatcher::Callback> calls;
  // Moves on every change, so a dispatch knows when its snapshot is still the live list.
  std::uint64_t version = 0;
};

// Node-based map: a list stays where it is while listeners add other names. Only Clear
// takes entries out.
std::unordered_map<std::string, ListenerList>& Observers() {
  static std::unordered_map<std::string, ListenerList> observers;
  return observers;
}

// Moves on every Clear, so a dispatch knows its list is gone.
std::uint64_t g_clearCount = 0;

}  // namespace

void EventDispatcher::AddMessageListener(const std::string& name, Callback call) {
  ListenerList& list = Observers()[name];
  if (std::find(list.calls.begin(), list.calls.end(), call) != list.calls.end()) return;
  list.calls.push_back(std::move(call));
  ++list.version;
}

void EventDispatcher::RemoveMessageListener(const std::string& name, const Callback& call) {
  auto& observers = Observers();
  auto it = observers.find(name);
  if (it == observers.end()) return;
  auto& calls = it->second.calls;
  auto found = std::find(calls.begin(), calls.end(), call);
  if (found == calls.end()) return;
  calls.erase(found);
  ++it->second.version;
}

void EventDispatcher::Dispatch(const std::string& name, std::any data, std::string type) {
  Notification note(std::move(data), std::move(type));
  Dispatch(name, &note);
}

void EventDispatcher::Dispatch(const std::string& name, Notification* arg) {
  auto& observers = Observers();
  auto it = observers.find(name);
  if (it == observers.end()) return;
  const ListenerList& live = it->second;
  // Walk a copy, last-added first; a listener removed by an earlier one is skipped.
  const std::vector<Callback> snapshot = live.calls;
  const std::uint64_t version = live.version;
  const std::uint64_t clears = g_clearCount;
  for (auto call = snapshot.rbegin(); call != snapshot.rend(); ++call) {
    // A listener that cleared the bus removed every listener, the rest of this dispatch's
    // included, so the dispatch ends here (and `live` is gone with the list).
    if (g_clearCount != clears) return;
    if (live.version != version &&
        std::find(live.calls.begin(), live.calls.end(), *call) == live.calls.end())
      continue;
    (*call)(arg);
  }
}

std::size_t EventDispatcher::ListenerCount(const std::string& name) {
  auto& observers = Observers();
  auto it = observers.find(name);
  return it == observers.end() ? 0 : it->second.calls.size();
}

void EventDispatcher::Clear() {
  ++g_clearCount;
  Observers().clear();
}
