#pragma once
// CGameStateMgr: the framework singleton that owns the game-state stack. Its Init creates
// one instance of every class marked with GameStateAttribute (MarkGameState) and
// registers it under its class name; the framework then enters "CLoadingState".

#include <memory>
#include <string>

#include "core/framework/singleton.h"
#include "core/base/type_name.h"
#include "core/state/game_state.h"
#include "core/state/game_state_registry.h"
#include "core/state/state_machine.h"

class CGameStateMgr : public Framework::CSingleton<CGameStateMgr> {
 public:
  class GameStateAttribute : public Framework::AutoRegisterAttribute {};

  CGameStateMgr();

  // Marks a game state so that Init registers one instance of it. Each layer marks its
  // states in its registration function; marking again is harmless.
  template <class T>
  static void MarkGameState() {
    Framework::MarkedStates<GameStateAttribute>::Add<T>();
  }

  void Init() override;
  // Registers the marked states.
  void Initialize();
  // Clears the stack (each state leaves) and forgets the machine.
  void Uninitialize();

  // Records the current top as preState, then replaces the top with the named state.
  void GotoState(const std::string& name);
  template <class T>
  void GotoState() {
    GotoState(core::ShortTypeName(core::DottedTypeName(typeid(T))));
  }

  std::shared_ptr<FSM::IState> GetCurrentState() const;
  // The top state's name, or "unkown state" when the stack is empty.
  std::string currentStateName() const;
  std::shared_ptr<FSM::IState> preState() const { return _preState; }

  // Null after Uninitialize.
  FSM::StateMachine* gameState() { return m_gameState.get(); }

 private:
  std::unique_ptr<FSM::StateMachine> m_gameState;
  std::shared_ptr<FSM::IState> _preState;
};
