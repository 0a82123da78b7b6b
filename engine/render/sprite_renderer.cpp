#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// A run along one axis: where it is drawn (local units from the area's start) and which
// sprite pixels it shows (from the sprite rect's start; y counts upwards).
struct Segment {
  float d0, dl, s0, sl;
};

constexpr float kTiny = 1e-6f;

void Push(std::vector<Segment>& out, Segment s) {
  if (s.dl > kTiny && s.sl > kTiny) out.push_back(s);
}

std::vector<Segment> AxisSegments(SpriteDrawMode mode, float areaLen, float spriteLen, float ppu, float borderLo,
                                  float borderHi) {
  std::vector<Segment> out;
  if (mode == SpriteDrawMode::Simple) {
    Push(out, {0, areaLen, 0, spriteLen});
    return out;
  }
  borderLo = std::clamp(borderLo, 0.0f, spriteLen);
  borderHi = std::clamp(borderHi, 0.0f, spriteLen - borderLo);
  float lo = borderLo / ppu, hi = borderHi / ppu;
  if (lo + hi > areaLen && lo + hi > 0) {  // borders squeezed to fit
    const float k = areaLen / (lo + hi);
    lo *= k;
    hi *= k;
  }
  const float middleSrc = spriteLen - borderLo - borderHi;
  const float middleLen = areaLen - lo - hi;
  Push(out, {0, lo, 0, borderLo});
  if (mode == SpriteDrawMode::Sliced) {
    Push(out, {lo, middleLen, borderLo, middleSrc});
  } else if (middleSrc > kTiny) {
    const float tile = middleSrc / ppu;
    for (float at = 0; at < middleLen - kTiny; at += tile) {
      const float len = std::min(tile, middleLen - at);
      Push(out, {lo + at, len, borderLo, middleSrc * len / tile});
    }
  }
  Push(out, {areaLen - hi, hi, spriteLen - borderHi, borderHi});
  return out;
}

// Shifts the sampled pixels by `shift`, wrapping inside [0, spriteLen).
std::vector<Segment> Shifted(const std::vector<Segment>& in, float shift, float spriteLen) {
  if (std::fabs(shift) < kTiny || spriteLen <= 0) return in;
  std::vector<Segment> out;
  for (const Segment& s : in) {
    float start = std::fmod(s.s0 + shift, spriteLen);
    if (start < 0) start += spriteLen;
    if (start + s.sl <= spriteLen + kTiny) {
      Push(out, {s.d0, s.dl, start, std::min(s.sl, spriteLen - start)});
      continue;
    }
    const float first = spriteLen - start;
    const float split = s.dl * first / s.sl;
    Push(out, {s.d0, split, start, first});
    Push(out, {s.d0 + split, s.dl - split, 0, s.sl - first});
  }
  return out;
}

// Cuts an upright piece (turned by a multiple of a half turn) to the viewport, its source
// with it; false when nothing is left. A piece at another angle is drawn whole.
bool ClipToViewport(const RectF& viewport, RectF& dest, RectF& source, float& turn, int& flip) {
  float a = std::fmod(turn, 360.0f);
  if (a < 0) a += 360;
  if (std::fabs(a - 180) < 0.01f) {
    turn = 0;
    flip ^= static_cast<int>(Flip::Both);
  } else if (a > 0.01f && a < 359.99f) {
    return true;
  } else {
    turn = 0;
  }
  const float x0 = std::max(dest.x, viewport.x), x1 = std::min(dest.x + dest.width, viewport.x + viewport.width);
  const float y0 = std::max(dest.y, viewport.y), y1 = std::min(dest.y + dest.height, viewport.y + viewport.height);
  if (x1 <= x0 || y1 <= y0) return false;
  float fx0 = (x0 - dest.x) / dest.width, fx1 = (x1 - dest.x) / dest.width;
  float fy0 = (y0 - dest.y) / dest.height, fy1 = (y1 - dest.y) / dest.height;
  if (flip & static_cast<int>(Flip::Horizontal)) {
    const float t = fx0;
    fx0 = 1 - fx1;
    fx1 = 1 - t;
  }
  if (flip & static_cast<int>(Flip::Vertical)) {
    const float t = fy0;
    fy0 = 1 - fy1;
    fy1 = 1 - t;
  }
  source = {source.x + fx0 * source.width, source.y + fy0 * source.height, (fx1 - fx0) * source.width,
            (fy1 - fy0) * source.height};
  dest = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

void SpriteRenderer::Register() {
  RegisterComponentType<SpriteRenderer>(
      "SpriteRenderer", EnabledField<SpriteRenderer>(), Field("sprite", &SpriteRenderer::sprite_),
      Field("color", &SpriteRenderer::color_), Field("flipX", &SpriteRenderer::flipX_),
      Field("flipY", &SpriteRenderer::flipY_), Field("drawMode", &SpriteRenderer::drawMode_),
      Field("size", &SpriteRenderer::size_), Field("sortingLayerName", &SpriteRenderer::sortingLayerName_),
      Field("sortingOrder", &SpriteRenderer::sortingOrder_),
      Field("mainTextureOffset", &SpriteRenderer::textureOffset_));
}

bool SpriteRenderer::Area(Vector2& min, Vector2& size) const {
  if (!sprite_) return false;
  size = drawMode_ == SpriteDrawMode::Simple ? sprite_->size() : size_;
  const Vector2 pivot = sprite_->pivot();
  min = {-pivot.x * size.x, -pivot.y * size.y};
  return true;
}

std::vector<SpriteRenderer::Piece> SpriteRenderer::Pieces() const {
  std::vector<Piece> pieces;
  Vector2 min, size;
  if (!Area(min, size)) return pieces;
  const RectF& r = sprite_->rect();
  const Vector4 border = sprite_->border();  // left, bottom, right, top
  const float ppu = sprite_->pixelsPerUnit();
  const auto xs = Shifted(AxisSegments(drawMode_, size.x, r.width, ppu, border.x, border.z),
                          textureOffset_.x * sprite_->texture()->Width(), r.width);
  const auto ys = Shifted(AxisSegments(drawMode_, size.y, r.height, ppu, border.y, border.w),
                          textureOffset_.y * sprite_->texture()->Height(), r.height);
  for (const Segment& sy : ys) {
    for (const Segment& sx : xs) {
      Piece p;
      p.x0 = min.x + sx.d0;
      p.x1 = p.x0 + sx.dl;
      p.y0 = min.y + sy.d0;
      p.y1 = p.y0 + sy.dl;
      // Sprite pixels count y upwards from the rect's bottom; the texture counts from its top.
      p.source = {r.x + sx.s0, r.y + r.height - (sy.s0 + sy.sl), sx.sl, sy.sl};
      p.flipX = flipX_;
      p.flipY = flipY_;
      // Mirrored about the pivot; the piece's content is flipped when drawn.
      if (flipX_) p = {-p.x1, p.y0, -p.x0, p.y1, p.source, p.flipX, p.flipY};
      if (flipY_) p = {p.x0, -p.y1, p.x1, -p.y0, p.source, p.flipX, p.flipY};
      pieces.push_back(p);
    }
  }
  return pieces;
}

Bounds SpriteRenderer::bounds() const {
  Bounds b;
  const Transform* t = transform();
  if (!t) return b;
  b.center = t->position();
  Vector2 min, size;
  if (!Area(min, size)) return b;
  if (flipX_) min.x = -(min.x + size.x);
  if (flipY_) min.y = -(min.y + size.y);
  const Matrix4x4 m = t->localToWorldMatrix();
  const Vector3 first = m.MultiplyPoint({min.x, min.y, 0});
  b.SetMinMax(first, first);
  b.Encapsulate(m.MultiplyPoint({min.x + size.x, min.y, 0}));
  b.Encapsulate(m.MultiplyPoint({min.x, min.y + size.y, 0}));
  b.Encapsulate(m.MultiplyPoint({min.x + size.x, min.y + size.y, 0}));
  return b;
}

void SpriteRenderer::Draw(const Camera& camera, Renderer& renderer) const {
  const Transform* t = transform();
  if (!t || !sprite_) return;
  const Matrix4x4 m = t->localToWorldMatrix();
  const float depth = camera.WorldToViewportPoint(t->position()).z;
  if (depth < camera.nearClipPlane() || depth > camera.farClipPlane()) return;
  const float surfaceHeight = static_cast<float>(camera.pixelHeight());
  const float scale = renderer.Scale();
  if (scale <= 0) return;
  auto screen = [&](float x, float y) { return camera.WorldToScreenPoint(m.MultiplyPoint({x, y, 0})).xy(); };
  // A viewport smaller than the surface: pieces are cut to it.
  const Rect pixels = camera.pixelRect();
  const bool clipped = pixels.x > 0 || pixels.y > 0 || pixels.width < camera.pixelWidth() ||
                       pixels.height < surfaceHeight;
  const Vector2 viewportTopLeft = renderer.PixelsToDesign({pixels.x, surfaceHeight - pixels.yMax()});
  const RectF viewport{viewportTopLeft.x, viewportTopLeft.y, pixels.width / scale, pixels.height / scale};
  for (const Piece& p : Pieces()) {
    const float cx = (p.x0 + p.x1) * 0.5f, cy = (p.y0 + p.y1) * 0.5f;
    const Vector2 c = screen(cx, cy);
    // The piece's local axes as they land on the surface; a piece keeps its own
    // orientation, so the left-to-right axis runs from the x0 edge to the x1 edge.
    const Vector2 u = screen(p.x1, cy) - screen(p.x0, cy);
    const Vector2 v = screen(cx, p.y1) - screen(cx, p.y0);
    const float w = u.Magnitude(), h = v.Magnitude();
    if (w < kTiny || h < kTiny) continue;
    const float angle = std::atan2(u.y, u.x) * 57.29578f;
    const bool mirrored = u.x * v.y - u.y * v.x < 0;
    int flip = 0;
    if (p.flipX) flip ^= static_cast<int>(Flip::Horizontal);
    if (p.flipY != mirrored) flip ^= static_cast<int>(Flip::Vertical);
    const Vector2 centre = renderer.PixelsToDesign({c.x, surfaceHeight - c.y});
    const float dw = w / scale, dh = h / scale;
    RectF dest{centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    RectF source = p.source;
    // Surface y grows down, so a counter-clockwise turn on the screen is a negative angle.
    float turn = -angle;
    if (clipped && !ClipToViewport(viewport, dest, source, turn, flip)) continue;
    renderer.DrawTexture(*sprite_->texture(), &source, dest, turn, static_cast<Flip>(flip), color_);
  }
}

}  // namespace engine
