#pragma once
// The running tweens and the ways to make them. Tweens are stepped by the frame loop's
// tween slot (Step, installed by the drivers), before the delayed calls, each on its own
// clock (scaled or unscaled delta of the frame). A tween made during a frame first moves
// in the next frame's step, so a 1 s tween made in frame N ends in the frame whose time
// is 1 s later.
//
// Every maker returns the tween, already running; chain its setters:
//   Tweens::Move(icon, target, 2)->SetUpdate(true).OnComplete([=] { ... });
// Keep the shared pointer only to ask or kill it later; the tweens hold themselves.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/math_types.h"
#include "engine/tween/tween.h"

namespace engine {

class Component;
class SceneObject;

enum class Axis { X, Y, Z };

class Tweens {
 public:
  // Transform tweens; the object is the tween's target and its id for Kill.
  static std::shared_ptr<Tween> Move(SceneObject* object, Vector3 to, float duration);
  static std::shared_ptr<Tween> MoveAxis(SceneObject* object, Axis axis, float to, float duration);
  static std::shared_ptr<Tween> LocalMove(SceneObject* object, Vector3 to, float duration);
  static std::shared_ptr<Tween> LocalMoveAxis(SceneObject* object, Axis axis, float to, float duration);
  static std::shared_ptr<Tween> Scale(SceneObject* object, Vector3 to, float duration);
  static std::shared_ptr<Tween> Scale(SceneObject* object, float to, float duration) {
    return Scale(object, Vector3{to, to, to}, duration);
  }
  // Euler angles in degrees, taken the way they are given (no shortest path).
  static std::shared_ptr<Tween> Rotate(SceneObject* object, Vector3 to, float duration);
  static std::shared_ptr<Tween> LocalRotate(SceneObject* object, Vector3 to, float duration);

  // The colour or its alpha of a sprite renderer or of a TintTarget component. Another
  // component: an error line and null.
  static std::shared_ptr<Tween> Fade(Component* graphic, float alpha, float duration);
  static std::shared_ptr<Tween> ColorTo(Component* graphic, Color to, float duration);

  // Any value through a getter and a setter; target (may be null) as for the others.
  static std::shared_ptr<Tween> To(std::function<float()> get, std::function<void(float)> set, float to,
                                   float duration, Ref<Object> target = nullptr);
  static std::shared_ptr<Tween> To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                                   float duration, Ref<Object> target = nullptr);
  static std::shared_ptr<Tween> To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                                   float duration, Ref<Object> target = nullptr);
  static std::shared_ptr<Tween> To(std::function<Color()> get, std::function<void(Color)> set, Color to,
                                   float duration, Ref<Object> target = nullptr);

  // An empty running sequence; fill it in the same frame.
  static std::shared_ptr<Sequence> NewSequence();

  // Takes a tween made elsewhere into the running set (the makers above do this).
  static void Add(const std::shared_ptr<Tween>& tween);

  // Kill every running tween with this id, or (for an object) with it as id or target;
  // with complete, each jumps to its end and calls back. Returns how many were killed.
  static int Kill(const std::string& id, bool complete = false);
  static int Kill(Ref<Object> idOrTarget, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const std::string& id);
  static bool IsTweening(Ref<Object> idOrTarget);
  static std::size_t Count();  // running tweens (a sequence counts once)

  // The frame loop's side.
  static void Step();
  static void Clear();
};

}  // namespace engine
