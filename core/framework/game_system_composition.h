#pragma once
// The framework object's composition: which singletons start-up creates and tear-down
// destroys, in which order, and the form manager's frame passes. The framework lives in
// the core, below the layers that own some of these singletons, so the application fills
// this in before the first scene loads.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/type_name.h"

namespace Framework {

// One framework singleton as start-up and tear-down see it.
struct FrameworkSingleton {
  std::string name;
  std::function<void()> create;
  std::function<void()> destroy;

  // A CSingleton class: its CreateInstance and DestroyInstance.
  template <class T>
  static FrameworkSingleton Of() {
    return {core::TypeNameOf<T>(), [] { T::CreateInstance(); }, [] { T::DestroyInstance(); }};
  }
};

struct GameSystemComposition {
  std::vector<FrameworkSingleton> startUp;   // created in this order
  std::vector<FrameworkSingleton> tearDown;  // destroyed in this order
  // The form manager's frame and late passes; each does nothing when the manager does
  // not exist.
  std::function<void()> uiUpdate;
  std::function<void()> uiLateUpdate;
};

class GameSystem {
 public:
  static void SetComposition(GameSystemComposition composition);
  static const GameSystemComposition& Composition();
};

}  // namespace Framework
