/*
 * Projects a world-space quad through a camera into the renderer's design space and draws it
 * there. The size on screen is measured by projecting a second point one unit along x, which
 * serves perspective and orthographic cameras alike.
 */
#include "engine/effects/effect_drawing.h"

#include <cmath>

#include "engine/base/host_state.h"
#include "engine/render/camera.h"

namespace engine::effects_detail {

namespace {
// One white pixel can be stretched over any rectangle, and the tint alone then decides the colour.
struct White {
  std::shared_ptr<Texture> texture = Texture::FromPixels(1, 1, {255, 255, 255, 255});
};
}  // namespace

Texture& WhiteTexture() { return *HostState::Get().Of<White>().texture; }

void DrawWorldQuad(const Camera& camera, Renderer& renderer, Vector3 centre, float length, float thickness,
                   float angleDegrees, Color color, const Sprite* sprite) {
  const float scale = renderer.Scale();
  // Also keeps the divisions by scale below from dividing by zero.
  if (scale <= 0 || length <= 0 || thickness <= 0 || color.a <= 0) return;
  const float depth = camera.WorldToViewportPoint(centre).z;
  if (depth < camera.nearClipPlane() || depth > camera.farClipPlane()) return;
  const Vector3 c = camera.WorldToScreenPoint(centre);
  // Pixels per world unit where the quad is (orthographic cameras: the same everywhere).
  const float ppu = (camera.WorldToScreenPoint(centre + Vector3{1, 0, 0}).xy() - c.xy()).Magnitude();
  // World units to pixels to design units: length 10 at 3 pixels a unit and scale 2 gives 15.
  const float w = length * ppu / scale, h = thickness * ppu / scale;
  if (w < 1e-3f || h < 1e-3f) return;
  const float surfaceHeight = static_cast<float>(camera.pixelHeight());
  // Screen points count up from the bottom, so y is flipped first: 1000 of 1080 becomes 80.
  const Vector2 d = renderer.PixelsToDesign({c.x, surfaceHeight - c.y});
  const RectF dest{d.x - w / 2, d.y - h / 2, w, h};
  // Surface y grows down, so a counter-clockwise world angle is clockwise on the surface.
  if (sprite && sprite->texture()) {
    const RectF source = sprite->rect();
    renderer.DrawTexture(*sprite->texture(), &source, dest, -angleDegrees, Flip::None, color);
  } else {
    renderer.DrawTexture(WhiteTexture(), nullptr, dest, -angleDegrees, Flip::None, color);
  }
}

}  // namespace engine::effects_detail
