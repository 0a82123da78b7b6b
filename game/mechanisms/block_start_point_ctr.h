#pragma once
// Block_startPointCtr: a gate block (point "Block_startPoint_N", parameter "height_width").
// It slides between its start point and "Block_overPoint_N" as its levers command. While
// it slides sideways towards its over point it takes the bodies at its front edge along
// (makes them its children), and hands them back to their former parents when it arrives
// or turns back. A gate taller than wide draws its sprite turned by 90 degrees.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"

namespace engine {
class Collider2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class Block_startPointCtr : public ComponentBase {
 public:
  static void Register();

  // Set in the template: the layers of the bodies the gate takes along.
  std::int32_t whatWillMove = 0;

  engine::Ref<engine::SceneObject> perentPoit;
  engine::Ref<engine::SceneObject> StartPoint;
  engine::Ref<engine::SceneObject> overPoint;
  engine::Ref<engine::SpriteRenderer> SpriteImage;
  bool isMoving = false;
  float UpMoveSpeed = 0;
  float DownMoveSpeed = 0;
  // The track is not vertical.
  bool isMoveX = false;
  float width = 0;
  float height = 0;
  engine::Vector2 checkNearSize{2, 20};

  using Probe = std::optional<std::vector<engine::Ref<engine::Collider2D>>>;
  // Where a body taken along came from (a null parent: it was a root).
  using FormerParents = std::vector<std::pair<engine::Ref<engine::Collider2D>, engine::Ref<engine::SceneObject>>>;
  Probe nearLeftGos;
  Probe nearRightGos;
  FormerParents nearLeftPosDic;
  FormerParents nearRightPosDic;

  void OnOpen() override;
  void ToDo(bool isEnter) override;
  void OnClose() override;
  void FixedUpdate() override;

 private:
  void TakeAlong(bool leftSide);
  void HandBack(bool leftSide);
};
