/*
 * Runs an animation state machine whose states write an integer to the Animator on entry. Start
 * fills the slots, Update turns the A key into a state change before ticking the machine, and the
 * attack leaves through a callback into ChangeState.
 */
#include "game/demo/orc_ctrl.h"

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"

void OrcStateBase::OnEnter() {
  if (engine::Animator* a = animator.Get()) a->SetInteger("StateIndex", stateIndex_);
}

void OrcAttack::Update() {
  TimeCount += engine::Time::deltaTime();
  if (TimeCount > 1.0f) {
    TimeCount = 0;
    if (CallBacke) CallBacke(0);
  }
}

void OrcCtrl::Register() { engine::RegisterComponentType<OrcCtrl>("OrcCtrl"); }

void OrcCtrl::Start() {
  fsmManager = std::make_unique<FsmManager>(5);
  const engine::Ref<engine::Animator> animator(GetComponent<engine::Animator>());
  const engine::Ref<OrcCtrl> self(this);
  // The order of these calls fixes the index ChangeState takes, which is not the StateIndex
  // written: run is index 2 and writes 4.
  fsmManager->AddState(std::make_shared<OrcIdle>(animator));
  fsmManager->AddState(std::make_shared<OrcJum>(animator));
  fsmManager->AddState(std::make_shared<OrcRun>(animator));
  fsmManager->AddState(std::make_shared<OrcWalk>(animator));
  fsmManager->AddState(std::make_shared<OrcAttack>(animator, [self](std::int8_t index) {
    if (OrcCtrl* orc = self.Get()) orc->ChangeState(index);
  }));
}

void OrcCtrl::Update() {
  if (!fsmManager) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) fsmManager->ChangeState(2);
  fsmManager->Update();
}

void OrcCtrl::ChangeState(std::int8_t stateIndex) {
  if (fsmManager) fsmManager->ChangeState(stateIndex);
}
