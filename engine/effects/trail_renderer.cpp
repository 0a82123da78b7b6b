/*
 * Keeps a list of past positions with their ages, oldest first, and turns it into quads. Simulate
 * ages and drops points before it adds a new one. Length, bounds and Draw work on Strip, which
 * ends at the object's present position while emitting, so they follow a move made since the last
 * step.
 */
#include "engine/effects/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/effect_drawing.h"
#include "engine/scene/scene_object.h"

namespace engine {

void TrailRenderer::Register() {
  using T = TrailRenderer;
  RegisterComponentType<TrailRenderer>(
      "TrailRenderer", EnabledField<T>(), Field("sortingLayerName", &T::sortingLayerName_),
      Field("sortingOrder", &T::sortingOrder_), Field("time", &T::time), Field("startWidth", &T::startWidth),
      Field("endWidth", &T::endWidth), Field("startColor", &T::startColor), Field("endColor", &T::endColor),
      Field("minVertexDistance", &T::minVertexDistance), Field("emitting", &T::emitting),
      Field("sprite", &T::sprite));
}

void TrailRenderer::Awake() {
  // The trail starts where the object is made, not at the origin.
  if (emitting && transform()) points_.push_back({transform()->position(), 0});
}

void TrailRenderer::Simulate(float dt) {
  // A negative dt counts as zero, so points never grow younger.
  for (Point& p : points_) p.age += std::max(0.0f, dt);
  points_.erase(std::remove_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age >= time; }),
                points_.end());
  if (!emitting || !transform()) return;
  const Vector3 here = transform()->position();
  // Distance is measured from the last kept point, not the last frame, so slow movement adds up
  // until it earns a point.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, 0});
}

std::vector<TrailRenderer::Point> TrailRenderer::Strip() const {
  std::vector<Point> strip = points_;
  if (transform() && emitting) {
    const Vector3 here = transform()->position();
    // Skips the object when it still sits on the newest point, which would add a segment without
    // length.
    if (strip.empty() || Vector3::Distance(strip.back().position, here) > 1e-5f) strip.push_back({here, 0});
  }
  return strip;
}

float TrailRenderer::Length() const {
  const auto strip = Strip();
  float len = 0;
  for (std::size_t i = 1; i < strip.size(); ++i) len += Vector3::Distance(strip[i - 1].position, strip[i].position);
  return len;
}

Bounds TrailRenderer::bounds() const {
  Bounds b;
  const auto strip = Strip();
  if (strip.empty()) {
    if (transform()) b.center = transform()->position();
    return b;
  }
  const float h = std::max(startWidth, endWidth) * 0.5f;
  // Starts the box at the first point; growing the default box would pull in the origin.
  b.SetMinMax(strip[0].position - Vector3{h, h, 0}, strip[0].position + Vector3{h, h, 0});
  for (const Point& p : strip) {
    b.Encapsulate(p.position - Vector3{h, h, 0});
    b.Encapsulate(p.position + Vector3{h, h, 0});
  }
  return b;
}

void TrailRenderer::Draw(const Camera& camera, Renderer& renderer) const {
  const auto strip = Strip();
  // A strip needs two ends, and time is a divisor below.
  if (strip.size() < 2 || time <= 0) return;
  for (std::size_t i = 1; i < strip.size(); ++i) {
    const Point& a = strip[i - 1];
    const Point& b = strip[i];
    const Vector3 d = b.position - a.position;
    const float len = d.xy().Magnitude();
    // A segment this short on the screen plane has no direction to turn the quad to.
    if (len < 1e-5f) continue;
    // 0 at the object, 1 at the end of the trail's life.
    const float t = std::clamp((a.age + b.age) * 0.5f / time, 0.0f, 1.0f);
    // With time 5 and ages 2 and 3, t is 0.5, so widths 1 to 0 give 0.5.
    const float width = startWidth + (endWidth - startWidth) * t;
    const Color c = Color::Lerp(startColor, endColor, t);
    // Radians to degrees.
    const float angle = std::atan2(d.y, d.x) * 57.29578f;
    // Segments overlap by half a width so that bends leave no gaps.
    effects_detail::DrawWorldQuad(camera, renderer, (a.position + b.position) * 0.5f, len + width * 0.5f, width,
                                  angle, c, sprite.get());
  }
}

}  // namespace engine
