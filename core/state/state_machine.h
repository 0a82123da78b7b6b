#pragma once
// StateMachine: a stack of states over a table of registered ones. The top of the stack is
// the current state. Hooks: Push overrides the old top then enters the new one; PopState
// leaves the top then resumes the one below; ChangeState leaves and replaces only the top.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/state/game_state.h"
#include "core/state/game_state_registry.h"

namespace FSM {

class StateMachine {
 public:
  using StatePtr = std::shared_ptr<IState>;

  // Adds the pair when the state is not null and the name is free: the first wins.
  void RegisterState(const std::string& name, StatePtr state);
  template <class T>
  void RegisterState(std::shared_ptr<T> State, const std::string& name) {
    RegisterState(name, StatePtr(std::move(State)));
  }
  // Removes and returns the state, or null for an unknown name.
  StatePtr UnregisterState(const std::string& name);
  StatePtr GetState(const std::string& name) const;
  // The first name registered for the state, in registration order, or "" when none.
  std::string GetStateName(const IState* state) const;

  void Push(StatePtr state);
  // An unknown name does nothing.
  void Push(const std::string& name);
  // Null when the stack is empty.
  StatePtr PopState();
  // Returns the state that was popped (null when the stack was empty or state is null).
  StatePtr ChangeState(StatePtr state);
  // An unknown name logs "未注册State:<name>" and returns null.
  StatePtr ChangeState(const std::string& name);

  StatePtr TopState() const;
  // "" when the stack is empty or the top is registered under no name.
  std::string TopStateName() const;
  // Pops every state, top first, each getting OnStateLeave; registrations stay.
  void Clear();

  // Creates one instance of every class marked with TAttribute, in registration order, and
  // registers it under its name. A constructor's exception ends the registration and
  // reaches the caller. Returns the names of the classes seen.
  template <class TAttribute>
  std::vector<std::string> RegisterStateByAttributes() {
    std::vector<std::string> seen;
    for (const auto& entry : Framework::MarkedStates<TAttribute>::Classes()) {
      seen.push_back(entry.className);
      StatePtr state = entry.create();
      if (state) RegisterState(state->name(), state);
    }
    return seen;
  }

  StatePtr tarState() const { return m_tarState; }
  std::size_t Count() const { return _stateStack.size(); }
  std::size_t RegisteredCount() const { return _registedState.size(); }

 private:
  std::vector<std::pair<std::string, StatePtr>> _registedState;
  std::vector<StatePtr> _stateStack;
  StatePtr m_tarState;
};

}  // namespace FSM
