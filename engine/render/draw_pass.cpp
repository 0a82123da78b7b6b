/*
 * Draws the scene by walking the cameras in ascending depth order. InstallDrawPass puts
 * DrawCameras into the shared pass list, and Renderer::DrawFrame then runs it between Clear and
 * Present. Each camera does its own drawing, while VisibleRenderers answers separately which
 * renderers a given camera shows and in what order.
 */
#include "engine/render/draw_pass.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace engine {

void InstallDrawPass() {
  auto& passes = Renderer::DrawPasses();
  if (!passes.Contains(&DrawCameras)) passes.Add(&DrawCameras);
}

void DrawCameras(Renderer& renderer) {
  std::vector<Camera*> cameras = Camera::allCameras();
  // Sorts a local copy, so the engine's own camera list keeps its order. Depths -1, 0, 0 draw as
  // -1 first, then the two zeros as listed.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  for (Camera* camera : cameras) {
    if (camera->targetTexture()) camera->Render();
    else camera->RenderInto(renderer);
  }
}

std::vector<const RendererComponent*> VisibleRenderers(const Camera& camera) {
  struct Entry {
    const RendererComponent* renderer;
    int layer, order;
    float distance;
  };
  std::vector<Entry> entries;
  const Transform* ct = camera.transform();
  const Vector3 eye = ct ? ct->position() : Vector3{};
  const Vector3 forward = ct ? ct->rotation() * Vector3{0, 0, 1} : Vector3{0, 0, 1};
  for (const RendererComponent* r : RendererComponent::Live()) {
    const SceneObject* o = r->sceneObject();
    if (!o || !o->activeInHierarchy() || !camera.SeesLayer(o->layer())) continue;
    // Signed depth along the view axis, not straight-line distance. With the eye at z = -10
    // looking along +z, objects at z = 5 and z = 0 get 15 and 10, so the first is drawn earlier. A
    // renderer behind the eye gets a negative value and stays in the list.
    entries.push_back({r, SortingLayers::ValueOf(r->sortingLayerName()), r->sortingOrder(),
                       Vector3::Dot(r->transform()->position() - eye, forward)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  std::vector<const RendererComponent*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.renderer);
  return out;
}

}  // namespace engine
