#pragma once
// Conversions between world pixels and degrees at the wrapper's surface and Box2D's
// metres and radians (internal to engine/physics).

#include <box2d/box2d.h>

#include "engine/physics/physics_world.h"
#include "engine/scene/math_types.h"

namespace engine::physics_detail {

constexpr float kDegPerRad = 57.29577951308232f;
inline b2Vec2 ToMetres(Vector2 p) { return {p.x / kPixelsPerMetre, p.y / kPixelsPerMetre}; }
inline Vector2 ToPixels(b2Vec2 m) { return {m.x * kPixelsPerMetre, m.y * kPixelsPerMetre}; }

class Collider2D;

}  // namespace engine::physics_detail
