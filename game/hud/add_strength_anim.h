#pragma once
// The heart burst into a strength readout: a root made from a template under the start
// point, and one copy of the heart per point of gain (capped by the caller), each popping
// up beside the start and flying to the heart icon on game time. Only the last heart to
// land calls back, 1.0 + 0.1 × N s after the burst for N hearts.

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

class AddStrengthAnim {
 public:
  void ShowAnim(int AddNumber, engine::SceneObject* rootSpwanPoin, engine::SceneObject* spwangoAndendGo,
                std::function<void()> callbacke, const std::string& path);
};

class AddStrengthItem : public engine::Behaviour {
 public:
  static constexpr float kScaleSeconds = 0.5f;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kScatter = 3;

  void Fly(int maxIndex, int index, engine::SceneObject* endGo, std::function<void()> callbacke);
};
