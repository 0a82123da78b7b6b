/*
 * Shows sprites in turn through one shared timed step, which both components call from Update;
 * UIBookTween also stops when that step reports the end.
 */
#include "ui/widget/frame_animation.h"

#include "engine/time/time.h"

namespace UGUI {

bool FrameStepper::StepIfDue(engine::Component& owner, float now) {
  if (!(m_nextTweenTime < now)) return true;
  // Counted from now, so a late update shows one frame and skips none.
  m_nextTweenTime = now + tweenInterval;
  if (!uiImg) uiImg = owner.GetComponent<engine::Image>();
  if (m_weenIdx >= 0 && m_weenIdx < static_cast<int>(frames.size())) {
    if (engine::Image* img = uiImg.Get()) img->SetSprite(frames[static_cast<std::size_t>(m_weenIdx)]);
    ++m_weenIdx;
    return true;
  }
  if (!isLoop) return false;
  // The last frame stays up through the pause.
  m_weenIdx = 0;
  // Replaces the interval set above, so tweenCD alone times the restart.
  m_nextTweenTime = now + tweenCD;
  return true;
}

void UIGif::Update() { StepIfDue(*this, engine::Time::time()); }

void UIBookTween::Play() {
  if (isPlaying_) return;
  m_weenIdx = 0;
  isPlaying_ = true;
}

void UIBookTween::Awake() {
  if (playOnAwake) Play();
}

void UIBookTween::Update() {
  if (!isPlaying_) return;
  if (!StepIfDue(*this, engine::Time::time())) isPlaying_ = false;
}

void UIBookTween::OnPointerUp(engine::PointerEventData&) { Play(); }

}  // namespace UGUI
