#pragma once
// OrcCtrl: a keyboard-driven demonstration of the animation state machine. Five states set
// the animation integer "StateIndex"; the key A enters the run state. Nothing in the game
// places it.

#include <cstdint>
#include <memory>

#include "core/state/fsm_manager.h"
#include "engine/base/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Animator;
}

// A state that sets "StateIndex" on entry and does nothing else.
class OrcStateBase : public FsmBase {
 public:
  OrcStateBase(engine::Ref<engine::Animator> animator, int stateIndex)
      : animator(std::move(animator)), stateIndex_(stateIndex) {}
  void OnEnter() override;
  void OnLeave() override {}
  void Update() override {}

  engine::Ref<engine::Animator> animator;

 private:
  int stateIndex_;
};

class OrcIdle : public OrcStateBase {
 public:
  explicit OrcIdle(engine::Ref<engine::Animator> a) : OrcStateBase(std::move(a), 1) {}
};
class OrcJum : public OrcStateBase {
 public:
  explicit OrcJum(engine::Ref<engine::Animator> a) : OrcStateBase(std::move(a), 2) {}
};
class OrcRun : public OrcStateBase {
 public:
  explicit OrcRun(engine::Ref<engine::Animator> a) : OrcStateBase(std::move(a), 4) {}
};
class OrcWalk : public OrcStateBase {
 public:
  explicit OrcWalk(engine::Ref<engine::Animator> a) : OrcStateBase(std::move(a), 3) {}
};

// Returns through its callback to idle (0) after more than a second.
class OrcAttack : public OrcStateBase {
 public:
  using Callback = engine::Delegate<void(std::int8_t)>;
  OrcAttack(engine::Ref<engine::Animator> a, Callback callback)
      : OrcStateBase(std::move(a), 5), CallBacke(std::move(callback)) {}
  void Update() override;

  Callback CallBacke;
  float TimeCount = 0;
};

class OrcCtrl : public engine::Behaviour {
 public:
  static void Register();

  void Start() override;
  void Update() override;
  void ChangeState(std::int8_t stateIndex);

  FsmManager* fsm() const { return fsmManager.get(); }

 private:
  std::unique_ptr<FsmManager> fsmManager;
};
