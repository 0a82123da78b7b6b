#pragma once
// The immediate-mode debug GUI: developer panels lay out their controls anew on every GUI
// pass, and a control drawn in a pass is also polled in it. Rectangles are in screen
// pixels with the origin at the top-left corner and y growing downwards.
//
// A GUI pass runs OnGUI of every enabled GuiBehaviour on an active object, in the order
// they were enabled. It is one of the renderer's draw passes (after the scene), so it runs
// once per drawn frame, after the frame's input has been applied; tests may run one with
// Gui::Pass directly, with or without a renderer. Main thread only.

#include <memory>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/text_anchor.h"

namespace engine {

// How a control looks. A style without a background texture is a flat fill.
struct GuiStyle {
  std::shared_ptr<Texture> background;
  Color backgroundColor{0.26f, 0.26f, 0.26f, 0.92f};
  Color textColor{0.92f, 0.92f, 0.92f, 1};
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

class Gui {
 public:
  // The style of controls drawn without one.
  static const GuiStyle& DefaultStyle();

  // A push button: drawn (when the pass has a renderer) and true in the pass where a
  // left-button press that began on it ends on it. A press and a release between two
  // frames count as a click. Outside a pass it draws nothing and returns false.
  static bool Button(const RectF& rect, std::string_view label, const GuiStyle* style = nullptr);

  // One GUI pass; `renderer` may be null (poll only).
  static void Pass(Renderer* renderer);
  // Adds the GUI pass to the renderer's draw passes unless it is there.
  static void Install();
  // The pointer in GUI coordinates (top-left origin, y down).
  static Vector2 MousePosition();

  // Forgets the pressed control and cached label textures (host reset, tests).
  static void Reset();
};

}  // namespace engine
