/*
 * Draws a text placed in the scene and reports its world bounds. The component holds plain fields;
 * block() copies them into the cached TextBlock whenever it is asked for, so setters need not
 * invalidate anything. Draw takes the texture from there, projects its centre and axes through the
 * camera, and rebuilds size, angle and mirroring from the projected points.
 */
#include "engine/text/text_renderer.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

void TextRenderer::Register() {
  using T = TextRenderer;
  WithTextFields([](auto... text) -> const ComponentTypeInfo& {
    return RegisterComponentType<TextRenderer>("TextRenderer", EnabledField<TextRenderer>(), text...,
                                               Field("color", &T::color_), Field("size", &T::size_),
                                               Field("sortingLayerName", &T::sortingLayerName_),
                                               Field("sortingOrder", &T::sortingOrder_));
  });
}

// Cheap to call for each draw, as the block's setters keep its caches when the values are
// unchanged.
const TextBlock& TextRenderer::block() const {
  block_.SetText(text_);
  block_.SetStyle(style());
  block_.SetSize(size_.x, size_.y);
  return block_;
}

Bounds TextRenderer::bounds() const {
  Bounds b;
  const Transform* t = transform();
  if (!t) return b;
  const Matrix4x4 m = t->localToWorldMatrix();
  // Covers the rectangle, not the glyphs, so overflowing text may reach outside these bounds.
  const float hw = size_.x / 2, hh = size_.y / 2;
  const Vector3 first = m.MultiplyPoint({-hw, -hh, 0});
  b.SetMinMax(first, first);
  b.Encapsulate(m.MultiplyPoint({hw, -hh, 0}));
  b.Encapsulate(m.MultiplyPoint({-hw, hh, 0}));
  b.Encapsulate(m.MultiplyPoint({hw, hh, 0}));
  return b;
}

void TextRenderer::Draw(const Camera& camera, Renderer& renderer) const {
  const Transform* t = transform();
  if (!t) return;
  // Depth is tested at the object's position alone, so the text appears or vanishes as a whole.
  const float depth = camera.WorldToViewportPoint(t->position()).z;
  if (depth < camera.nearClipPlane() || depth > camera.farClipPlane()) return;
  const float scale = renderer.Scale();
  if (scale <= 0) return;
  const TextBlock& b = block();
  const std::shared_ptr<Texture> texture = b.Render();
  if (!texture) return;
  const Matrix4x4 m = t->localToWorldMatrix();
  const float surfaceHeight = static_cast<float>(camera.pixelHeight());
  auto screen = [&](float x, float y) { return camera.WorldToScreenPoint(m.MultiplyPoint({x, y, 0})).xy(); };
  // The texture's centre in local units (y up, the rectangle centred on the origin).
  const Vector2 offset = b.TextureOffset();
  const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
  // Layout offsets run down from the top left. For size 160 x 30, offset (-4, -4) and a 59 x 23
  // texture, the centre is (-54.5, 7.5).
  const float cx = -size_.x / 2 + offset.x + tw / 2;
  const float cy = size_.y / 2 - offset.y - th / 2;
  const Vector2 c = screen(cx, cy);
  const Vector2 u = screen(cx + tw / 2, cy) - screen(cx - tw / 2, cy);
  const Vector2 v = screen(cx, cy + th / 2) - screen(cx, cy - th / 2);
  const float w = u.Magnitude(), h = v.Magnitude();
  if (w < 1e-6f || h < 1e-6f) return;
  const float angle = std::atan2(u.y, u.x) * 57.29578f;
  // A negative cross product means the axes changed handedness. Mirrored in x, u points left and
  // gives 180 degrees; with the vertical flip that makes a horizontal mirror.
  const bool mirrored = u.x * v.y - u.y * v.x < 0;
  const Vector2 centre = renderer.PixelsToDesign({c.x, surfaceHeight - c.y});
  const float dw = w / scale, dh = h / scale;
  renderer.DrawTexture(*texture, nullptr, {centre.x - dw / 2, centre.y - dh / 2, dw, dh}, -angle,
                       mirrored ? Flip::Vertical : Flip::None, color_);
}

}  // namespace engine
