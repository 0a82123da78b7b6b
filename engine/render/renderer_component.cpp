/*
 * Holds the box arithmetic for Bounds, the list of sorting layer names and the list of live
 * renderers. Both lists sit in one RendererLists obtained from HostState. SetEnabled does not
 * touch the live list itself but hands the change to World; the list changes when OnEnable or
 * OnDisable runs.
 */
#include "engine/render/renderer_component.h"

#include <algorithm>

#include "engine/base/host_state.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

struct RendererLists {
  std::vector<RendererComponent*> live;
  std::vector<std::string> layerNames{"Default"};
};
std::vector<RendererComponent*>& LiveRenderers() { return HostState::Get().Of<RendererLists>().live; }
std::vector<std::string>& LayerNames() { return HostState::Get().Of<RendererLists>().layerNames; }

}  // namespace

void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
  center = (lo + hi) * 0.5f;
  size = hi - lo;
}

void Bounds::Encapsulate(Vector3 p) {
  // Both corners are taken before SetMinMax overwrites center and size, from which they are
  // computed. Adding x = 5 to a box spanning 0..2 gives center 2.5, size 5.
  const Vector3 lo = min(), hi = max();
  SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
            {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

void SortingLayers::Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  LayerNames() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

int SortingLayers::ValueOf(const std::string& name) {
  const auto& names = LayerNames();
  auto it = std::find(names.begin(), names.end(), name);
  // Set keeps "Default" in the list, so this search succeeds.
  if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
  return static_cast<int>(it - names.begin());
}

void RendererComponent::SetEnabled(bool enabled) { World::Instance().SetEnabled(this, enabled); }

const std::vector<RendererComponent*>& RendererComponent::Live() { return LiveRenderers(); }

void RendererComponent::OnEnable() { LiveRenderers().push_back(this); }

void RendererComponent::OnDisable() {
  auto& live = LiveRenderers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace engine
