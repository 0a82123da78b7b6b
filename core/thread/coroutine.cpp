/*
 * Steps nested routines by a frame delta. An update walks m_routineList once, and each CCoroutine
 * it steps either counts down its wait or resumes the top of its stack. During the walk a stop
 * only sets m_stopped; the walk or its closing sweep then removes the node.
 */
#include "core/thread/coroutine.h"

#include <cmath>

#include "engine/time/time.h"

CCoroutine::CCoroutine(std::shared_ptr<core::IResumable> itr) {
  if (itr) mExcetionStack.push_back(std::move(itr));
}

bool CCoroutine::MoveNext(int nDeltaTimeMS) {
  if (nMillSeconds > 0) {
    nMillSeconds -= nDeltaTimeMS;
    return true;
  }
  if (mExcetionStack.empty()) return false;
  std::shared_ptr<core::IResumable> top = mExcetionStack.back();
  if (!top->MoveNext()) {
    // The outermost routine stays on the stack, and false tells the manager to drop it. A nested
    // one is popped, and its parent resumes on the next step, not this one.
    if (mExcetionStack.size() == 1) return false;
    mExcetionStack.pop_back();
    return true;
  }
  const core::YieldValue& value = top->Current();
  if (auto nested = std::get_if<std::shared_ptr<core::IResumable>>(&value)) {
    if (*nested) mExcetionStack.push_back(*nested);
    return true;
  }
  if (auto wait = std::get_if<std::shared_ptr<CCoroutineYieldBase>>(&value)) {
    // The current frame already counts toward the wait: 100 ms at 16 ms a step stores 84, six more
    // steps bring it to -12, and the seventh resumes the routine.
    if (auto* ms = dynamic_cast<CWaitForMillSeconds*>(wait->get())) nMillSeconds = ms->m_interval - nDeltaTimeMS;
  }
  return true;
}

const core::YieldValue& CCoroutine::Current() const {
  static const core::YieldValue none;
  return mExcetionStack.empty() ? none : mExcetionStack.back()->Current();
}

void CCoroutine::Reset() { throw std::logic_error("This Operation Is Not Supported."); }

std::shared_ptr<CCoroutine> CCoroutineManager::StartCoroutine(std::shared_ptr<core::IResumable> routine) {
  auto c = std::make_shared<CCoroutine>(std::move(routine));
  m_routineList.push_back(c);
  return c;
}

std::shared_ptr<CCoroutine> CCoroutineManager::StartCoroutine(core::Resumable routine) {
  return StartCoroutine(std::shared_ptr<core::IResumable>(std::make_shared<core::Resumable>(std::move(routine))));
}

void CCoroutineManager::StopCoroutine(const std::shared_ptr<CCoroutine>& c) {
  if (!c) return;
  // During a walk the list must keep its nodes; the walk drops the routine when it gets there.
  if (m_walking) {
    for (const auto& r : m_routineList)
      if (r == c) c->m_stopped = true;
    return;
  }
  m_routineList.remove(c);
}

int CCoroutineManager::FrameDeltaMilliseconds(double seconds) {
  // 0.0625 s is 62.5 ms and gives 62; 0.1875 s is 187.5 ms and gives 188.
  return static_cast<int>(std::nearbyint(seconds * 1000.0));
}

void CCoroutineManager::Update() { UpdateLogic(FrameDeltaMilliseconds(engine::Time::deltaTime())); }

void CCoroutineManager::UpdateLogic(int nDeltaTimeMS) {
  m_walking = true;
  // Its destructor also runs when a routine throws, so m_walking cannot stay set. The sweep
  // catches routines that were stopped after the walk had passed them.
  struct EndWalk {
    CCoroutineManager* self;
    ~EndWalk() {
      self->m_walking = false;
      self->m_routineList.remove_if([](const std::shared_ptr<CCoroutine>& c) { return c->m_stopped; });
    }
  } endWalk{this};
  for (auto it = m_routineList.begin(); it != m_routineList.end();) {
    std::shared_ptr<CCoroutine> c = *it;
    if (!c->m_stopped && !c->MoveNext(nDeltaTimeMS)) c->m_stopped = true;
    if (c->m_stopped) {
      it = m_routineList.erase(it);
    } else {
      ++it;
    }
  }
}
