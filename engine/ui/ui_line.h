#pragma once
// UILine: a canvas graphic that draws a continuous line through screen points (pixels,
// origin at the bottom-left, y up) at a width in screen pixels, in its colour. The points
// are taken to the graphic's rect plane through its canvas's camera each time the canvas
// draws, so the line stays on those screen pixels wherever the rect sits. Each segment is
// a quad; each inner point gets a round joint, so turns show no notch. It takes no
// pointers unless raycastTarget is set.

#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class UILine : public Graphic {
 public:
  // "UILine": color, raycastTarget, points, width.
  static void Register();

  UILine() { raycastTarget_ = false; }

  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> screenPoints) { points_ = std::move(screenPoints); }
  float width() const { return width_; }
  void SetWidth(float pixels) { width_ = pixels > 0 ? pixels : 0; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) const override;

 private:
  std::vector<Vector2> points_;
  float width_ = 1;
};

}  // namespace engine
