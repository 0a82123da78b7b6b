/*
 * Keeps the registry of enabled GUI behaviours that Gui::Pass visits.
 */
#include "engine/gui/gui_behaviour.h"

#include <algorithm>

#include "engine/gui/gui.h"

namespace engine {

namespace {
std::vector<GuiBehaviour*>& Registry() {
  static std::vector<GuiBehaviour*> enabled;
  return enabled;
}
}  // namespace

// An override must call this one, or no pass visits the behaviour.
void GuiBehaviour::OnEnable() {
  auto& list = Registry();
  // A repeated enable keeps the earlier place in the order.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  Gui::Install();
}

void GuiBehaviour::OnDisable() {
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<GuiBehaviour*> GuiBehaviour::Enabled() { return Registry(); }

}  // namespace engine
