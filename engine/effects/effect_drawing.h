#pragma once
// Shared by the particle and trail renderers: drawing a world-space quad through a camera.

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/math_types.h"

namespace engine {

class Camera;

namespace effects_detail {

// A plain white texture for flat quads, one per renderer run.
Texture& WhiteTexture();

// Draws a quad centred on a world point, `length` world units along a world direction
// (angle in degrees from +x) and `thickness` across it; textured with the sprite when
// given, flat otherwise.
void DrawWorldQuad(const Camera& camera, Renderer& renderer, Vector3 centre, float length, float thickness,
                   float angleDegrees, Color color, const Sprite* sprite);

}  // namespace effects_detail
}  // namespace engine
