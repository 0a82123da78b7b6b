#pragma once
// Frame-by-frame sprite animation on an image, stepped on the frame clock.
// UIGif plays all the time it is enabled: a frame every tweenInterval seconds, and after
// the last frame (which stays shown) a pause of tweenCD before it starts over, or it
// stops on the last frame when it does not loop.
// UIBookTween plays the same way, but only once started: by Play(), by a pointer release
// on it, or at creation with playOnAwake; without looping it stops after the last frame.

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"

namespace UGUI {

// The shared stepping: one step when the next frame is due.
class FrameStepper {
 public:
  engine::Ref<engine::Image> uiImg;
  std::vector<std::shared_ptr<engine::Sprite>> frames;
  float tweenInterval = 0.25f;
  float tweenCD = 0;
  bool isLoop = true;
  float m_nextTweenTime = 0;
  int m_weenIdx = 0;

 protected:
  // Returns false once a non-looping run is past its last frame.
  bool StepIfDue(engine::Component& owner, float now);
};

class UIGif : public engine::Behaviour, public FrameStepper {
 public:
  void OnEnable() override { m_weenIdx = 0; }
  void Update() override;
};

class UIBookTween : public engine::Behaviour, public FrameStepper, public engine::IPointerUpHandler {
 public:
  bool playOnAwake = false;

  bool isPlaying() const { return isPlaying_; }
  // Starts from the first frame unless already playing.
  void Play();

  void Awake() override;
  void Update() override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 private:
  bool isPlaying_ = false;
};

}  // namespace UGUI
