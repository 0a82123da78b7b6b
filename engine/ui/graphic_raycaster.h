#pragma once
// GraphicRaycaster: hits the graphics of the canvas on its object (and of the canvases
// below that have no raycaster of their own) whose rect holds the pointer: drawn, raycast
// targets, not turned away from the camera (unless ignoreReversedGraphics is off), and let
// through by the canvas groups and masks above them.

#include "engine/ui/base_raycaster.h"

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
 public:
  // "GraphicRaycaster": ignoreReversedGraphics.
  static void Register();

  bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
  void SetIgnoreReversedGraphics(bool on) { ignoreReversedGraphics_ = on; }
  Canvas* canvas() const;

  void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
  Camera* eventCamera() const override;
  int sortOrderPriority() const override;
  int renderOrderPriority() const override;

  // The graphics this raycaster tests, in drawing order.
  std::vector<Graphic*> Candidates() const;

 protected:
  // Appends a result for each graphic, in the given order, that passes the facing and
  // distance tests.
  void AppendResults(const std::vector<Graphic*>& hits, Vector2 position, float hitDistance,
                     std::vector<RaycastResult>& resultAppendList);

  bool ignoreReversedGraphics_ = true;
};

}  // namespace engine
