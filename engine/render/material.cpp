/*
 * Holds the shared default material and the lookups by shader name and property name.
 */
#include "engine/render/material.h"

#include "engine/base/host_state.h"

namespace engine {

namespace {
struct DefaultMaterial {
  std::shared_ptr<Material> material = std::make_shared<Material>();
};
}  // namespace

// Callers share one object, so a change made through this pointer shows wherever the default is
// used; change a Copy instead.
const std::shared_ptr<Material>& Material::Default() { return HostState::Get().Of<DefaultMaterial>().material; }

bool Material::greyscale() const { return shader_ == "UI/Default_Grey" || shader_ == "Unlit/UIGrayScale"; }

float Material::GetFloat(std::string_view property) const {
  // The map's transparent comparison lets find take the string_view without building a string.
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

Vector4 Material::GetVector(std::string_view property) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? Vector4{} : it->second;
}

}  // namespace engine
