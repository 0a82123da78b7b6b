#pragma once
// CTimer: one timer in whole milliseconds. Its handler receives the timer's sequence
// number, so it can remove its own timer.

#include "engine/base/delegate.h"

class CTimer {
 public:
  using OnTimeUpHandler = engine::Delegate<void(int timerSequence)>;

  // A loop of 0 is stored as -1: it, like any negative loop, repeats until removed.
  CTimer(int time, int loop, OnTimeUpHandler timeUpHandler, int sequence);

  // Advances by deltaTime ms and fires when the interval is reached. The overshoot is
  // dropped; a throwing handler is logged and counts as a firing.
  void Update(int deltaTime);

  int CurrentTime() const { return m_currentTime; }
  int GetLeftTime() const { return m_totalTime - m_currentTime; }
  void Finish() { m_isFinished = true; }
  bool IsFinished() const { return m_isFinished; }
  void Pause() { m_isRunning = false; }
  void Resume() { m_isRunning = true; }
  void Reset() { m_currentTime = 0; }
  // Only a different total restarts the interval.
  void ResetTotalTime(int totalTime);
  bool IsSequenceMatched(int sequence) const { return m_sequence == sequence; }
  bool IsDelegateMatched(const OnTimeUpHandler& handler) const { return m_timeUpHandler == handler; }

  int Sequence() const { return m_sequence; }
  int Loop() const { return m_loop; }
  int TotalTime() const { return m_totalTime; }
  bool IsRunning() const { return m_isRunning; }

 private:
  OnTimeUpHandler m_timeUpHandler;
  int m_loop;
  int m_totalTime;
  int m_currentTime = 0;
  bool m_isFinished = false;
  bool m_isRunning = true;
  int m_sequence;
};
