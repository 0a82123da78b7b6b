/*
 * Keeps the list of enabled graphics, builds the default quad, and decides whether the objects
 * above a graphic let a pointer reach it. Enabling adds a graphic to the list and disabling takes
 * it out, so the raw pointers are listed only in between. The canvas and rect transform are looked
 * up again on each call, not cached.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/base/host_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
struct GraphicList {
  std::vector<Graphic*> live;
};
std::vector<Graphic*>& LiveGraphics() { return HostState::Get().Of<GraphicList>().live; }
}  // namespace

const std::shared_ptr<Material>& Graphic::material() const { return material_ ? material_ : Material::Default(); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  for (SceneObject* o = sceneObject(); o; o = o->parent())
    for (Canvas* c : o->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

const std::vector<Graphic*>& Graphic::Live() { return LiveGraphics(); }

void Graphic::OnEnable() { LiveGraphics().push_back(this); }

void Graphic::OnDisable() {
  auto& live = LiveGraphics();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // Raycasters skip negative depths, so a graphic enabled again cannot be hit until it is given a
  // new depth.
  depth_ = -1;
}

void Graphic::BuildMesh(VertexHelper& vh) const {
  vh.Clear();
  OnPopulateMesh(vh);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  // Texture v runs downward, so the bottom-left corner takes v = 1.
  vh.AddQuad(r.min(), r.max(), {0, 1}, {1, 0}, color_);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  bool groupsCount = true;
  for (SceneObject* o = sceneObject(); o; o = o->parent()) {
    if (groupsCount) {
      for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (!g->blocksRaycasts()) return false;
        // Groups on higher objects stop counting, but this object's remaining groups and the masks
        // higher up are still tested.
        if (g->ignoreParentGroups()) groupsCount = false;
      }
    }
    for (RectMask2D* m : o->GetComponents<RectMask2D>()) {
      if (!m->enabled()) continue;
      const RectTransform* mrt = m->GetComponent<RectTransform>();
      if (mrt && !RectTransformUtility::RectangleContainsScreenPoint(*mrt, screenPoint, eventCamera)) return false;
    }
  }
  return true;
}

}  // namespace engine
