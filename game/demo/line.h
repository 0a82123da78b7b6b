#pragma once
// Line: a test of the line drawing. At its first frame it draws, on `canvas`, a continuous
// line "LineTest" 2 pixels wide through three screen points around the screen's centre:
// the centre, 100 pixels above it and 500 pixels left of it. The line is carried by
// `lineTrans` (or by the canvas when there is none). Nothing in the game places it.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "engine/ui/ui_line.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class Line : public engine::Behaviour {
 public:
  // "Line": canvas, lineTrans, segments.
  static void Register();

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> lineTrans;
  int segments = 50;  // kept for scenes that set it; the line does not use it

  void Start() override;

  // The line made at the first frame, or null.
  engine::UILine* line() const { return line_.Get(); }

 private:
  engine::Ref<engine::UILine> line_;
};
