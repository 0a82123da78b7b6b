#pragma once
// The component type registry: a name, a factory and a declared field list per type, so
// that templates can create components by name and set their fields, and live objects
// can be cloned. One declaration per type, made in its layer's registration function
// (engine::RegisterEngineTypes, core::RegisterCoreTypes, ...), which the composition calls
// at start-up: a static library drops objects that only register themselves.
//
//   engine::RegisterComponentType<DoorCtrl>("DoorCtrl",
//       engine::Field("doorType", &DoorCtrl::doorType),
//       engine::Field("leaf", &DoorCtrl::leaf));
//
// Behaviours also take "enabled" (bool) in templates without declaring it.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/component_types.h"
#include "engine/template/field_codec.h"

namespace engine {

// A declared field: member `member` of class C, written as `name` in templates.
template <class C, class M>
struct FieldDecl {
  std::string name;
  M C::*member;
};

template <class C, class M>
FieldDecl<C, M> Field(std::string name, M C::*member) {
  return FieldDecl<C, M>{std::move(name), member};
}

namespace detail {
template <class C>
C& FieldOwner(Component& c) {
  if constexpr (std::is_base_of_v<Component, C>) return static_cast<C&>(c);
  else return dynamic_cast<C&>(c);
}
template <class C>
const C& FieldOwner(const Component& c) {
  if constexpr (std::is_base_of_v<Component, C>) return static_cast<const C&>(c);
  else return dynamic_cast<const C&>(c);
}
template <class T, class C, class M>
FieldInfo MakeFieldInfo(FieldDecl<C, M> decl) {
  static_assert(std::is_base_of_v<C, T>, "a field must be a member of the component or one of its bases");
  FieldInfo f;
  f.name = decl.name;
  auto member = decl.member;
  f.read = [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
    FieldCodec<M>::Read(v, FieldOwner<C>(c).*member, ctx);
  };
  f.validate = [](const nlohmann::json& v, FieldContext& ctx) {
    M scratch{};
    FieldCodec<M>::Read(v, scratch, ctx);
  };
  f.copy = [member](const Component& from, Component& to, const CloneContext& ctx) {
    FieldCodec<M>::Copy(FieldOwner<C>(from).*member, FieldOwner<C>(to).*member, ctx);
  };
  return f;
}
}  // namespace detail

template <class T, class... Decls>
const ComponentTypeInfo& RegisterComponentType(std::string name, Decls... fields) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
  static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
  ComponentTypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  info.isBehaviour = std::is_base_of_v<Behaviour, T>;
  info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  (info.fields.push_back(detail::MakeFieldInfo<T>(std::move(fields))), ...);
  return ComponentRegistry::Instance().Add(std::move(info));
}

}  // namespace engine
