#pragma once
// FsmManager: a small state machine over a fixed number of slots, filled in order by
// AddState and selected by index.

#include <cstdint>
#include <memory>
#include <vector>

class FsmBase {
 public:
  virtual ~FsmBase() = default;
  virtual void OnEnter() = 0;
  virtual void OnLeave() = 0;
  virtual void Update() = 0;
};

class FsmManager {
 public:
  explicit FsmManager(std::uint8_t stateCount);

  // Fills the next free slot; once every slot is filled, further states are ignored.
  void AddState(std::shared_ptr<FsmBase> state);

  // Selects the slot stateNuber modulo the slot count (a negative number counts from the
  // end, -1 being the last slot): the current state leaves, the new one enters. Changing to
  // the current state leaves and re-enters it. Nothing happens when the manager has no
  // slots or the selected slot holds no state yet.
  void ChangeState(int stateNuber);

  // Update of the current state; nothing when none is current.
  void Update();

  int stateIndex() const { return m_stateIndex; }
  int curIndex() const { return m_curIndex; }
  std::size_t SlotCount() const { return allState.size(); }
  FsmBase* CurrentState() const;

 private:
  std::vector<std::shared_ptr<FsmBase>> allState;
  int m_stateIndex = -1;  // last filled slot
  int m_curIndex = -1;    // current slot
};
