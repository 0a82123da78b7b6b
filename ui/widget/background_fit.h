#pragma once
// Background fitting for the 1334 x 750 design.
// SceneBGAdapter.ChangeBGSize sizes a background image to its sprite, scaled by how the
// screen's aspect differs from the design's. BG_AutomaticRect, when it starts, sizes its
// image to the native size scaled by its parent's width over the design width.

#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace UGUI {

class SceneBGAdapter : public engine::Behaviour {
 public:
  static constexpr float kDesignWidth = 1334;
  static constexpr float kDesignHeight = 750;

  float width = 0;
  float height = 0;

  void ChangeBGSize(engine::Image* image);
};

class BG_AutomaticRect : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace UGUI
