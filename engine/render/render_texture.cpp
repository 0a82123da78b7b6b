/*
 * Gives a render texture its own software Renderer, made on first use, and reads pictures back
 * from it. Pixels come from that renderer's last presented frame, and CurrentTexture caches a
 * Texture of them until another frame is presented. The active target is a non-owning pointer kept
 * in HostState, which ReadActivePixels consults before falling back to the current renderer.
 */
#include "engine/render/render_texture.h"

#include <stdexcept>
#include <string>

#include "engine/base/host_state.h"
#include "engine/log/log_store.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

struct ActiveTarget {
  RenderTexture* active = nullptr;
};
RenderTexture*& ActiveSlot() { return HostState::Get().Of<ActiveTarget>().active; }

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth) : width_(width), height_(height), depth_(depth) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("render texture: bad size " + std::to_string(width) + " x " + std::to_string(height));
}

RenderTexture::~RenderTexture() {
  // The slot does not own its target, so a dying one must take itself out or later reads would
  // follow a dangling pointer.
  if (ActiveSlot() == this) ActiveSlot() = nullptr;
}

bool RenderTexture::Create() {
  if (surface_) return true;
  surface_ = Renderer::CreateSoftware(width_, height_);
  if (!surface_) return false;
  // A new target reads as transparent until something is rendered into it.
  surface_->Clear(Color::Clear());
  // CaptureFrame returns nothing until a frame has been presented; this makes the cleared picture
  // count as the first one.
  surface_->Present();
  return true;
}

void RenderTexture::Release() {
  surface_.reset();
  current_.reset();
  currentSurface_ = nullptr;
}

Renderer* RenderTexture::surface() { return Create() ? surface_.get() : nullptr; }

FrameCapture RenderTexture::ReadPixels() {
  Renderer* r = surface();
  return r ? r->CaptureFrame() : FrameCapture{};
}

std::shared_ptr<Texture> RenderTexture::ToTexture() {
  FrameCapture frame = ReadPixels();
  if (frame.Empty()) return nullptr;
  return Texture::FromPixels(frame.width, frame.height, frame.rgba);
}

std::shared_ptr<Texture> RenderTexture::CurrentTexture() {
  Renderer* r = surface();
  if (!r) return nullptr;
  // The frame count alone cannot identify a picture, since a recreated surface starts again at 1;
  // hence the surface is compared too. A failed conversion leaves current_ null and is tried again
  // on the next call.
  if (!current_ || currentSurface_ != r || currentFrames_ != r->FramesPresented()) {
    current_ = ToTexture();
    currentSurface_ = r;
    currentFrames_ = r->FramesPresented();
  }
  return current_;
}

RenderTexture* RenderTexture::active() { return ActiveSlot(); }
void RenderTexture::SetActive(RenderTexture* target) { ActiveSlot() = target; }

FrameCapture ReadActivePixels() {
  if (RenderTexture* rt = RenderTexture::active()) return rt->ReadPixels();
  if (Renderer* r = Renderer::Current()) return r->CaptureFrame();
  return {};
}

}  // namespace engine
