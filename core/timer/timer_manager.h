#pragma once
// CTimerManager: the game's millisecond timers, a framework singleton ticked once per
// frame by the framework object with the engine's scaled frame time truncated to whole
// milliseconds. Main thread only; other threads hand their work over through LoomUtil.

#include <array>
#include <memory>
#include <vector>

#include "core/framework/singleton.h"
#include "core/timer/timer.h"

enum class enTimerType : int { Normal = 0, FrameSync = 1 };

class CTimerManager : public Framework::CSingleton<CTimerManager> {
 public:
  using OnTimeUpHandler = CTimer::OnTimeUpHandler;

  // Builds the lists and restarts the sequence: the first timer gets 1.
  void Init() override;

  // Ticks the Normal list with the frame time in whole ms (16.9 ms counts as 16).
  void Update();
  // Ticks the FrameSync list with the given delta.
  void UpdateLogic(int delta);

  // Returns the new timer's sequence number. A loop of 0 or below repeats until removed.
  int AddTimer(int time, int loop, OnTimeUpHandler onTimeUpHandler, bool useFrameSync = false);

  // Marks the first timer with the sequence finished (Normal list first); it leaves its list
  // when the next pass reaches it.
  void RemoveTimer(int sequence);
  // RemoveTimer of `sequence` when it is not 0, then sets it to 0.
  void RemoveTimerSafely(int& sequence);
  // Marks every timer of one list whose handler equals `handler` finished.
  void RemoveTimer(const OnTimeUpHandler& handler, bool useFrameSync = false);
  void RemoveAllTimer(bool useFrameSync);
  void RemoveAllTimer();

  // The first timer with the sequence, also one already finished but still listed, or
  // null. The pointer is good until that timer leaves its list.
  CTimer* GetTimer(int sequence);
  void PauseTimer(int sequence);
  void ResumeTimer(int sequence);
  void ResetTimer(int sequence);
  void ResetTimerTotalTime(int sequence, int totalTime);
  // Current time in ms, or -1 for an unknown sequence.
  int GetTimerCurrent(int sequence);
  // Time left in whole seconds (truncated), or -1 for an unknown sequence.
  int GetLeftTime(int sequence);

  // Timers listed in one list (finished ones not yet dropped included).
  std::size_t TimerCount(enTimerType type) const;
  const std::vector<std::shared_ptr<CTimer>>& Timers(enTimerType type) const {
    return m_timers[static_cast<std::size_t>(type)];
  }

  // Frame time in ms as the Update pass counts it: scaled seconds × 1000, truncated.
  static int FrameDeltaMilliseconds(double scaledDeltaSeconds);

 private:
  void UpdateTimer(int delta, enTimerType timerType);

  // Shared so that a timer stays alive while its own handler empties its list.
  std::array<std::vector<std::shared_ptr<CTimer>>, 2> m_timers;
  int m_timerSequence = 0;
};
