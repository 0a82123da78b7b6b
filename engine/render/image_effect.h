#pragma once
// ImageEffect: a behaviour on a camera's object that rewrites the camera's picture. After
// the camera has drawn, each enabled effect on its object (in component order) gets the
// picture as source and writes the destination, which the next effect reads; the last
// destination replaces what the camera drew, on the screen or in its target texture.
// Both pictures are the whole surface the camera drew on, RGBA, top row first.

#include "engine/render/image_file.h"
#include "engine/scene/component.h"

namespace engine {

class ImageEffect : public Behaviour {
 public:
  // destination comes sized like source (its pixels a copy of source's).
  virtual void OnRenderImage(const FrameCapture& source, FrameCapture& destination) = 0;
};

}  // namespace engine
