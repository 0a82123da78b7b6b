#pragma once
// DebugPanelOpener: with --debug-panel, opens the developer test panel as soon as the
// form manager exists, once (asking for the bundle manifest first), and says in the log when it is open and when it has been
// closed (window tests wait for those lines).

#include "engine/scene/component.h"

namespace app {

class DebugPanelOpener : public engine::Behaviour {
 public:
  static constexpr const char* kOpenedLine = "developer test panel opened";
  static constexpr const char* kClosedLine = "developer test panel closed";
  void Update() override;

 private:
  bool opened_ = false;
  bool closed_ = false;
};

}  // namespace app
