/*
 * Wraps an SDL renderer that draws either into a window or into an offscreen surface. Both
 * factories end in Init, which takes over the SDL renderer and makes the frame target. Clear
 * refreshes a window's size and points drawing at that target, the draw calls convert design
 * coordinates to pixels, and Present copies the target to the output and counts the frame.
 * Captures and image effects work on the target, not on the output, so they depend on it having
 * been created.
 */
#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/host_state.h"
#include "engine/device/system_info.h"
#include "engine/log/log_store.h"

namespace engine {

namespace {

void LogError(const std::string& text) { LogStore::Instance().Add(LogSeverity::Error, text); }

struct CurrentRenderer {
  Renderer* current = nullptr;
};
Renderer*& CurrentSlot() { return HostState::Get().Of<CurrentRenderer>().current; }

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The GL driver's own name for the device ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mali-T628").
std::string GlDeviceName() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  // Looked up at run time, so no GL header is needed here. An empty result makes Init fall back to
  // a name built from SDL's.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return {};
  const unsigned char* name = get(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace

Renderer* Renderer::Current() { return CurrentSlot(); }
void Renderer::SetCurrent(Renderer* renderer) { CurrentSlot() = renderer; }

Event<void(Renderer&)>& Renderer::DrawPasses() {
  // One list for the whole process: a pass added here runs for whichever renderer calls DrawFrame,
  // and receives that renderer as its argument.
  static Event<void(Renderer&)> passes;
  return passes;
}

// Tries accelerated drawing with the requested vsync, then without vsync, then software. The
// window stays the caller's: the renderer keeps the pointer but does not destroy it, so the window
// has to outlive it.
std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync) {
  if (!window) return nullptr;
  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, accelerated | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!r) r = SDL_CreateRenderer(window, -1, accelerated);
  // No accelerated driver (a bare virtual display): the software one still draws the window.
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    LogError(std::string("renderer: cannot create a window renderer: ") + SDL_GetError());
    return nullptr;
  }
  auto renderer = std::make_unique<Renderer>(PrivateTag{});
  renderer->window_ = window;
  renderer->vsync_ = vsync;
  if (!renderer->Init(r)) return nullptr;
  SystemInfo::SetGraphicsDeviceName(renderer->deviceName_);
  return renderer;
}

std::unique_ptr<Renderer> Renderer::CreateSoftware(int width, int height) {
  if (width <= 0 || height <= 0) {
    LogError("renderer: bad software output size " + std::to_string(width) + " x " + std::to_string(height));
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    LogError(std::string("renderer: cannot create the offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    LogError(std::string("renderer: cannot create the software renderer: ") + SDL_GetError());
    // No Renderer object exists yet to own the surface, so it is freed by hand; from the
    // assignment to surface_ on, the destructor does that.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto renderer = std::make_unique<Renderer>(PrivateTag{});
  renderer->surface_ = surface;
  if (!renderer->Init(r)) return nullptr;
  return renderer;
}

bool Renderer::Init(SDL_Renderer* r) {
  // Stored before anything can fail, so when Init returns false the destructor still releases the
  // SDL renderer.
  renderer_ = r;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) name_ = info.name;
  // A prefix test, so "opengles2" matches as well as "opengl".
  if (name_.rfind("opengl", 0) == 0) deviceName_ = GlDeviceName();
  // Without a GL name, "direct3d11" becomes "SDL direct3d11", while the software renderer or an
  // unnamed one gets the default device name.
  if (deviceName_.empty())
    deviceName_ = name_ == "software" || name_.empty() ? SystemInfo::kDefaultGraphicsDeviceName : "SDL " + name_;
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) {
    LogError(std::string("renderer: no output size: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  EnsureFrameTarget();
  return true;
}

Renderer::~Renderer() {
  if (Current() == this) SetCurrent(nullptr);
  alive_.reset();  // textures must not free uploads SDL frees with the renderer
  // Order matters: the target belongs to the SDL renderer and goes first, and the surface goes
  // last because a software renderer draws into it.
  if (frameTarget_) SDL_DestroyTexture(frameTarget_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// Keeps the target as large as the output and does nothing while the sizes agree. If creation
// fails, frameTarget_ stays null: drawing then goes straight to the output, Present skips its
// copy, captures come back empty, and the next Clear tries again.
void Renderer::EnsureFrameTarget() {
  if (frameTarget_ && targetWidth_ == outputWidth_ && targetHeight_ == outputHeight_) return;
  if (frameTarget_) SDL_DestroyTexture(frameTarget_);
  frameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputWidth_,
                                   outputHeight_);
  if (!frameTarget_) {
    LogError(std::string("renderer: no frame target; frames cannot be captured: ") + SDL_GetError());
    targetWidth_ = targetHeight_ = 0;
    return;
  }
  targetWidth_ = outputWidth_;
  targetHeight_ = outputHeight_;
  // Until the first frame is drawn the target reads as black rather than undefined.
  SDL_SetRenderTarget(renderer_, frameTarget_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Back to the output itself; Clear is what selects the target for a frame.
  SDL_SetRenderTarget(renderer_, nullptr);
}

void Renderer::SetOutputSize(int width, int height) {
  // Only an offscreen renderer has surface_, so a window renderer ignores the call. An unchanged
  // size returns early as well, which keeps the last frame and the uploads.
  if (!surface_ || width <= 0 || height <= 0 || (width == outputWidth_ && height == outputHeight_)) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  // The new surface and renderer are complete before the old ones are touched, so a failure leaves
  // the previous output usable.
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    LogError(std::string("renderer: cannot resize the offscreen surface: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  alive_ = std::make_shared<int>(0);  // uploads to the old renderer are gone with it
  if (frameTarget_) SDL_DestroyTexture(frameTarget_);
  // Cleared so that EnsureFrameTarget builds a target for the new renderer instead of testing a
  // destroyed one.
  frameTarget_ = nullptr;
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  surface_ = surface;
  renderer_ = r;
  outputWidth_ = width;
  outputHeight_ = height;
  // The old picture went with the old target, so captures are empty until the next Present.
  framesPresented_ = 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  EnsureFrameTarget();
}

// The smaller ratio makes the whole design area fit. An output of 2668 x 2000 gives ratios 2 and
// 2.67, so the scale is 2.
float Renderer::Scale() const {
  return std::min(static_cast<float>(outputWidth_) / kDesignWidth, static_cast<float>(outputHeight_) / kDesignHeight);
}

Vector2 Renderer::Offset() const {
  const float s = Scale();
  // Half of the space left over on each axis. At 2668 x 2000 and scale 2 the design covers 2668 x
  // 1500, so the offset is (0, 250).
  return {(outputWidth_ - kDesignWidth * s) * 0.5f, (outputHeight_ - kDesignHeight * s) * 0.5f};
}

RectF Renderer::DesignToPixels(const RectF& d) const {
  const float s = Scale();
  const Vector2 o = Offset();
  return {o.x + d.x * s, o.y + d.y * s, d.width * s, d.height * s};
}

// Inverse of DesignToPixels for a point: with scale 2 and offset (0, 250), pixel (200, 350) is
// design (100, 50). Points on the letterbox bars come out outside the design area. A zero scale,
// from an output without size, gives the origin instead of a division by zero.
Vector2 Renderer::PixelsToDesign(Vector2 p) const {
  const float s = Scale();
  const Vector2 o = Offset();
  return s > 0 ? Vector2{(p.x - o.x) / s, (p.y - o.y) / s} : Vector2{};
}

void Renderer::SetVSync(bool on) {
  if (on == vsync_ || !window_) return;
  // The flag changes only when SDL accepts the switch, so a refused request can be made again.
  if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) vsync_ = on;
}

void Renderer::ApplyColor(Color c) {
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
}

void Renderer::Clear(Color color) {
  if (window_) {
    int w = 0, h = 0;
    // A window can be resized between frames, so its size is read anew here. A failed query or a
    // zero size keeps the last good one, and the target is never asked to be empty.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
      outputWidth_ = w;
      outputHeight_ = h;
    }
  }
  EnsureFrameTarget();
  // From here until Present, drawing lands in the frame target.
  SDL_SetRenderTarget(renderer_, frameTarget_);
  ApplyColor(color);
  SDL_RenderClear(renderer_);
}

namespace {

// A rectangle whose edges are rounded to whole pixels one by one (rounding the corner
// and the size apart would leave a pixel gap or overlap between neighbours).
SDL_FRect SnappedRect(const RectF& p) {
  // For x = 10.4 and width 10.2 the edges 10.4 and 20.6 become 10 and 21. A neighbour starting at
  // 20.6 also snaps to 21, so the two share an edge.
  const float x0 = std::round(p.x), y0 = std::round(p.y);
  const float x1 = std::round(p.x + p.width), y1 = std::round(p.y + p.height);
  return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Renderer::FillRect(const RectF& design, Color color) {
  const SDL_FRect rect = SnappedRect(DesignToPixels(design));
  ApplyColor(color);
  SDL_RenderFillRectF(renderer_, &rect);
}

void Renderer::DrawTexture(Texture& texture, const RectF* source, const RectF& design, float angleDegrees, Flip flip,
                           Color tint) {
  SDL_Texture* t = texture.Upload(renderer_, alive_);
  if (!t) return;
  // SDL keeps these settings on the texture between draws, so they are set each time, even for a
  // white tint.
  SDL_SetTextureColorMod(t, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(t, Channel(tint.a));
  SDL_Rect src{};
  if (source) {
    src = {static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
           static_cast<int>(std::lround(source->width)), static_cast<int>(std::lround(source->height))};
  }
  const RectF p = DesignToPixels(design);
  // Unturned pictures get whole-pixel edges, so neighbouring tiles meet without a seam.
  const SDL_FRect dst = angleDegrees == 0.0f ? SnappedRect(p) : SDL_FRect{p.x, p.y, p.width, p.height};
  // The cast relies on Flip having SDL's values, Both being the two flags combined. The null
  // centre makes SDL turn the picture about the middle of dst.
  SDL_RenderCopyExF(renderer_, t, source ? &src : nullptr, &dst, angleDegrees, nullptr,
                    static_cast<SDL_RendererFlip>(static_cast<int>(flip)));
}

void Renderer::DrawGeometry(Texture* texture, const std::vector<GeometryVertex>& vertices,
                            const std::vector<int>& indices) {
  if (vertices.empty() || indices.size() < 3) return;
  SDL_Texture* t = texture ? texture->Upload(renderer_, alive_) : nullptr;
  // A texture that was asked for but cannot be uploaded draws nothing, rather than plain coloured
  // triangles.
  if (texture && !t) return;
  if (t) {
    // Undoes the tint a DrawTexture call may have left on the same SDL texture; here the vertex
    // colours do the tinting.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  const float s = Scale();
  const Vector2 o = Offset();
  std::vector<SDL_Vertex> out;
  out.reserve(vertices.size());
  for (const GeometryVertex& v : vertices) {
    SDL_Vertex sv{};
    sv.position = {o.x + v.position.x * s, o.y + v.position.y * s};
    sv.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
    sv.tex_coord = {v.uv.x, v.uv.y};
    out.push_back(sv);
  }
  // Drops an incomplete last triangle: 8 indices draw 6.
  const int count = static_cast<int>(indices.size() / 3 * 3);
  // Indices are checked against the vertex count before SDL uses them to address the array.
  for (int i = 0; i < count; ++i)
    if (indices[i] < 0 || indices[i] >= static_cast<int>(out.size())) return;  // a broken mesh draws nothing
  SDL_RenderGeometry(renderer_, t, out.data(), static_cast<int>(out.size()), indices.data(), count);
}

void Renderer::Present() {
  if (frameTarget_) {
    // The target cannot be copied onto itself, so drawing is switched to the output first. It
    // stays there until the next Clear.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  // RenderTexture::CurrentTexture compares this count to notice a new picture, and CaptureFrame
  // treats 0 as nothing shown yet.
  ++framesPresented_;
}

void Renderer::DrawFrame(Color clear) {
  Clear(clear);
  DrawPasses().Invoke(*this);
  Present();
}

FrameCapture Renderer::CaptureFrame() const {
  // The target is filled with black when made; without this check that fill would pass for a drawn
  // frame.
  if (framesPresented_ == 0) return {};
  return ReadTarget();
}

// Skips CaptureFrame's check for a presented frame, so an effect can read the very first frame
// while it is still being drawn.
FrameCapture Renderer::ReadDrawing() const { return ReadTarget(); }

// Accepts only a frame of exactly the target's size with a full buffer; anything else leaves the
// drawing as it was.
void Renderer::WriteDrawing(const FrameCapture& frame) {
  if (!frameTarget_ || frame.width != targetWidth_ || frame.height != targetHeight_ ||
      frame.rgba.size() != static_cast<std::size_t>(frame.width) * frame.height * 4)
    return;
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, frame.width, frame.height);
  if (!t) {
    LogError(std::string("renderer: cannot write the frame: ") + SDL_GetError());
    return;
  }
  SDL_UpdateTexture(t, nullptr, frame.rgba.data(), frame.width * 4);
  // Replaced, not blended: transparency in the new picture stays transparent.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  // The caller may be in the middle of a frame, so the target in use is remembered and put back
  // after the copy.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frameTarget_);
  SDL_RenderCopy(renderer_, t, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(t);
}

FrameCapture Renderer::ReadTarget() const {
  FrameCapture frame;
  if (!frameTarget_) return frame;
  // SDL reads from whichever target is selected, so the frame target is selected for the read and
  // the previous one restored, also when reading fails.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frameTarget_);
  frame.width = targetWidth_;
  frame.height = targetHeight_;
  frame.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), frame.width * 4) != 0) {
    LogError(std::string("renderer: cannot read the frame: ") + SDL_GetError());
    // Drops the size along with the pixels, so callers can recognise the failure with Empty().
    frame = {};
  }
  SDL_SetRenderTarget(renderer_, previous);
  return frame;
}

// Saves the picture CaptureFrame returns, so at least one Present must have happened. An empty
// capture is logged here and does not reach SavePng.
bool Renderer::SaveScreenshotPng(const std::string& path) const {
  FrameCapture frame = CaptureFrame();
  if (frame.Empty()) {
    LogError("renderer: no drawn frame to save as " + path);
    return false;
  }
  return SavePng(frame, path);
}

}  // namespace engine
