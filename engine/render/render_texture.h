#pragma once
// RenderTexture: a picture that cameras render into instead of the screen. It has its own
// offscreen software surface, so it works the same under the window driver and headless;
// its pixels are read back into memory or into a new Texture.
//
// RenderTexture::active() is the target that reads (ReadPixels) take from; null is the
// screen (the current renderer's last frame).

#include <cstdint>
#include <memory>

#include "engine/render/image_file.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer;

class RenderTexture {
 public:
  // Throws std::invalid_argument for a width or height that is not positive.
  RenderTexture(int width, int height, int depth = 24);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }

  // Makes the surface (done on first use); false, logged, when it cannot be made.
  bool Create();
  bool IsCreated() const { return surface_ != nullptr; }
  // Frees the surface; the next use makes a new, empty one.
  void Release();

  // The surface to draw into (made when missing; null when it cannot be).
  Renderer* surface();
  // What was last rendered into it (transparent black before anything was).
  FrameCapture ReadPixels();
  // A new texture of the same size with the pixels; null when it cannot be made.
  std::shared_ptr<Texture> ToTexture();
  // A texture of what was last rendered, made again only after a new picture was
  // rendered: what the canvas draws to show the render texture.
  std::shared_ptr<Texture> CurrentTexture();

  static RenderTexture* active();
  static void SetActive(RenderTexture* target);

 private:
  int width_, height_, depth_;
  std::unique_ptr<Renderer> surface_;
  std::shared_ptr<Texture> current_;
  const Renderer* currentSurface_ = nullptr;
  int currentFrames_ = -1;
};

// The pixels of the active target: a render texture, or the current renderer's last frame
// (empty when there is none).
FrameCapture ReadActivePixels();

}  // namespace engine
