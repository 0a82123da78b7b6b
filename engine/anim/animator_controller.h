#pragma once
// AnimatorController: the states, parameters and transitions an Animator runs, read from a
// JSON resource:
//   {"parameters": [{"name": "PlayerAni", "type": "int", "default": 0},   // int, float, bool, trigger
//                   {"name": "Promote", "type": "bool"}],
//    "defaultState": "Idle",                                   // default: the first state
//    "states": [{"name": "Idle", "speed": 1,
//                "clip": {"frames": ["Player/red_idle_0", "Player/red_idle_1"],  // sprite paths
//                         "frameRate": 8, "loop": true}}],
//    "transitions": [{"from": "Idle", "to": "Run",             // "from": "any" for every state
//                     "conditions": [{"parameter": "PlayerAni", "mode": "equals", "value": 1}],
//                     "exitTime": 0.9,                         // normalised; absent: none
//                     "canTransitionToSelf": false}]}          // any-state transitions only
// Condition modes: equals, notEquals, greater, less (int and float), if, ifNot (bool and
// trigger). A transition needs every condition and, with an exit time, the state's
// normalised time to have reached it.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

class ControllerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AnimatorParameterType { Int, Float, Bool, Trigger };
enum class ConditionMode { Equals, NotEquals, Greater, Less, If, IfNot };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimationClip {
  std::vector<std::shared_ptr<Sprite>> frames;
  float frameRate = 12;
  bool loop = true;
  float length() const { return frames.empty() ? 0 : static_cast<float>(frames.size()) / frameRate; }
};

struct AnimatorState {
  std::string name;
  float speed = 1;
  AnimationClip clip;
};

struct AnimatorCondition {
  int parameter = 0;  // index into parameters
  ConditionMode mode = ConditionMode::If;
  float value = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  // Throws ControllerError naming `file` and what is wrong. Frame sprites are loaded
  // through the resources; a missing one is an error too.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json, const std::string& file);
  // Through the built-in resources (the .json file), cached while someone holds it.
  // Missing or malformed: an error line and null.
  static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);

  const std::string& file() const { return file_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  int FindState(std::string_view name) const;      // -1 when absent
  int FindParameter(std::string_view name) const;  // -1 when absent

 private:
  std::string file_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

}  // namespace engine
