#pragma once
// The canvas update and the canvas draw pass.
//
// Update (run before every raycast pass of the event system and before drawing): root
// canvases take their scaler's factor and their place on the screen, layouts are
// rebuilt, and the drawing order is worked out: every drawn graphic gets its depth and
// every canvas its render order.
//
// Drawing: each graphic's mesh goes from its local space into its sorting canvas's plane,
// is cut there by the rectangular masks above it, takes the alpha of the canvas groups
// above it, and lands on the screen through the canvas's camera (or directly for overlay).

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/math_types.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic's triangles in design space, ready for the renderer.
struct CanvasBatch {
  const Graphic* graphic = nullptr;
  std::shared_ptr<Texture> texture;  // null: untextured
  std::vector<GeometryVertex> vertices;
  std::vector<int> indices;
};

class CanvasSystem {
 public:
  // Pixels on each side that a blurring material's box blur takes in.
  static constexpr int kBlurRadius = 3;
  static void Update();
  // The canvases that decide drawing order, in drawing order (after Update).
  static std::vector<Canvas*> SortingCanvases();
  // The graphics in drawing order with what the groups and masks above make of them.
  struct DrawItem {
    Graphic* graphic;
    Canvas* sortingCanvas;
    float alpha;
    bool clipped;
    Vector2 clipMin, clipMax;  // in the sorting canvas's local space
  };
  static const std::vector<DrawItem>& DrawOrder();

  // The batches of the current drawing order for a renderer of this output size.
  static std::vector<CanvasBatch> BuildBatches(const Renderer& renderer);
  // The draw pass: Update, then every batch.
  static void Draw(Renderer& renderer);
  // Adds the draw pass after the scene's camera pass unless it is there.
  static void InstallDrawPass();
  // The pixel size a root canvas covers: its camera's viewport in camera mode, the
  // screen otherwise.
  static Vector2 CanvasPixelSize(const Canvas& canvas);
};

}  // namespace engine
