#pragma once
// AbUISystem: the UI's resource facade, reached as ABSystem::ui(). Its work context
// `bundle` (root "ui/") carries every load.

#include <functional>

#include "content/bundle/ab_res_bundle.h"

class AbUISystem {
 public:
  AbResBundle bundle{"ui/"};

  // Requests the manifest of `bundle`: "e0868074" in the local environment, with "?" and
  // the Unix time appended elsewhere so that no cache serves an old one.
  void LoadBundleConfig(std::function<void(bool)> callback);
  // Runs the release sweep of `bundle` (the manager runs it itself).
  void FixedUpdate() { bundle.FixedUpdate(); }
};
