#pragma once
// Shared by the canvas tests: a fresh engine with the drawing and UI components
// registered, a design-sized software renderer and screen (so screen pixels, y up, are
// design pixels upside down), and small builders for canvases, images and pointers.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/device/screen.h"
#include "engine/frame/host_reset.h"
#include "engine/input/input.h"
#include "engine/log/log_store.h"
#include "engine/render/camera.h"
#include "engine/render/draw_pass.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/template/rect_transform_fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_components.h"

namespace uitest {

using engine::Vector2;

inline std::shared_ptr<engine::Texture> Picture(int w, int h, const std::vector<std::uint32_t>& colours) {
  std::vector<std::uint8_t> rgba;
  for (std::uint32_t c : colours)
    for (int shift = 24; shift >= 0; shift -= 8) rgba.push_back(static_cast<std::uint8_t>(c >> shift));
  return engine::Texture::FromPixels(w, h, rgba);
}

inline std::shared_ptr<engine::Sprite> Solid(std::uint32_t colour, int w, int h, engine::Vector4 border = {}) {
  return engine::Sprite::Create(Picture(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, colour)),
                                nullptr, {0.5f, 0.5f}, 100, border);
}

// Records which pointer events reached its object.
class Recorder : public engine::UIBehaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IScrollHandler {
 public:
  std::vector<std::string> events;
  std::vector<int> pointers;
  void Note(const char* what, engine::PointerEventData& d) {
    events.push_back(what);
    pointers.push_back(d.pointerId);
  }
  void OnPointerDown(engine::PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(engine::PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(engine::PointerEventData& d) override { Note("click", d); }
  void OnPointerEnter(engine::PointerEventData& d) override { Note("enter", d); }
  void OnPointerExit(engine::PointerEventData& d) override { Note("exit", d); }
  void OnBeginDrag(engine::PointerEventData& d) override { Note("begin", d); }
  void OnDrag(engine::PointerEventData& d) override { Note("drag", d); }
  void OnEndDrag(engine::PointerEventData& d) override { Note("end", d); }
  void OnScroll(engine::PointerEventData& d) override { Note("scroll", d); }
  std::string Joined() const {
    std::string s;
    for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
    return s;
  }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::ResetHostState();
    engine::Camera::Register();
    engine::SpriteRenderer::Register();
    engine::RegisterRectTransformType();
    engine::RegisterUiComponents();
    engine::Input::Reset();
  }
  void TearDown() override {
    engine::ResetHostState();
    renderer.reset();
    engine::LogStore::Instance().SetEchoToStderr(true);
  }

  // An overlay canvas with a scaler (at the design size the factor is 1) and a raycaster.
  static engine::Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->AddComponent<engine::RectTransform>();
    auto* c = o->AddComponent<engine::Canvas>();
    c->SetSortingOrder(sortingOrder);
    o->AddComponent<engine::CanvasScaler>();
    o->AddComponent<engine::GraphicRaycaster>();
    return c;
  }
  // An image centred at screen point `centre` (pixels, y up) on a canvas covering the design screen.
  static engine::Image* MakeImage(engine::SceneObject* parent, const char* name, Vector2 centre, Vector2 size,
                                  engine::Color colour = engine::Color::White()) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    engine::CanvasSystem::Update();  // the parent canvas has its screen size
    rt->SetSizeDelta(size);
    auto* img = o->AddComponent<engine::Image>();
    img->SetColor(colour);
    Place(rt, centre);
    return img;
  }
  // Puts the rect's pivot on the screen point, whatever the parents are.
  static void Place(engine::RectTransform* rt, Vector2 screen) {
    engine::CanvasSystem::Update();
    rt->transform()->SetPosition({screen.x, screen.y, 0});
  }

  engine::EventSystem* MakeEventSystem() {
    engine::SceneObject* o = engine::SceneObject::Create("EventSystem");
    return o->AddComponent<engine::EventSystem>();
  }
  // One frame of input: the events, then the event system's pass.
  void Frame(std::vector<engine::InputEvent> events) {
    for (const auto& e : events) engine::Input::Queue(e);
    engine::Input::Update();
    engine::EventSystem::current()->Process();
  }
  static engine::InputEvent Down(int id, Vector2 p) {
    return engine::InputEvent::Pointer(engine::InputEventType::PointerDown, id, p);
  }
  static engine::InputEvent Move(int id, Vector2 p) {
    return engine::InputEvent::Pointer(engine::InputEventType::PointerMove, id, p);
  }
  static engine::InputEvent Up(int id, Vector2 p) {
    return engine::InputEvent::Pointer(engine::InputEventType::PointerUp, id, p);
  }

  void MakeRenderer() {
    renderer = engine::Renderer::CreateSoftware(engine::Renderer::kDesignWidth, engine::Renderer::kDesignHeight);
    ASSERT_NE(renderer, nullptr);
    engine::Renderer::SetCurrent(renderer.get());
  }
  // The colour at screen pixel (x, y), y up, in the last drawn frame.
  std::uint32_t At(int x, int y) const { return frame.PixelRgba(x, engine::Renderer::kDesignHeight - 1 - y); }
  void Draw() {
    renderer->DrawFrame();
    frame = renderer->CaptureFrame();
    ASSERT_FALSE(frame.Empty());
  }

  std::unique_ptr<engine::Renderer> renderer;
  engine::FrameCapture frame;
};

}  // namespace uitest
