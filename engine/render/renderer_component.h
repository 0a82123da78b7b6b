#pragma once
// RendererComponent: what every drawn component has: an enabled flag, a sorting layer and
// order (which decide what is drawn over what), and its world bounds. The draw pass draws
// the enabled renderers of active objects through each camera.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/math_types.h"
#include "engine/template/component_registry.h"

namespace engine {

class Camera;
class Renderer;

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 size;

  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  void SetMinMax(Vector3 min, Vector3 max);
  // Grows to hold the point.
  void Encapsulate(Vector3 point);
  bool operator==(const Bounds&) const = default;
};

// The project's sorting layers, back to front. "Default" is always there; a renderer on a
// layer that is not listed sorts as "Default".
class SortingLayers {
 public:
  // Replaces the list; "Default" is put first when the list lacks it.
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  // The layer's place in the list (Default's when unknown).
  static int ValueOf(const std::string& name);
};

class RendererComponent : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Takes effect at once.
  void SetEnabled(bool enabled);

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The material it shares with others drawn the same way; null draws with the default.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { sharedMaterial_ = std::move(material); }

  // The world box the drawn picture covers (zero size when nothing is drawn).
  virtual Bounds bounds() const = 0;
  // Draws through the camera (its screen is the renderer's output while it renders).
  virtual void Draw(const Camera& camera, Renderer& renderer) const = 0;
  // Advances what changes over time on its own (particles, trails) by one frame's dt;
  // most renderers have nothing to advance.
  virtual void Simulate(float /*dt*/) {}

  // Every renderer that is enabled on an active object, in the order they became so.
  static const std::vector<RendererComponent*>& Live();

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // The "enabled", "sortingLayerName" and "sortingOrder" template fields, for the
  // registration of a renderer type.
  template <class T>
  static auto EnabledField() {
    return Field("enabled", static_cast<bool T::*>(&RendererComponent::enabled_));
  }

  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  std::shared_ptr<Material> sharedMaterial_;
};

}  // namespace engine
