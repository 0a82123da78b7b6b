/*
 * Plays sprite animations as a state machine driven by a controller that holds states, parameters
 * and transitions. The setters only store parameter values; LateUpdate then calls Step, which
 * advances the time, looks for a transition that holds and either enters its target or shows the
 * current frame. Enter and Show are the common end of these paths, and Show puts the sprite on the
 * SpriteRenderer. Parameter values sit in one float list in the controller's order, so
 * SetController must refill it before a state is entered.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/log/log_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace engine {

namespace {
const char* ParamTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

void Animator::Register() {
  RegisterComponentType<Animator>("Animator", Field("controller", &Animator::controllerPath_),
                                  Field("speed", &Animator::speed_));
}

void Animator::Awake() {
  // A controller set before Awake is kept, and the path field is then ignored.
  if (!controller_ && !controllerPath_.empty()) SetController(AnimatorController::Load(controllerPath_.path));
  Show();
}

void Animator::LateUpdate() { Step(Time::deltaTime()); }

// Drops the values and state of the old controller, because their indexes mean nothing in the new
// one. With null the animator stays idle: state_ is -1, and Step and Show return at once.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_ = -1;
  frame_ = -1;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
  Enter(controller_->defaultState());
}

// Turns a name into an index in values_ after checking its type; on -1 the callers must not touch
// the list. A missing controller is logged only for writes, so reads quietly give their default,
// but an unknown name or a wrong type is logged for both.
int Animator::Param(std::string_view name, AnimatorParameterType type, bool forWrite) const {
  if (!controller_) {
    if (forWrite)
      LogStore::Instance().Add(LogSeverity::Warn,
                               "Animator on " + this->name() + ": no controller for parameter \"" + std::string(name) + "\"");
    return -1;
  }
  const int i = controller_->FindParameter(name);
  if (i < 0) {
    LogStore::Instance().Add(LogSeverity::Error, "Animator on " + this->name() + ": parameter \"" + std::string(name) +
                                                     "\" does not exist in " + controller_->file());
    return -1;
  }
  const auto actual = controller_->parameters()[static_cast<std::size_t>(i)].type;
  if (actual != type) {
    LogStore::Instance().Add(LogSeverity::Error, "Animator on " + this->name() + ": parameter \"" + std::string(name) +
                                                     "\" is a " + ParamTypeName(actual) + ", not a " + ParamTypeName(type));
    return -1;
  }
  return i;
}

// The value is stored as a float, so integers are exact up to 16777216.
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, AnimatorParameterType::Int, true); i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, AnimatorParameterType::Float, true); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimatorParameterType::Bool, true); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
// The trigger stays set over later frames until a transition that has it as a condition is taken,
// or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger, true); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimatorParameterType::Trigger, true); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Int, false);
  return i < 0 ? 0 : static_cast<int>(values_[static_cast<std::size_t>(i)]);
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Float, false);
  return i < 0 ? 0 : values_[static_cast<std::size_t>(i)];
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, AnimatorParameterType::Bool, false);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

Animator::StateInfo Animator::GetCurrentState() const {
  StateInfo info;
  if (!controller_ || state_ < 0) return info;
  const auto& s = controller_->states()[static_cast<std::size_t>(state_)];
  info.name = s.name;
  info.time = time_;
  const float len = s.clip.length();
  // Not wrapped for looping clips: 5 seconds into a clip of 2 seconds gives 2.5.
  info.normalizedTime = len > 0 ? time_ / len : 0;
  return info;
}

bool Animator::IsInState(std::string_view name) const {
  return controller_ && state_ >= 0 && controller_->states()[static_cast<std::size_t>(state_)].name == name;
}

// Playing the current state again restarts it from time zero. An unknown name is logged and leaves
// the current state running.
void Animator::Play(std::string_view state) {
  const int i = controller_ ? controller_->FindState(state) : -1;
  if (i < 0) {
    LogStore::Instance().Add(LogSeverity::Error, "Animator on " + name() + ": no state \"" + std::string(state) + "\"");
    return;
  }
  Enter(i);
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  // No frame has index -1, so Show sets the new state's sprite even if its frame number equals the
  // old one.
  frame_ = -1;
  Show();
}

// The exit time and the conditions must all be met; a transition with neither holds at once.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.hasExitTime) {
    const float len = controller_->states()[static_cast<std::size_t>(state_)].clip.length();
    // A clip without length counts as finished here, so an exit time of up to 1 does not block the
    // transition.
    const float normalized = len > 0 ? time_ / len : 1;
    // The small margin lets a time summed from frame deltas reach an exit time it misses by
    // rounding.
    if (normalized + 1e-5f < t.exitTime) return false;
  }
  for (const auto& c : t.conditions) {
    const float v = values_[static_cast<std::size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::Equals: ok = v == c.value; break;
      case ConditionMode::NotEquals: ok = v != c.value; break;
      case ConditionMode::Greater: ok = v > c.value; break;
      case ConditionMode::Less: ok = v < c.value; break;
      case ConditionMode::If: ok = v != 0; break;
      case ConditionMode::IfNot: ok = v == 0; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per call, so a chain of states needs one frame for each step.
void Animator::Step(float dt) {
  if (!controller_ || state_ < 0) return;
  const auto& s = controller_->states()[static_cast<std::size_t>(state_)];
  time_ += dt * speed_ * s.speed;
  const AnimatorTransition* taken = nullptr;
  // The first pass tries only transitions from any state (from below 0), the second only those
  // that leave the current state. Within a pass the first one that holds wins, so the controller's
  // order is the priority.
  for (int pass = 0; pass < 2 && !taken; ++pass) {
    for (const auto& t : controller_->transitions()) {
      const bool any = t.from < 0;
      if (pass == 0 ? !any : t.from != state_) continue;
      // Without this test, an any-state transition into the current state would restart it on each
      // frame while its conditions hold.
      if (any && t.to == state_ && !t.canTransitionToSelf) continue;
      if (Holds(t)) {
        taken = &t;
        break;
      }
    }
  }
  if (taken) {
    // Only the triggers of the chosen transition are used up; those of transitions passed over
    // stay set. The new state starts at time zero, with no time carried over.
    for (const auto& c : taken->conditions) {
      const auto& p = controller_->parameters()[static_cast<std::size_t>(c.parameter)];
      if (p.type == AnimatorParameterType::Trigger) values_[static_cast<std::size_t>(c.parameter)] = 0;
    }
    Enter(taken->to);
    return;
  }
  Show();
}

void Animator::Show() {
  if (!controller_ || state_ < 0) return;
  const auto& clip = controller_->states()[static_cast<std::size_t>(state_)].clip;
  const int n = static_cast<int>(clip.frames.size());
  // A hair of slack so that a time summed from frame deltas lands on its frame.
  double f = std::floor(static_cast<double>(time_) * clip.frameRate + 1e-4);
  // A negative speed can bring the time below zero; the first frame is shown then.
  if (!(f >= 0)) f = 0;  // also NaN
  // With 4 frames at 12 per second, 0.5 seconds gives 6: a looping clip shows 6 mod 4 = 2, another
  // one stays on its last frame, 3.
  const int i = clip.loop ? static_cast<int>(std::fmod(f, n)) : static_cast<int>(std::min<double>(f, n - 1));
  // Most steps fall within the same frame when the clip runs slower than the game, so the sprite
  // is set only on a change.
  if (i == frame_) return;
  frame_ = i;
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetSprite(clip.frames[static_cast<std::size_t>(i)]);
}

}  // namespace engine
