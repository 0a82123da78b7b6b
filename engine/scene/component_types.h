#pragma once
// The table of component types: per type a name, a factory and its declared fields. The
// scene tags every added component with its entry; templates create components by name
// and read their fields through it (engine/template/component_registry.h declares types).

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/component.h"

namespace engine {

class FieldContext;
class CloneContext;
class HostState;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
  std::function<void(const nlohmann::json&, FieldContext&)> validate;
  std::function<void(const Component& from, Component& to, const CloneContext&)> copy;
};

struct ComponentTypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isBehaviour = false;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;

  const FieldInfo* FindField(std::string_view field) const;
  // A default-made instance, never attached to an object (made on first use), used to
  // check what a template node's components are.
  const Component* Prototype() const;

 private:
  mutable std::shared_ptr<Component> prototype_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  // Registering a name again with the same type replaces its fields; with another type it
  // throws std::logic_error.
  const ComponentTypeInfo& Add(ComponentTypeInfo info);
  const ComponentTypeInfo* Find(std::string_view name) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  // A new component of the type, tagged with it.
  std::unique_ptr<Component> Create(const ComponentTypeInfo& info) const;
  std::vector<std::string> Names() const;

 private:
  friend class HostState;  // makes the one instance
  ComponentRegistry() = default;
  std::vector<std::unique_ptr<ComponentTypeInfo>> types_;
  std::unordered_map<std::string, ComponentTypeInfo*> byName_;
  std::unordered_map<std::type_index, ComponentTypeInfo*> byType_;
};

}  // namespace engine
