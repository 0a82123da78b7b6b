#pragma once
// ServiceSelectOpener: with --service-select, opens the server environment selection form
// as soon as the form manager exists, once.

#include "engine/scene/component.h"

namespace app {

class ServiceSelectOpener : public engine::Behaviour {
 public:
  void Update() override;

 private:
  bool opened_ = false;
};

}  // namespace app
