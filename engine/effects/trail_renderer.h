#pragma once
// TrailRenderer: a ribbon left behind a moving object, drawn as a strip of quads in the
// sorted sprite pass. While emitting, a point is added whenever the object has moved at
// least minVertexDistance from the last one; each point lives `time` seconds. The strip
// runs from the object (startWidth, startColor) to the oldest point (endWidth, endColor),
// width and colour following each point's age. Steps come from StepEffects, on scaled
// time.

#include <vector>

#include "engine/render/renderer_component.h"
#include "engine/render/sprite.h"

namespace engine {

class TrailRenderer : public RendererComponent {
 public:
  // Registers "TrailRenderer" with the fields below and enabled, sortingLayerName,
  // sortingOrder.
  static void Register();

  float time = 5;
  float startWidth = 1;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float minVertexDistance = 0.1f;
  bool emitting = true;
  std::shared_ptr<Sprite> sprite;  // null: flat quads

  // Forgets every point.
  void Clear() { points_.clear(); }
  // Points kept, the oldest first (the object's own position is not among them).
  std::size_t positionCount() const { return points_.size(); }
  Vector3 GetPosition(std::size_t i) const { return i < points_.size() ? points_[i].position : Vector3{}; }
  // The strip's length along its points up to the object, in world units.
  float Length() const;

  void Simulate(float dt) override;
  void Awake() override;
  Bounds bounds() const override;
  void Draw(const Camera& camera, Renderer& renderer) const override;

 private:
  struct Point {
    Vector3 position;
    float age = 0;
  };
  // The strip's vertices with their ages: the points, then the object itself at age 0.
  std::vector<Point> Strip() const;
  std::vector<Point> points_;
};

}  // namespace engine
