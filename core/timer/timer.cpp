#include "core/timer/timer.h"

#include <exception>
#include <limits>

#include "core/log/log.h"

CTimer::CTimer(int time, int loop, OnTimeUpHandler timeUpHandler, int sequence)
    : m_timeUpHandler(std::move(timeUpHandler)),
      m_loop(loop == 0 ? -1 : loop),
      m_totalTime(time),
      m_sequence(sequence) {}

void CTimer::Update(int deltaTime) {
  if (m_isFinished || !m_isRunning) return;
  if (m_loop == 0) {
    m_isFinished = true;
    return;
  }
  // Saturating: a long interval ticked with large deltas must not wrap to a negative time.
  m_currentTime = deltaTime > 0 && m_currentTime > std::numeric_limits<int>::max() - deltaTime
                      ? std::numeric_limits<int>::max()
                      : m_currentTime + deltaTime;
  if (m_currentTime < m_totalTime) return;
  if (m_timeUpHandler) {
    try {
      m_timeUpHandler(m_sequence);
    } catch (const std::exception& e) {
      LOG::Error(e, true);
    } catch (...) {
      LOG::Error("unknown exception in timer handler", true);
    }
  }
  m_currentTime = 0;
  // An endless timer keeps its negative count: counting it down would run past the
  // smallest int after enough firings (or at once from the smallest int).
  if (m_loop > 0) --m_loop;
}

void CTimer::ResetTotalTime(int totalTime) {
  if (totalTime == m_totalTime) return;
  m_totalTime = totalTime;
  m_currentTime = 0;
}
