#pragma once
// What colour and fade tweens drive on components other than sprite renderers (UI
// graphics implement it).

#include "engine/scene/math_types.h"

namespace engine {

class TintTarget {
 public:
  virtual ~TintTarget() = default;
  virtual Color tintColor() const = 0;
  virtual void SetTintColor(Color color) = 0;
};

}  // namespace engine
