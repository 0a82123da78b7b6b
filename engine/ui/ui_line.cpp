#include "engine/ui/ui_line.h"

#include <cmath>
#include <numbers>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
// Sides of the polygon that rounds a joint.
constexpr int kJointSides = 12;
}  // namespace

void UILine::Register() {
  RegisterGraphicType<UILine>("UILine", Field("points", &UILine::points_), Field("width", &UILine::width_));
}

void UILine::OnPopulateMesh(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr || points_.size() < 2 || width_ <= 0) return;
  const Canvas* c = canvas();
  const Camera* camera = c != nullptr ? c->EventCamera() : nullptr;
  // Corners are found on the screen and taken to the rect's plane one by one, so the width
  // stays in screen pixels under any scale or camera.
  bool ok = true;
  auto local = [&](Vector2 screen) {
    Vector2 p;
    ok = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, camera, p) && ok;
    return p;
  };
  const float half = width_ * 0.5f;
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const Vector2 a = points_[i], b = points_[i + 1];
    const Vector2 d = b - a;
    const float length = d.Magnitude();
    if (length <= 0) continue;  // a repeated point adds nothing
    const Vector2 n{-d.y / length * half, d.x / length * half};
    const int v = vh.currentVertCount();
    vh.AddVert(local(a - n), color_, {0, 0});
    vh.AddVert(local(a + n), color_, {0, 1});
    vh.AddVert(local(b + n), color_, {1, 1});
    vh.AddVert(local(b - n), color_, {1, 0});
    vh.AddTriangle(v, v + 1, v + 2);
    vh.AddTriangle(v + 2, v + 3, v);
  }
  for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
    const Vector2 centre = points_[i];
    const int v = vh.currentVertCount();
    vh.AddVert(local(centre), color_, {0.5f, 0.5f});
    for (int k = 0; k < kJointSides; ++k) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kJointSides;
      vh.AddVert(local(centre + Vector2{std::cos(angle) * half, std::sin(angle) * half}), color_, {0.5f, 0.5f});
    }
    for (int k = 0; k < kJointSides; ++k) vh.AddTriangle(v, v + 1 + k, v + 1 + (k + 1) % kJointSides);
  }
  // A rect plane seen edge-on has no place for the points: draw nothing rather than a heap
  // at the origin.
  if (!ok) vh.Clear();
}

}  // namespace engine
