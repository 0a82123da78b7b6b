/*
 * Keeps millisecond timers in two lists, one ticked by the scaled frame time and one by a delta
 * the caller passes in, and walks both with the same loop. Sequence numbers come from one counter
 * shared by the lists, so a lookup searches both. Removing by sequence or handler only marks a
 * timer finished, and the loop erases it when it next gets there; the RemoveAllTimer calls empty
 * lists at once.
 */
#include "core/timer/timer_manager.h"

#include <exception>

#include "core/log/log.h"
#include "engine/time/time.h"

namespace {
std::size_t Index(enTimerType type) { return static_cast<std::size_t>(type); }
}  // namespace

// Numbering starts again at 1, so a sequence kept from before this call may match a new timer.
void CTimerManager::Init() {
  for (auto& list : m_timers) list.clear();
  m_timerSequence = 0;
}

int CTimerManager::FrameDeltaMilliseconds(double scaledDeltaSeconds) {
  return static_cast<int>(scaledDeltaSeconds * 1000.0);
}

void CTimerManager::Update() {
  UpdateTimer(FrameDeltaMilliseconds(engine::Time::deltaTime()), enTimerType::Normal);
}

void CTimerManager::UpdateLogic(int delta) { UpdateTimer(delta, enTimerType::FrameSync); }

void CTimerManager::UpdateTimer(int delta, enTimerType timerType) {
  auto& list = m_timers[Index(timerType)];
  // The length is read at every step: a timer added by a handler is ticked in this pass.
  std::size_t i = 0;
  while (i < list.size()) {
    // Holds its own reference: a handler may clear the list or make it reallocate while this timer
    // is still running.
    std::shared_ptr<CTimer> timer = list[i];
    if (!timer || timer->IsFinished()) {
      // The next timer slides into slot i, so the index stays where it is.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // CTimer::Update catches what its handler throws, so only an exception escaping from there
    // ends up in the catch below.
    try {
      timer->Update(delta);
      ++i;
    } catch (const std::exception& e) {
      // A handler may have reshaped the list; drop this timer wherever it now stands.
      for (std::size_t j = 0; j < list.size(); ++j) {
        if (list[j] == timer) {
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
          break;
        }
      }
      LOG::Error(e, true);
    }
  }
}

int CTimerManager::AddTimer(int time, int loop, OnTimeUpHandler onTimeUpHandler, bool useFrameSync) {
  // Counting up before use leaves 0 free to mean "no timer" in RemoveTimerSafely.
  ++m_timerSequence;
  auto& list = m_timers[Index(useFrameSync ? enTimerType::FrameSync : enTimerType::Normal)];
  list.push_back(std::make_shared<CTimer>(time, loop, std::move(onTimeUpHandler), m_timerSequence));
  return m_timerSequence;
}

void CTimerManager::RemoveTimer(int sequence) {
  if (CTimer* timer = GetTimer(sequence)) timer->Finish();
}

void CTimerManager::RemoveTimerSafely(int& sequence) {
  if (sequence != 0) {
    RemoveTimer(sequence);
    sequence = 0;
  }
}

// Marking instead of erasing keeps the pass's indexes steady when a handler calls this.
void CTimerManager::RemoveTimer(const OnTimeUpHandler& handler, bool useFrameSync) {
  for (auto& timer : m_timers[Index(useFrameSync ? enTimerType::FrameSync : enTimerType::Normal)])
    if (timer && timer->IsDelegateMatched(handler)) timer->Finish();
}

void CTimerManager::RemoveAllTimer(bool useFrameSync) {
  m_timers[Index(useFrameSync ? enTimerType::FrameSync : enTimerType::Normal)].clear();
}

void CTimerManager::RemoveAllTimer() {
  for (auto& list : m_timers) list.clear();
}

CTimer* CTimerManager::GetTimer(int sequence) {
  for (auto& list : m_timers)
    for (auto& timer : list)
      if (timer && timer->IsSequenceMatched(sequence)) return timer.get();
  return nullptr;
}

void CTimerManager::PauseTimer(int sequence) {
  if (CTimer* t = GetTimer(sequence)) t->Pause();
}

void CTimerManager::ResumeTimer(int sequence) {
  if (CTimer* t = GetTimer(sequence)) t->Resume();
}

void CTimerManager::ResetTimer(int sequence) {
  if (CTimer* t = GetTimer(sequence)) t->Reset();
}

void CTimerManager::ResetTimerTotalTime(int sequence, int totalTime) {
  if (CTimer* t = GetTimer(sequence)) t->ResetTotalTime(totalTime);
}

int CTimerManager::GetTimerCurrent(int sequence) {
  CTimer* t = GetTimer(sequence);
  return t ? t->CurrentTime() : -1;
}

int CTimerManager::GetLeftTime(int sequence) {
  CTimer* t = GetTimer(sequence);
  // Integer division: 1999 ms left gives 1 and 999 ms gives 0, so 0 does not mean the timer is
  // due.
  return t ? t->GetLeftTime() / 1000 : -1;
}

std::size_t CTimerManager::TimerCount(enTimerType type) const { return m_timers[Index(type)].size(); }
