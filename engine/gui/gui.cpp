/*
 * Runs immediate-mode buttons: a pass calls OnGUI on the enabled behaviours, and each Button call
 * both polls the mouse and, given a renderer, draws itself. Controls have no objects of their own;
 * a button is known by its place in the call order, and one shared state remembers which number a
 * held press began on. Label text blocks are cached in that state between drawn passes. Input must
 * be updated before a pass, since clicks come from its per-frame button edges.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/device/screen.h"
#include "engine/gui/gui_behaviour.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/text/text_block.h"

namespace engine {

namespace {

// Labels keep their glyph textures while they are drawn pass after pass.
struct LabelCache {
  std::string label;
  TextStyle style;
  float width = 0, height = 0;
  TextBlock block;
  // Claimed by a label in the current pass. Two equal labels therefore get an entry each, and
  // entries left unclaimed by a drawn pass are dropped at its end.
  bool used = false;
};

struct GuiState {
  bool inPass = false;
  Renderer* renderer = nullptr;
  int nextControl = 0;
  int pressed = -1;  // the control a held press began on
  std::vector<std::unique_ptr<LabelCache>> labels;
};

GuiState& State() {
  static GuiState state;
  return state;
}

// The right and bottom edges are outside, so buttons that touch never both contain the pointer.
bool Inside(const RectF& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

// Alpha is kept. Clamping means a white tint stays white at 1.25, so hovering brightens a flat
// fill but not a texture.
Color Shade(Color c, float f) {
  return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

void DrawLabel(Renderer& renderer, const RectF& design, std::string_view label, const GuiStyle& style) {
  if (label.empty()) return;
  TextStyle text;
  // The style's size is in screen pixels but text is laid out in design units: size 14 at scale
  // 0.5 becomes 28. The lower bounds avoid a division by zero and a zero font size.
  text.fontSize = std::max(1, static_cast<int>(std::lround(style.fontSize / std::max(renderer.Scale(), 0.01f))));
  text.color = style.textColor;
  text.alignment = style.alignment;
  text.horizontalOverflow = HorizontalWrapMode::Wrap;
  text.verticalOverflow = VerticalWrapMode::Overflow;
  auto& labels = State().labels;
  LabelCache* entry = nullptr;
  for (auto& l : labels)
    if (!l->used && l->label == label && l->style == text && l->width == design.width && l->height == design.height) {
      entry = l.get();
      break;
    }
  if (!entry) {
    labels.push_back(std::make_unique<LabelCache>());
    entry = labels.back().get();
    entry->label = std::string(label);
    entry->style = text;
    entry->width = design.width;
    entry->height = design.height;
    entry->block.SetText(entry->label);
    entry->block.SetStyle(text);
    entry->block.SetSize(design.width, design.height);
  }
  entry->used = true;
  entry->block.Draw(renderer, {design.x, design.y});
}

}  // namespace

const GuiStyle& Gui::DefaultStyle() {
  static const GuiStyle style;
  return style;
}

Vector2 Gui::MousePosition() {
  const Vector2 p = Input::MousePosition();
  // Input counts y from the bottom: with a height of 600, y 550 becomes 50.
  return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

bool Gui::Button(const RectF& rect, std::string_view label, const GuiStyle* style) {
  GuiState& s = State();
  if (!s.inPass) return false;
  const GuiStyle& st = style ? *style : DefaultStyle();
  // Taken in call order, so OnGUI code must keep its buttons in the same order while one is held,
  // or the press passes to another button.
  const int id = s.nextControl++;
  const Vector2 mouse = MousePosition();
  const bool over = Inside(rect, mouse);
  bool clicked = false;
  // The press is handled before the release, so both edges arriving in one frame still make a
  // click.
  if (Input::GetMouseButtonDown(0) && over) s.pressed = id;
  if (Input::GetMouseButtonUp(0) && s.pressed == id) {
    clicked = over;
    s.pressed = -1;
  }

  if (Renderer* r = s.renderer) {
    const Vector2 topLeft = r->PixelsToDesign({rect.x, rect.y});
    const float scale = std::max(r->Scale(), 0.01f);
    const RectF design{topLeft.x, topLeft.y, rect.width / scale, rect.height / scale};
    const float shade = s.pressed == id ? 0.75f : over ? 1.25f : 1.0f;
    if (st.background)
      r->DrawTexture(*st.background, nullptr, design, 0, Flip::None, Shade(Color::White(), shade));
    else
      r->FillRect(design, Shade(st.backgroundColor, shade));
    DrawLabel(*r, design, label, st);
  }
  return clicked;
}

void Gui::Pass(Renderer* renderer) {
  GuiState& s = State();
  if (s.inPass) return;  // an OnGUI that runs a pass of its own
  s.inPass = true;
  s.renderer = renderer;
  s.nextControl = 0;
  for (auto& l : s.labels) l->used = false;
  // Enabled returns a copy, so handlers may change the registry during the loop; a behaviour
  // enabled meanwhile waits for the next pass.
  for (GuiBehaviour* b : GuiBehaviour::Enabled()) {
    // A handler may disable or destroy another behaviour meanwhile.
    const auto now = GuiBehaviour::Enabled();
    // The address is looked up first, because b must not be dereferenced once it has been
    // destroyed.
    if (std::find(now.begin(), now.end(), b) == now.end() || !b->isActiveAndEnabled()) continue;
    // An exception escaping here would leave inPass set, and every later pass would return at
    // once.
    World::Instance().Guard(b, "OnGUI", [b] { b->OnGUI(); });
  }
  // A press released where no control of this pass took it is over.
  if (Input::GetMouseButtonUp(0) && !Input::GetMouseButtonDown(0)) s.pressed = -1;
  // A poll-only pass draws no labels, so erasing after it would empty the whole cache.
  if (renderer)
    s.labels.erase(std::remove_if(s.labels.begin(), s.labels.end(), [](const auto& l) { return !l->used; }),
                   s.labels.end());
  s.renderer = nullptr;
  s.inPass = false;
}

namespace {
void GuiDrawPass(Renderer& renderer) { Gui::Pass(&renderer); }
}  // namespace

void Gui::Install() {
  // Kept last, so that the controls are drawn over the scene and the canvases.
  auto& passes = Renderer::DrawPasses();
  // Removing first moves the pass to the end instead of registering it twice.
  passes.Remove(&GuiDrawPass);
  passes.Add(&GuiDrawPass);
}

void Gui::Reset() {
  GuiState& s = State();
  s.pressed = -1;
  s.labels.clear();
}

}  // namespace engine
