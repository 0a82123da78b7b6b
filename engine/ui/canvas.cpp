/*
 * Keeps the list of enabled canvases, answers questions about nesting by walking up the parents,
 * and fits screen-space canvases to the screen. Camera choice goes through the root canvas, and
 * WorldToScreen builds on that choice. PlaceOnScreen divides by the scale factor, so the factor
 * has to be set before it runs.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/host_state.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/ui/canvas_system.h"

namespace engine {

namespace {
struct CanvasList {
  // Raw pointers that own nothing, kept in the order of enabling; OnDisable must take each one
  // out.
  std::vector<Canvas*> live;
};
std::vector<Canvas*>& LiveCanvases() { return HostState::Get().Of<CanvasList>().live; }
}  // namespace

void Canvas::Register() {
  RegisterComponentType<Canvas>("Canvas", Field("renderMode", &Canvas::renderMode_),
                                Field("worldCamera", &Canvas::worldCamera_),
                                Field("planeDistance", &Canvas::planeDistance_),
                                Field("sortingOrder", &Canvas::sortingOrder_),
                                Field("sortingLayerName", &Canvas::sortingLayerName_),
                                Field("overrideSorting", &Canvas::overrideSorting_),
                                Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_));
}

const std::vector<Canvas*>& Canvas::Live() { return LiveCanvases(); }

void Canvas::OnEnable() {
  LiveCanvases().push_back(this);
  // Called on every enable, so it has to bear repeated calls.
  CanvasSystem::InstallDrawPass();
}

void Canvas::OnDisable() {
  auto& live = LiveCanvases();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  renderOrder_ = -1;
}

void Canvas::SetScaleFactor(float f) {
  // A zero or broken factor would scale the whole UI to nothing.
  if (std::isfinite(f) && f > 1e-6f) scaleFactor_ = f;
}

bool Canvas::isRootCanvas() const {
  const SceneObject* o = sceneObject();
  for (const SceneObject* p = o ? o->parent() : nullptr; p; p = p->parent())
    for (Canvas* c : p->GetComponents<Canvas>())
      if (c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Does not stop at the first hit: each enabled canvas higher up replaces the last, so the
  // topmost wins.
  for (const SceneObject* p = sceneObject() ? sceneObject()->parent() : nullptr; p; p = p->parent())
    for (Canvas* c : p->GetComponents<Canvas>())
      if (c->enabled()) root = c;
  return root;
}

const Canvas* Canvas::sortingCanvas() const {
  if (overrideSorting_) return this;
  for (const SceneObject* p = sceneObject() ? sceneObject()->parent() : nullptr; p; p = p->parent())
    for (Canvas* c : p->GetComponents<Canvas>())
      if (c->enabled()) return c->sortingCanvas();
  return this;
}

Camera* Canvas::EventCamera() const {
  const Canvas* root = rootCanvas();
  // The root's mode and camera count; those set on a nested canvas are ignored here.
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera();
    case RenderMode::WorldSpace: return root->worldCamera() ? root->worldCamera() : Camera::main();
  }
  return nullptr;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  const Camera* camera = EventCamera();
  // Without a camera, world x and y already are screen pixels, as PlaceOnScreen lays them out.
  return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

void Canvas::PlaceOnScreen(float w, float h) {
  if (renderMode_ == RenderMode::WorldSpace) return;
  RectTransform* rt = GetComponent<RectTransform>();
  Transform* t = transform();
  if (!rt || !t) return;
  const float f = scaleFactor_;
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  // With w = 1920, h = 1080 and f = 2 the rect is 960 by 540, and the scale of 2 below stretches
  // it back over the screen.
  rt->SetSizeDelta({w / f, h / f});
  const Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  if (!camera || !camera->transform()) {
    t->SetRotation(Quaternion::Identity());
    t->SetPosition({w / 2, h / 2, 0});
    t->SetLocalScale({f, f, f});
    return;
  }
  const Transform* ct = camera->transform();
  const Vector3 forward = ct->rotation() * Vector3{0, 0, 1};
  const float d = planeDistance_;
  // The height visible at distance d; an orthographic view has the same height at any distance.
  const float viewHeight = camera->orthographic()
                               ? 2 * camera->orthographicSize()
                               : 2 * d * std::tan(camera->fieldOfView() * 0.5f * 3.14159265f / 180.0f);
  // Orthographic size 5, h = 1080 and f = 2 give 10 * 2 / 1080, about 0.0185, so the 540 units of
  // height span 10 world units. A zero height falls back to 1 rather than dividing by zero.
  const float s = h > 0 ? viewHeight * f / h : 1;
  t->SetRotation(ct->rotation());
  t->SetPosition(ct->position() + forward * d);
  t->SetLocalScale({s, s, s});
}

}  // namespace engine
