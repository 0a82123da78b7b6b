/*
 * Wraps a state machine for the framework: Init registers the marked states, and GotoState and the
 * queries pass through to it. After Uninitialize the machine is null, so they check for it first.
 */
#include "core/state/game_state_mgr.h"

CGameStateMgr::CGameStateMgr() : m_gameState(std::make_unique<FSM::StateMachine>()) {}

void CGameStateMgr::Init() {
  CSingleton<CGameStateMgr>::Init();
  Initialize();
}

void CGameStateMgr::Initialize() {
  if (!m_gameState) m_gameState = std::make_unique<FSM::StateMachine>();
  m_gameState->RegisterStateByAttributes<GameStateAttribute>();
}

void CGameStateMgr::Uninitialize() {
  if (!m_gameState) return;
  m_gameState->Clear();
  m_gameState.reset();
}

void CGameStateMgr::GotoState(const std::string& name) {
  if (!m_gameState) return;
  // Read before the change, which replaces the top; null when the stack is empty.
  _preState = m_gameState->TopState();
  m_gameState->ChangeState(name);
}

std::shared_ptr<FSM::IState> CGameStateMgr::GetCurrentState() const {
  return m_gameState ? m_gameState->TopState() : nullptr;
}

std::string CGameStateMgr::currentStateName() const {
  std::shared_ptr<FSM::IState> top = GetCurrentState();
  return top ? top->name() : std::string("unkown state");
}
