/*
 * Keeps the table of component types and creates components from it. Each entry is owned by
 * types_, while the name and type maps point to the same entry, so its address must stay fixed for
 * as long as components refer to it. Add fills all three together, and Create leaves the entry's
 * address in the new component.
 */
#include "engine/scene/component_types.h"

#include "engine/base/host_state.h"

namespace engine {

const FieldInfo* ComponentTypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const Component* ComponentTypeInfo::Prototype() const {
  if (!prototype_ && create) prototype_ = std::shared_ptr<Component>(create());
  return prototype_.get();
}

ComponentRegistry& ComponentRegistry::Instance() {
  return HostState::Get().Of<ComponentRegistry>();
}

const ComponentTypeInfo& ComponentRegistry::Add(ComponentTypeInfo info) {
  auto it = byName_.find(info.name);
  // The entry is overwritten in place, so pointers already handed out stay valid and see the new
  // fields.
  if (it != byName_.end()) {
    if (it->second->type != info.type)
      throw std::logic_error("component type name \"" + info.name + "\" is registered for another type");
    *it->second = std::move(info);
    return *it->second;
  }
  // Checked before anything is stored, so a throw leaves the table unchanged.
  if (auto t = byType_.find(info.type); t != byType_.end())
    throw std::logic_error("component type \"" + info.name + "\" is already registered as \"" + t->second->name +
                           "\"");
  types_.push_back(std::make_unique<ComponentTypeInfo>(std::move(info)));
  ComponentTypeInfo* p = types_.back().get();
  byName_[p->name] = p;
  byType_.emplace(p->type, p);
  return *p;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const ComponentTypeInfo& info) const {
  auto c = info.create();
  // The component keeps this address, so info must outlive it; entries returned by Add or Find
  // belong to the registry.
  c->typeInfo_ = &info;
  return c;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& t : types_) out.push_back(t->name);
  return out;
}

}  // namespace engine
