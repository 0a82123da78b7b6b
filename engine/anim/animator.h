#pragma once
// Animator: runs an AnimatorController on its object and shows the current state's clip
// frame on the object's sprite renderer. It steps after the frame's updates and tweens
// (LateUpdate), so parameters set in Update are seen in the same frame: each step
// advances the state's time by the scaled delta times the animator's and the state's
// speeds, then takes the first transition that holds (any-state transitions first, then
// the current state's, in file order) and starts its target state from time 0. Triggers
// stay set until a transition uses them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"
#include "engine/template/field_codec.h"

namespace engine {

class SpriteRenderer;

class Animator : public Behaviour {
 public:
  // Registers "Animator" with the fields enabled, controller (a .json resource path) and
  // speed.
  static void Register();

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Resets the parameters to their defaults and enters the default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // Unknown names and parameters of another type: an error line, nothing changes.
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  struct StateInfo {
    std::string name;       // empty without a controller
    float normalizedTime = 0;  // state time / clip length (past 1 once a loop has run)
    float time = 0;            // seconds in the state, speeds applied
  };
  StateInfo GetCurrentState() const;
  bool IsInState(std::string_view name) const;
  // Jumps to the state at once (time 0) and shows its first frame; unknown: an error line.
  void Play(std::string_view state);
  // The clip frame shown now (-1 without a controller).
  int currentFrame() const { return frame_; }

  // One step of dt seconds (LateUpdate does this with the frame's scaled delta).
  void Step(float dt);

  void Awake() override;
  void LateUpdate() override;

 private:
  int Param(std::string_view name, AnimatorParameterType type, bool forWrite) const;
  bool Holds(const AnimatorTransition& t) const;
  void Enter(int state);
  void Show();

  TemplateRef controllerPath_;
  float speed_ = 1;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;
  int state_ = -1;
  float time_ = 0;
  int frame_ = -1;
};

}  // namespace engine
