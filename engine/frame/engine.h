#pragma once
// The host's frame loop. Frame(dt) runs, in this order:
//   1. the Input phase handler;
//   2. Start for behaviours that need it, then as many physics steps of 0.02 s as the
//      accumulated scaled time allows; each: FixedUpdate of the behaviours, the
//      PhysicsWorldStep handler with the step length, then the callbacks the physics
//      queued for after the step (QueueAfterPhysicsStep);
//   3. Start for behaviours that need it, Update of the behaviours, the routines, the
//      asynchronous operations, then the MainThreadQueue handler;
//   4. the Tweens handler, then the delayed calls;
//   5. LateUpdate of the behaviours;
//   6. end-of-frame destruction (destroy hooks, children first; handles read null after);
//   7. the Draw handler.
// Behaviours are visited in creation order. Every handler and hook call is guarded: an
// exception is logged and the frame goes on.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/enum_names.h"

namespace engine {

class HostState;

enum class FramePhase { Input, PhysicsWorldStep, MainThreadQueue, Tweens, Draw };

template <>
struct EnumNames<FramePhase> {
  static constexpr std::pair<FramePhase, std::string_view> values[] = {
      {FramePhase::Input, "Input"},
      {FramePhase::PhysicsWorldStep, "PhysicsWorldStep"},
      {FramePhase::MainThreadQueue, "MainThreadQueue"},
      {FramePhase::Tweens, "Tweens"},
      {FramePhase::Draw, "Draw"}};
};

class Engine {
 public:
  static Engine& Instance();

  void Frame(double dt);

  // The handler receives the frame's unscaled delta, or the step length for
  // PhysicsWorldStep. An empty function clears the slot.
  void SetPhaseHandler(FramePhase phase, std::function<void(double)> handler);
  void SetPhaseHandler(FramePhase phase, std::function<void()> handler);

  // Work for the current physics step's callback stage (trigger and collision delivery).
  void QueueAfterPhysicsStep(std::function<void()> fn);

  // OnApplicationPause/Focus/Quit on every active and enabled behaviour.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  std::uint64_t frameCount() const { return frameCount_; }
  bool inFrame() const { return inFrame_; }

  // Back to a fresh start (tests, and teardown after quit): every object is destroyed with
  // its hooks, routines, delayed calls and operations are dropped, handlers cleared, time
  // and the frame counter reset, the scenes emptied. Registered component types and the
  // resource index stay.
  void Reset();

 private:
  friend class HostState;  // makes the one instance
  Engine() = default;
  void RunPhase(FramePhase phase, double arg);
  void RunPhysicsSteps();

  std::function<void(double)> handlers_[5];
  std::vector<std::function<void()>> afterPhysics_;
  double accumulator_ = 0;
  std::uint64_t frameCount_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
