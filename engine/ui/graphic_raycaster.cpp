/*
 * Turns a pointer position into an ordered list of hit graphics. Enabled raycasters sit in a
 * shared list; each one's Raycast drops pointers outside the viewport, takes its Candidates,
 * filters them by rect, groups and masks, and sorts them topmost first. AppendResults then applies
 * the facing and distance tests and adds to a list that may already hold other raycasters'
 * results. Depths must have been assigned beforehand, since undrawn graphics are passed over.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>
#include <limits>

#include "engine/base/host_state.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
struct RaycasterList {
  std::vector<BaseRaycaster*> live;
};
std::vector<BaseRaycaster*>& LiveRaycasters() { return HostState::Get().Of<RaycasterList>().live; }
}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::Live() { return LiveRaycasters(); }
void BaseRaycaster::OnEnable() { LiveRaycasters().push_back(this); }
void BaseRaycaster::OnDisable() {
  auto& live = LiveRaycasters();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}
// The lowest int ranks a raycaster without a canvas below one with any greater order.
int BaseRaycaster::sortOrderPriority() const { return std::numeric_limits<int>::min(); }
int BaseRaycaster::renderOrderPriority() const { return std::numeric_limits<int>::min(); }

void GraphicRaycaster::Register() {
  RegisterComponentType<GraphicRaycaster>("GraphicRaycaster",
                                          Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics_));
}

// Looks only at this object, unlike Graphic::canvas(), which climbs the parents; without an
// enabled canvas here, Raycast hits nothing.
Canvas* GraphicRaycaster::canvas() const {
  for (Canvas* c : sceneObject()->GetComponents<Canvas>())
    if (c->enabled()) return c;
  return nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
  const Canvas* c = canvas();
  return c ? c->EventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
  const Canvas* c = canvas();
  return c ? c->sortingCanvas()->sortingOrder() : BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
  const Canvas* c = canvas();
  return c ? c->renderOrder() : BaseRaycaster::renderOrderPriority();
}

std::vector<Graphic*> GraphicRaycaster::Candidates() const {
  std::vector<Graphic*> out;
  for (Graphic* g : Graphic::Live()) {
    if (g->depth() < 0) continue;
    // The nearest enabled raycaster at or above the graphic is the one that tests it.
    const GraphicRaycaster* owner = nullptr;
    // The climb ends at the first object with an enabled raycaster, so a nested raycaster takes
    // its graphics away from the outer one and no graphic is tested twice.
    for (SceneObject* o = g->sceneObject(); o && !owner; o = o->parent())
      for (GraphicRaycaster* r : o->GetComponents<GraphicRaycaster>())
        if (r->enabled()) {
          owner = r;
          break;
        }
    if (owner == this) out.push_back(g);
  }
  std::sort(out.begin(), out.end(), [](const Graphic* a, const Graphic* b) { return a->depth() < b->depth(); });
  return out;
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
  Canvas* c = canvas();
  if (!c) return;
  const Camera* camera = eventCamera();
  const Vector2 p = eventData.position;
  Vector3 viewport;
  if (camera) {
    viewport = camera->ScreenToViewportPoint({p.x, p.y, 0});
  } else {
    // Without a camera the position is divided by the screen size; the floor of 1 avoids dividing
    // by zero.
    viewport = {p.x / std::max(1, Screen::Width()), p.y / std::max(1, Screen::Height()), 0};
  }
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;
  std::vector<Graphic*> hits;
  for (Graphic* g : Candidates()) {
    const RectTransform* rt = g->rectTransform();
    if (!g->raycastTarget() || !rt) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, p, camera)) continue;
    if (!g->Raycast(p, camera)) continue;
    hits.push_back(g);
  }
  // Candidates come in drawing order, so this turns depths 2, 5, 9 into 9, 5, 2.
  std::stable_sort(hits.begin(), hits.end(), [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });
  AppendResults(hits, p, std::numeric_limits<float>::max(), resultAppendList);
}

void GraphicRaycaster::AppendResults(const std::vector<Graphic*>& hits, Vector2 position, float hitDistance,
                                     std::vector<RaycastResult>& resultAppendList) {
  const Canvas* c = canvas();
  if (!c) return;
  const Camera* camera = eventCamera();
  const Ray ray = RectTransformUtility::ScreenPointToRay(camera, position);
  const Vector3 cameraForward =
      camera && camera->transform() ? camera->transform()->rotation() * Vector3{0, 0, 1} : Vector3{0, 0, 1};
  const Canvas* sorting = c->sortingCanvas();
  for (Graphic* g : hits) {
    const Transform* t = g->transform();
    const Vector3 forward = t->rotation() * Vector3{0, 0, 1};
    // Drops graphics seen from behind or exactly edge-on: turned 180 degrees about y the dot
    // product is -1, while at 60 degrees it is 0.5 and the graphic stays.
    if (ignoreReversedGraphics_ && Vector3::Dot(cameraForward, forward) <= 0) continue;
    float distance = 0;
    if (camera && c->rootCanvas()->renderMode() != RenderMode::ScreenSpaceOverlay) {
      const float along = Vector3::Dot(forward, ray.direction);
      // A ray nearly parallel to the graphic's plane has no usable crossing, and the division
      // below would blow up.
      if (std::fabs(along) < 1e-8f) continue;
      // Distance along the ray to the plane: a graphic at z = 10 facing +z, with a ray from the
      // origin along +z, gives 10 / 1 = 10. A negative value means the plane lies behind the ray's
      // origin.
      distance = Vector3::Dot(forward, t->position() - ray.origin) / along;
      if (distance < 0) continue;
    }
    if (distance >= hitDistance) continue;
    RaycastResult r;
    r.gameObject = g->sceneObject();
    r.module = this;
    r.distance = distance;
    // Counts results of earlier raycasters too, so the index is the place in the whole list;
    // skipped graphics use no number.
    r.index = static_cast<float>(resultAppendList.size());
    r.depth = g->depth();
    // A graphic may sit on a nested canvas with its own sorting, so its nearest canvas decides the
    // layer and order, not the raycaster's.
    const Canvas* own = g->canvas() ? g->canvas()->sortingCanvas() : sorting;
    r.sortingLayer = SortingLayers::ValueOf(own->sortingLayerName());
    r.sortingOrder = own->sortingOrder();
    r.screenPosition = position;
    resultAppendList.push_back(r);
  }
}

}  // namespace engine
