/*
 * Keeps registered states in a name table and active ones on a stack, with the back as the current
 * state. The overloads taking a name look it up and hand over to those taking a pointer. Ownership
 * is shared, so a state unregistered while on the stack lives on until it is popped. Hooks run
 * inside the calls and may call back into the machine, so the stack is updated before a state is
 * entered or left.
 */
#include "core/state/state_machine.h"

#include <algorithm>

#include "core/log/log.h"

namespace FSM {

void StateMachine::RegisterState(const std::string& name, StatePtr state) {
  if (!state || GetState(name)) return;
  _registedState.emplace_back(name, std::move(state));
}

StateMachine::StatePtr StateMachine::UnregisterState(const std::string& name) {
  auto it = std::find_if(_registedState.begin(), _registedState.end(),
                         [&](const auto& e) { return e.first == name; });
  if (it == _registedState.end()) return nullptr;
  StatePtr state = std::move(it->second);
  _registedState.erase(it);
  return state;
}

StateMachine::StatePtr StateMachine::GetState(const std::string& name) const {
  for (const auto& [key, state] : _registedState)
    if (key == name) return state;
  return nullptr;
}

std::string StateMachine::GetStateName(const IState* state) const {
  if (!state) return {};
  for (const auto& [key, s] : _registedState)
    if (s.get() == state) return key;
  return {};
}

void StateMachine::Push(StatePtr state) {
  if (!state) return;
  if (!_stateStack.empty()) {
    // Keep the old top alive through its hook even if the hook unregisters it.
    StatePtr top = _stateStack.back();
    top->OnStateOverride();
  }
  // Pushed before its enter hook, so the state already sees itself on top.
  _stateStack.push_back(state);
  state->OnStateEnter();
}

void StateMachine::Push(const std::string& name) {
  if (StatePtr state = GetState(name)) Push(std::move(state));
}

StateMachine::StatePtr StateMachine::PopState() {
  if (_stateStack.empty()) return nullptr;
  StatePtr popped = std::move(_stateStack.back());
  _stateStack.pop_back();
  popped->OnStateLeave();
  if (!_stateStack.empty()) {
    StatePtr top = _stateStack.back();
    top->OnStateResume();
  }
  return popped;
}

StateMachine::StatePtr StateMachine::ChangeState(StatePtr state) {
  if (!state) return nullptr;
  // Set before any hook runs, so the leaving state can already read its successor.
  m_tarState = state;
  StatePtr popped;
  if (!_stateStack.empty()) {
    popped = std::move(_stateStack.back());
    _stateStack.pop_back();
    popped->OnStateLeave();
  }
  // The state is on the stack before it is entered, so a hook that changes state again replaces
  // this one, as CLaunchState does when it moves on to "CLoadingState".
  _stateStack.push_back(state);
  state->OnStateEnter();
  return popped;
}

StateMachine::StatePtr StateMachine::ChangeState(const std::string& name) {
  StatePtr state = GetState(name);
  if (!state) {
    LOG::Error("未注册State:" + name, true);
    return nullptr;
  }
  return ChangeState(std::move(state));
}

StateMachine::StatePtr StateMachine::TopState() const {
  return _stateStack.empty() ? nullptr : _stateStack.back();
}

std::string StateMachine::TopStateName() const {
  StatePtr top = TopState();
  return top ? GetStateName(top.get()) : std::string();
}

void StateMachine::Clear() {
  // Emptiness is tested afresh each turn, because a leave hook may itself alter the stack.
  while (!_stateStack.empty()) {
    StatePtr popped = std::move(_stateStack.back());
    _stateStack.pop_back();
    popped->OnStateLeave();
  }
}

}  // namespace FSM
