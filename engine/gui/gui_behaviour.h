#pragma once
// GuiBehaviour: a behaviour that lays out immediate-mode controls (engine/gui/gui.h) in
// OnGUI, called on every GUI pass while it is enabled and its object active.

#include <vector>

#include "engine/scene/component.h"

namespace engine {

class GuiBehaviour : public Behaviour {
 public:
  virtual void OnGUI() {}

  void OnEnable() override;
  void OnDisable() override;

  // The behaviours a pass visits, in the order they were enabled.
  static std::vector<GuiBehaviour*> Enabled();
};

}  // namespace engine
