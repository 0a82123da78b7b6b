#pragma once
// EffectManager: the first scene's spawner of the icons that fly into the in-level form.
// It brings a world position into the form's canvas frame (750 units high, origin at the
// screen centre) and makes the key or magnet icon there. The last manager created serves;
// making another destroys the earlier one's object.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/math_types.h"
#include "engine/template/field_codec.h"

namespace engine {
class SceneObject;
}

class EffectManager : public engine::Behaviour {
 public:
  static EffectManager* Instance();

  void Awake() override;
  void OnDestroy() override;

  void CreateKeyFlyAnim(engine::SceneObject* parent, engine::Vector3 worldPosition, engine::SceneObject* endGo,
                        int type, std::function<void(int)> callback);
  void CreateMagnetFlyAnim(engine::SceneObject* parent, engine::Vector3 worldPosition, engine::SceneObject* endGo,
                           std::function<void()> callback);
  // Twelve coins from the position into endGo; nothing in the game's flow calls it.
  void CreateCoinFlyAnim(engine::SceneObject* parent, engine::Vector3 worldPosition, engine::SceneObject* endGo,
                         std::function<void()> callback);
  // A key icon put at the position's screen point; it does not fly.
  void CreateKeyFlyAnim2(engine::SceneObject* parent, engine::Vector3 worldPosition, engine::SceneObject* endGo,
                         std::function<void()> callback);
  // The main camera's screen point of the position (pixels, with its depth), also logged.
  static engine::Vector3 SetScreenPos(engine::Vector3 worldPosition);
  // The main camera's view of the position in the canvas frame; the canvas origin when
  // there is no main camera.
  static engine::Vector2 getWorldToScreenPoint(engine::Vector3 worldPosition);

  // The icon templates (each with an image and its flight behaviour).
  engine::TemplateRef coinItem;
  engine::TemplateRef keyItem;
  engine::TemplateRef magnetItem;

 private:
  engine::SceneObject* MakeIcon(const engine::TemplateRef& icon, engine::SceneObject* parent,
                                engine::Vector3 worldPosition);
};
