#pragma once
// Drawing surface over SDL2's renderer: accelerated into a window, or the software renderer
// into an offscreen surface for headless runs.
//
// Drawing happens in design space: 1334 x 750 design pixels, origin at the top-left, y
// down, scaled uniformly to the output and centred (letterboxed). Every frame is drawn into
// an offscreen frame target and copied to the output at Present, so the last drawn frame
// stays readable for screenshots after it has been shown.
//
// A frame: Clear, then the registered draw passes (DrawPasses(), in order), then Present.
// The drivers run this in the frame's draw phase. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/render/image_file.h"
#include "engine/render/texture.h"
#include "engine/scene/math_types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectF&) const = default;
};

enum class Flip { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// A corner of drawn geometry: a point in design space, its colour and where it samples
// the texture (0..1 from the texture's top-left).
struct GeometryVertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

class Renderer {
  struct PrivateTag {
    explicit PrivateTag() = default;
  };

 public:
  static constexpr int kDesignWidth = 1334;
  static constexpr int kDesignHeight = 750;

  // Nothing (and an error in the log) when SDL cannot make one.
  static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync);
  static std::unique_ptr<Renderer> CreateSoftware(int width, int height);

  // The renderer the running driver draws with; null when there is none (headless
  // without a screenshot).
  static Renderer* Current();
  static void SetCurrent(Renderer* renderer);
  // What each frame draws, in order, between Clear and Present.
  static Event<void(Renderer&)>& DrawPasses();

  // Use the Create functions.
  explicit Renderer(PrivateTag) {}
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // SDL's renderer name ("opengl", "software" ...) and the graphics device behind it.
  const std::string& Name() const { return name_; }
  const std::string& DeviceName() const { return deviceName_; }
  bool IsSoftware() const { return window_ == nullptr; }

  // Output size in pixels. A window renderer follows its window; a software one changes
  // with SetOutputSize.
  int OutputWidth() const { return outputWidth_; }
  int OutputHeight() const { return outputHeight_; }
  void SetOutputSize(int width, int height);

  // Design space to output pixels and back.
  float Scale() const;
  Vector2 Offset() const;
  RectF DesignToPixels(const RectF& design) const;
  Vector2 PixelsToDesign(Vector2 pixels) const;

  void SetVSync(bool on);

  // Starts a frame: the whole output (letterbox bars included) becomes `color`.
  void Clear(Color color = Color::Black());
  void FillRect(const RectF& design, Color color);
  // `source` in the texture's pixels (null: all of it); rotation in degrees clockwise about
  // the destination's centre; the tint multiplies colour and alpha.
  void DrawTexture(Texture& texture, const RectF* source, const RectF& design, float angleDegrees = 0,
                   Flip flip = Flip::None, Color tint = Color::White());
  // Triangles (three indices each) over the vertices; without a texture they are filled
  // with the vertex colours.
  void DrawGeometry(Texture* texture, const std::vector<GeometryVertex>& vertices, const std::vector<int>& indices);
  // Shows the frame (a window) and keeps it as the last drawn frame.
  void Present();
  // Clear, the draw passes, Present.
  void DrawFrame(Color clear = Color::Black());

  // The last presented frame; empty before the first Present.
  FrameCapture CaptureFrame() const;
  // The frame being drawn (since the last Clear), and a replacement of all of it: image
  // effects rewrite what a camera drew.
  FrameCapture ReadDrawing() const;
  void WriteDrawing(const FrameCapture& frame);
  bool SaveScreenshotPng(const std::string& path) const;
  int FramesPresented() const { return framesPresented_; }

 private:
  bool Init(SDL_Renderer* renderer);
  void EnsureFrameTarget();
  void ApplyColor(Color color);
  FrameCapture ReadTarget() const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // software output
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTarget_ = nullptr;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  int framesPresented_ = 0;
  bool vsync_ = false;
  std::string name_;
  std::string deviceName_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
