/*
 * Runs states held in a fixed array of slots, where m_stateIndex tracks filling and m_curIndex
 * tracks selection. Both start at -1, so Update does nothing until ChangeState has picked a filled
 * slot.
 */
#include "core/state/fsm_manager.h"

FsmManager::FsmManager(std::uint8_t stateCount) : allState(stateCount) {}

void FsmManager::AddState(std::shared_ptr<FsmBase> state) {
  if (m_stateIndex + 1 >= static_cast<int>(allState.size())) return;
  allState[static_cast<std::size_t>(++m_stateIndex)] = std::move(state);
}

void FsmManager::ChangeState(int stateNuber) {
  const int count = static_cast<int>(allState.size());
  if (count == 0) return;
  // The remainder keeps the sign of stateNuber: with 3 slots, 7 gives 1, while -1 stays -1 and
  // becomes 2 below.
  int index = stateNuber % count;
  if (index < 0) index += count;
  std::shared_ptr<FsmBase> next = allState[static_cast<std::size_t>(index)];
  if (!next) return;
  // Held while its hook runs, in case the hook changes state again.
  if (std::shared_ptr<FsmBase> current = m_curIndex >= 0 ? allState[static_cast<std::size_t>(m_curIndex)] : nullptr)
    current->OnLeave();
  m_curIndex = index;
  next->OnEnter();
}

void FsmManager::Update() {
  if (m_curIndex < 0) return;
  std::shared_ptr<FsmBase> current = allState[static_cast<std::size_t>(m_curIndex)];
  if (current) current->Update();
}

FsmBase* FsmManager::CurrentState() const {
  return m_curIndex >= 0 ? allState[static_cast<std::size_t>(m_curIndex)].get() : nullptr;
}
