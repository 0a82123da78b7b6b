#pragma once
// UIBehaviour: the base of the canvas components; a behaviour that counts as active when
// it is enabled and its object is active in the hierarchy.

#include "engine/scene/component.h"

namespace engine {

class UIBehaviour : public Behaviour {
 public:
  virtual bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace engine
