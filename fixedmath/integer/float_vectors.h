#pragma once
// Plain single-precision vectors, the float side of the integer vector conversions.

namespace GameLogic {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

}  // namespace GameLogic
