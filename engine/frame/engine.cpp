/*
 * Runs one frame as a fixed sequence of world passes, phase handlers and queues, with physics in
 * fixed steps fed from an accumulator. Handlers and physics callbacks go through GuardedCall, so
 * one that throws does not stop the rest of the frame. Frame and Reset both refuse to run inside a
 * frame.
 */
#include "engine/frame/engine.h"

#include <stdexcept>
#include <string>

#include "engine/base/host_state.h"
#include "engine/resources/async_operation.h"
#include "engine/frame/delayed_calls.h"
#include "engine/scene/routines.h"
#include "engine/time/time.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/template/template.h"

namespace engine {

namespace {

// Logs what was thrown together with the name in what, and returns normally, so callers go on with
// their next step.
template <class F>
void GuardedCall(const std::string& what, F&& fn) {
  World::HookScope scope;
  try {
    fn();
  } catch (const std::exception& e) {
    LogStore::Instance().Add(LogSeverity::Error, "Exception in " + what + ": " + e.what());
  } catch (...) {
    LogStore::Instance().Add(LogSeverity::Error, "Exception in " + what + ": unknown exception");
  }
}

constexpr double kStep = 0.02;
}  // namespace

Engine& Engine::Instance() {
  return HostState::Get().Of<Engine>();
}

void Engine::SetPhaseHandler(FramePhase phase, std::function<void(double)> handler) {
  // The enum value is the index, so handlers_ needs one slot for each FramePhase.
  handlers_[static_cast<int>(phase)] = std::move(handler);
}

void Engine::SetPhaseHandler(FramePhase phase, std::function<void()> handler) {
  // Wrapping an empty function would give a handler that looks set and throws on every call.
  if (!handler) {
    handlers_[static_cast<int>(phase)] = nullptr;
    return;
  }
  handlers_[static_cast<int>(phase)] = [h = std::move(handler)](double) { h(); };
}

void Engine::RunPhase(FramePhase phase, double arg) {
  auto& h = handlers_[static_cast<int>(phase)];
  if (!h) return;
  auto copy = h;  // the handler may replace itself
  GuardedCall("the " + std::string(EnumName(phase, "?")) + " phase", [&] { copy(arg); });
}

void Engine::QueueAfterPhysicsStep(std::function<void()> fn) {
  if (fn) afterPhysics_.push_back(std::move(fn));
}

void Engine::RunPhysicsSteps() {
  World& w = World::Instance();
  // Time left over carries into later frames: a delta of 0.05 gives two steps and keeps 0.01.
  accumulator_ += Time::deltaTime();
  // A tiny tolerance so that steps of 0.02 summed in binary do not drop a step.
  while (accumulator_ + 1e-9 >= kStep) {
    accumulator_ -= kStep;
    Time::BeginFixedStep();
    w.RunFixedUpdatePass();
    RunPhase(FramePhase::PhysicsWorldStep, kStep);
    // Callbacks may queue more; deliver until the queue is empty.
    for (int round = 0; round < 16 && !afterPhysics_.empty(); ++round) {
      // Takes the batch out first, so callbacks queued meanwhile go into the next round instead of
      // the list being walked.
      auto batch = std::move(afterPhysics_);
      afterPhysics_.clear();
      for (auto& fn : batch) GuardedCall("a physics callback", fn);
    }
    // After 16 rounds the rest is dropped, so callbacks that keep queueing each other cannot hang
    // the frame.
    afterPhysics_.clear();
    Time::EndFixedStep();
  }
  // The tolerance can leave a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
}

void Engine::Frame(double dt) {
  if (inFrame_) throw std::logic_error("Engine::Frame called from inside a frame");
  inFrame_ = true;
  // Clears the flag on every way out, exceptions included. The check above throws before this
  // exists, so a nested call leaves the outer frame's flag set.
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{inFrame_};
  World& w = World::Instance();
  Time::BeginFrame(dt);
  frameCount_ = Time::frameCount();
  const double unscaled = Time::unscaledDeltaTime();

  RunPhase(FramePhase::Input, unscaled);

  w.RunStartPass();
  RunPhysicsSteps();

  // Again, for behaviours that came up during physics, so that their Start precedes Update.
  w.RunStartPass();
  w.RunUpdatePass();
  RoutineScheduler::Instance().Step();
  AsyncOperationQueue::Instance().Step();
  RunPhase(FramePhase::MainThreadQueue, unscaled);

  RunPhase(FramePhase::Tweens, unscaled);
  DelayedCalls::Step();

  w.RunLateUpdatePass();

  // Before Draw, so objects destroyed in this frame are not drawn.
  w.ProcessDestroyQueue();
  w.FreeGraveyard();

  RunPhase(FramePhase::Draw, unscaled);
}

void Engine::SendApplicationPause(bool paused) { World::Instance().SendApplicationPause(paused); }
void Engine::SendApplicationFocus(bool focused) { World::Instance().SendApplicationFocus(focused); }
void Engine::SendApplicationQuit() { World::Instance().SendApplicationQuit(); }

void Engine::Reset() {
  if (inFrame_) throw std::logic_error("Engine::Reset called from inside a frame");
  // Goes first because destroy hooks may still queue work, which the following lines then drop.
  World::Instance().Reset();
  RoutineScheduler::Instance().Clear();
  DelayedCalls::Clear();
  AsyncOperationQueue::Instance().Clear();
  SceneManager::Instance().Reset();
  Template::ClearCache();
  for (auto& h : handlers_) h = nullptr;
  afterPhysics_.clear();
  accumulator_ = 0;
  frameCount_ = 0;
  Time::Reset();
}

}  // namespace engine
