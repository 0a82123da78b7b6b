/*
 * Builds the mesh and the layout sizes of a sprite image. Sliced and tiled images cut each axis
 * into segments and draw a quad wherever a row crosses a column; simple images are one quad, and
 * filled ones are a cut quad or a triangle fan. Positions and texture coordinates are both derived
 * from the same 0..1 fractions of the sprite, so a partial shape shows the matching part of the
 * picture instead of squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-5f;
constexpr float kPi = 3.14159265358979f;
// More repeats than this are drawn stretched instead: a tiny tile must not hang a frame.
constexpr int kMaxTiles = 4096;

// The sprite's corners in texture coordinates (0..1 from the top-left).
struct SpriteUv {
  float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
  // s runs from the left and t from the bottom up, while v grows downward; hence vBottom is the
  // larger v.
  Vector2 At(float s, float t) const { return {u0 + (u1 - u0) * s, vBottom + (vTop - vBottom) * t}; }
};

// A 32x32 sprite at (64, 0) in a 128x128 texture gives u 0.5..0.75, vTop 0 and vBottom 0.25.
// Without a texture the full 0..1 range stays.
SpriteUv UvOf(const Sprite* sprite) {
  SpriteUv uv;
  if (!sprite || !sprite->texture()) return uv;
  const float w = static_cast<float>(sprite->texture()->Width()), h = static_cast<float>(sprite->texture()->Height());
  const RectF& r = sprite->rect();
  uv.u0 = r.x / w;
  uv.u1 = (r.x + r.width) / w;
  uv.vTop = r.y / h;
  uv.vBottom = (r.y + r.height) / h;
  return uv;
}

// A run along one axis: from p0 to p1 in the rect, showing sprite fractions t0..t1.
struct Segment {
  float p0, p1, t0, t1;
  bool middle;
};

// Splits lo..hi into low border, middle and high border. Tiled over 0..45 with a 30 px sprite, 10
// px borders and ppu 1, the middle 10..35 becomes 10..20, 20..30 and 30..35; the last is half a
// tile, so it shows fractions 1/3 to 1/2. A sprite size or ppu of zero or less gives no segments,
// so nothing is drawn.
std::vector<Segment> AxisSegments(float lo, float hi, float spritePx, float borderLoPx, float borderHiPx, float ppu,
                                  bool tiled) {
  std::vector<Segment> out;
  if (spritePx <= 0 || ppu <= 0) return out;
  borderLoPx = std::clamp(borderLoPx, 0.0f, spritePx);
  // The low border wins when the two overlap: 20 and 20 on a 30 px sprite become 20 and 10.
  borderHiPx = std::clamp(borderHiPx, 0.0f, spritePx - borderLoPx);
  const float len = hi - lo;
  float bLo = borderLoPx / ppu, bHi = borderHiPx / ppu;
  // Borders of 10 and 30 in a length of 20 shrink by 0.5 to 5 and 15, leaving no middle. The
  // texture fractions below still use the full pixel borders, so the border art is scaled, not
  // cropped.
  if (bLo + bHi > len && bLo + bHi > 0) {  // borders squeezed to fit
    const float k = std::max(0.0f, len) / (bLo + bHi);
    bLo *= k;
    bHi *= k;
  }
  const float tLo = borderLoPx / spritePx, tHi = 1 - borderHiPx / spritePx;
  auto push = [&](Segment s) {
    if (s.p1 - s.p0 > kTiny) out.push_back(s);
  };
  push({lo, lo + bLo, 0, tLo, false});
  const float m0 = lo + bLo, m1 = hi - bHi;
  const float tile = (spritePx - borderLoPx - borderHiPx) / ppu;
  if (!tiled || tile <= kTiny || (m1 - m0) / tile > kMaxTiles) {
    push({m0, m1, tLo, tHi, true});
  } else {
    // Stopping kTiny early keeps rounding from adding a sliver of a tile at the end.
    for (float at = m0; at < m1 - kTiny; at += tile) {
      const float end = std::min(at + tile, m1);
      push({at, end, tLo, tLo + (tHi - tLo) * (end - at) / tile, true});
    }
  }
  push({hi - bHi, hi, tHi, 1, false});
  return out;
}

// Where a ray from c (in the unit square) at the angle leaves the square.
Vector2 Boundary(Vector2 c, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e30f;
  // Near-zero components are ignored: from corner (0, 0) at 90 degrees the cosine may round to
  // just below zero, and the left side would then stop the ray at once.
  if (dx > kTiny) t = std::min(t, (1 - c.x) / dx);
  if (dx < -kTiny) t = std::min(t, -c.x / dx);
  if (dy > kTiny) t = std::min(t, (1 - c.y) / dy);
  if (dy < -kTiny) t = std::min(t, -c.y / dy);
  if (t > 1e29f) t = 0;
  return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// The part of the unit square swept from `start` by `sweep` radians (negative: clockwise)
// around c, as a fan around c.
std::vector<Vector2> RadialFan(Vector2 c, float start, float sweep) {
  // The fan is c, the start point on the edge, the corners passed in sweep order, then the end
  // point. From (0, 0), starting at 90 degrees and sweeping -90, it is (0, 0), (0, 1), (1, 1), (1,
  // 0).
  std::vector<Vector2> fan = {c, Boundary(c, start)};
  const float span = std::fabs(sweep), dir = sweep < 0 ? -1.0f : 1.0f;
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 k : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    const Vector2 d = k - c;
    if (d.SqrMagnitude() < kTiny) continue;
    float rel = (std::atan2(d.y, d.x) - start) * dir;
    rel = std::fmod(rel, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    // Corners at either end of the sweep are left out because the boundary points already cover
    // them.
    if (rel > 1e-4f && rel < span - 1e-4f) corners.emplace_back(rel, k);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [rel, k] : corners) fan.push_back(k);
  fan.push_back(Boundary(c, start + sweep));
  return fan;
}

}  // namespace

void Image::Register() {
  RegisterGraphicType<Image>("Image", Field("sprite", &Image::sprite_), Field("imageType", &Image::type_),
                             Field("preserveAspect", &Image::preserveAspect_), Field("fillCenter", &Image::fillCenter_),
                             Field("fillMethod", &Image::fillMethod_), Field("fillAmount", &Image::fillAmount_),
                             Field("fillClockwise", &Image::fillClockwise_), Field("fillOrigin", &Image::fillOrigin_),
                             Field("pixelsPerUnitMultiplier", &Image::ppuMultiplier_));
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 units.
float Image::pixelsPerUnit() const {
  const float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100;
  const Canvas* c = canvas();
  const float reference = c && c->referencePixelsPerUnit() > 0 ? c->referencePixelsPerUnit() : 100;
  return spritePpu / reference * ppuMultiplier_;
}

std::shared_ptr<Texture> Image::mainTexture() const { return sprite_ ? sprite_->texture() : nullptr; }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  const float ppu = pixelsPerUnit();
  // With the anchors together, the size delta alone is the rect's size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
}

// Sliced and tiled images ask only for their left and right borders, since the middle can shrink
// to nothing; without a sprite the width is 0.
float Image::preferredWidth() const {
  if (!sprite_) return 0;
  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
    return (sprite_->border().x + sprite_->border().z) / pixelsPerUnit();
  return sprite_->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  if (!sprite_) return 0;
  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
    return (sprite_->border().y + sprite_->border().w) / pixelsPerUnit();
  return sprite_->rect().height / pixelsPerUnit();
}

void Image::OnPopulateMesh(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  const SpriteUv uv = UvOf(sprite_.get());
  const Vector4 border = sprite_ ? sprite_->border() : Vector4{};
  const bool bordered = sprite_ && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0);

  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled) {
    // A tiled sprite without borders goes on, since its middle still has to repeat.
    if (!sprite_ || (!bordered && type_ == ImageType::Sliced)) {
      vh.AddQuad(r.min(), r.max(), uv.At(0, 0), uv.At(1, 1), color_);
      return;
    }
    const float ppu = pixelsPerUnit();
    const bool tiled = type_ == ImageType::Tiled;
    const auto xs = AxisSegments(r.xMin(), r.xMax(), sprite_->rect().width, border.x, border.z, ppu, tiled);
    const auto ys = AxisSegments(r.yMin(), r.yMax(), sprite_->rect().height, border.y, border.w, ppu, tiled);
    for (const Segment& sy : ys)
      for (const Segment& sx : xs) {
        // Only cells that are middle on both axes form the centre; edge strips are middle on one
        // axis and stay.
        if (sx.middle && sy.middle && !fillCenter_) continue;
        vh.AddQuad({sx.p0, sy.p0}, {sx.p1, sy.p1}, uv.At(sx.t0, sy.t0), uv.At(sx.t1, sy.t1), color_);
      }
    return;
  }

  if (preserveAspect_ && sprite_ && sprite_->rect().height > 0 && r.height > 0) {
    const float spriteRatio = sprite_->rect().width / sprite_->rect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->pivot();
    // Shrinks the longer side and shares the spare room by pivot: a square sprite in a 200x100
    // rect becomes 100 wide, moved right by 50 with pivot.x 0.5, or by 0 with pivot.x 0.
    if (spriteRatio > rectRatio) {
      const float h = r.width / spriteRatio;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      const float w = r.height * spriteRatio;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  // Fills are worked out in the unit square and stretched to the rect here, so a 45 degree sweep
  // from a corner meets the opposite corner whatever the rect's shape.
  auto at = [&](Vector2 n) { return Vector2{r.x + n.x * r.width, r.y + n.y * r.height}; };

  if (type_ == ImageType::Simple || fillAmount_ >= 1) {
    vh.AddQuad(r.min(), r.max(), uv.At(0, 0), uv.At(1, 1), color_);
    return;
  }
  // The registered field is bound to the member, not to SetFillAmount, so the range is enforced
  // here too.
  const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
  if (amount <= kTiny) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Vector2 n0{0, 0}, n1{1, 1};
    float& lo = fillMethod_ == FillMethod::Horizontal ? n0.x : n0.y;
    float& hi = fillMethod_ == FillMethod::Horizontal ? n1.x : n1.y;
    // Filling 0.25 from the right or top covers 0.75..1; from the other side, 0..0.25.
    if (fillOrigin_ == 1) lo = 1 - amount;
    else hi = amount;
    vh.AddQuad(at(n0), at(n1), uv.At(n0.x, n0.y), uv.At(n1.x, n1.y), color_);
    return;
  }
  const float cw = fillClockwise_ ? -1.0f : 1.0f;
  const float deg = kPi / 180;
  Vector2 centre;
  float start = 0, span = 0;
  // Wraps any origin into 0..3, negatives included: 5 becomes 1 and -1 becomes 3.
  const int origin = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::Radial90) {
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float inward[4] = {45, -45, -135, 135};
    centre = corners[origin];
    // Starts 45 degrees to one side of the inward diagonal: clockwise from the bottom-left begins
    // at 90 degrees, straight up, and ends at 0.
    start = (inward[origin] + (fillClockwise_ ? 45 : -45)) * deg;
    span = 90 * deg;
  } else if (fillMethod_ == FillMethod::Radial180) {
    const Vector2 middles[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float inward[4] = {90, 0, -90, 180};
    centre = middles[origin];
    // Clockwise from the bottom middle starts at 180 degrees, pointing left, and sweeps over the
    // top to the right.
    start = (inward[origin] + (fillClockwise_ ? 90 : -90)) * deg;
    span = 180 * deg;
  } else {
    const float starts[4] = {-90, 0, 90, 180};
    centre = {0.5f, 0.5f};
    start = starts[origin] * deg;
    span = 360 * deg;
  }
  const std::vector<Vector2> fan = RadialFan(centre, start, cw * span * amount);
  const int first = vh.currentVertCount();
  for (Vector2 n : fan) vh.AddVert(at(n), color_, uv.At(n.x, n.y));
  // Each triangle joins the centre to two neighbouring fan points, so 5 points give 3 triangles;
  // first offsets the indices past vertices already in the helper.
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) vh.AddTriangle(first, first + i, first + i + 1);
}

}  // namespace engine
