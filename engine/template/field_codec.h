#pragma once
// How a template value becomes a component field, and how a field is copied when a live
// object is cloned. FieldCodec<T> is specialised per field type; add a specialisation to
// support a new type (Read throws FieldValueError for a value that does not fit).
//
// Built in: bool, integers, float, double, std::string, Vector2, Vector3, Color, enums
// named by EnumNames (written as text), std::vector of any of these,
// Ref<SceneObject> and Ref<C> of a component type C (a path to another node of the same
// template, see Template), and ResourceRef<kind> (a built-in resource path).

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/enum_names.h"
#include "engine/resources/resources.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

class FieldValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a codec may ask of the template while reading a value.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // True while a template is checked at load time (no objects exist yet).
  virtual bool validating() const = 0;
  // Load time: whether the template has a node at path; whether that node has a component
  // passing the test (tested on a default-made instance of each component type).
  virtual bool HasNode(std::string_view path) const = 0;
  virtual bool NodeHasComponent(std::string_view path,
                                const std::function<bool(const Component*)>& test) const = 0;
  // Instantiation: the object made for the node at path (null when absent).
  virtual SceneObject* FindNode(std::string_view path) const = 0;
};

// Reads values outside any scene, where no node can be named (a data file's records).
class DetachedFieldContext final : public FieldContext {
 public:
  bool validating() const override { return false; }
  bool HasNode(std::string_view) const override { return false; }
  bool NodeHasComponent(std::string_view, const std::function<bool(const Component*)>&) const override {
    return false;
  }
  SceneObject* FindNode(std::string_view) const override { return nullptr; }
};

// While cloning: the copy of an object of the source tree.
class CloneContext {
 public:
  virtual ~CloneContext() = default;
  // The copy's id when source lies in the cloned tree, else source itself.
  virtual ObjectId Map(ObjectId source) const = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // static void Read(const nlohmann::json&, T&, FieldContext&);
                    // static void Copy(const T& from, T& to, const CloneContext&);

// A built-in resource named by its path; checked to exist when the template loads.
template <ResourceKind K>
struct ResourceRef {
  static constexpr ResourceKind kind = K;
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const ResourceRef&) const = default;
};
using SpriteRef = ResourceRef<ResourceKind::Sprite>;
using AudioRef = ResourceRef<ResourceKind::Audio>;
using TemplateRef = ResourceRef<ResourceKind::Template>;
using TextRef = ResourceRef<ResourceKind::Text>;
using BinaryRef = ResourceRef<ResourceKind::Binary>;
using TileMapRef = ResourceRef<ResourceKind::TileMap>;

// ---- enums as text ----

namespace detail {
std::string JsonKindName(const nlohmann::json& v);
}  // namespace detail

// An enum is written in templates with the names of its EnumNames table, or as a number.

// ---- built-in codecs ----

template <class T>
struct CopyByValue {
  static void Copy(const T& from, T& to, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<bool> : CopyByValue<bool> {
  static void Read(const nlohmann::json& v, bool& out, FieldContext&) {
    if (!v.is_boolean()) throw FieldValueError("expected true or false, got " + detail::JsonKindName(v));
    out = v.get<bool>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : CopyByValue<T> {
  static void Read(const nlohmann::json& v, T& out, FieldContext&) {
    long double x;
    if (v.is_number_integer() || v.is_number_unsigned()) {
      x = v.is_number_unsigned() ? static_cast<long double>(v.get<unsigned long long>())
                                 : static_cast<long double>(v.get<long long>());
    } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) {
      x = v.get<double>();
    } else {
      throw FieldValueError("expected an integer, got " + detail::JsonKindName(v));
    }
    if (x < static_cast<long double>(std::numeric_limits<T>::min()) ||
        x > static_cast<long double>(std::numeric_limits<T>::max()))
      throw FieldValueError("integer out of range: " + v.dump());
    out = static_cast<T>(x);
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : CopyByValue<T> {
  static void Read(const nlohmann::json& v, T& out, FieldContext&) {
    if (!v.is_number()) throw FieldValueError("expected a number, got " + detail::JsonKindName(v));
    out = v.get<T>();
  }
};

template <>
struct FieldCodec<std::string> : CopyByValue<std::string> {
  static void Read(const nlohmann::json& v, std::string& out, FieldContext&) {
    if (!v.is_string()) throw FieldValueError("expected a text, got " + detail::JsonKindName(v));
    out = v.get<std::string>();
  }
};

namespace detail {
// [x, y] / [x, y, z] or {"x":…, "y":…, "z":…}; missing z reads 0.
void ReadFloats(const nlohmann::json& v, float* out, int minCount, int maxCount, const char* names);
}  // namespace detail

template <>
struct FieldCodec<Vector2> : CopyByValue<Vector2> {
  static void Read(const nlohmann::json& v, Vector2& out, FieldContext&) {
    float f[2] = {0, 0};
    detail::ReadFloats(v, f, 2, 2, "xy");
    out = {f[0], f[1]};
  }
};

template <>
struct FieldCodec<Vector3> : CopyByValue<Vector3> {
  static void Read(const nlohmann::json& v, Vector3& out, FieldContext&) {
    float f[3] = {0, 0, 0};
    detail::ReadFloats(v, f, 2, 3, "xyz");
    out = {f[0], f[1], f[2]};
  }
};

// [r, g, b] / [r, g, b, a] in 0..1, {"r":…}, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : CopyByValue<Color> {
  static void Read(const nlohmann::json& v, Color& out, FieldContext&);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : CopyByValue<E> {
  static void Read(const nlohmann::json& v, E& out, FieldContext&) {
    if (v.is_string()) {
      if constexpr (NamedEnum<E>) {
        if (auto value = EnumFromName<E>(v.get<std::string>())) {
          out = *value;
          return;
        }
      }
      throw FieldValueError("unknown value \"" + v.get<std::string>() + "\"");
    }
    if (v.is_number_integer()) {
      out = static_cast<E>(v.get<long long>());
      return;
    }
    throw FieldValueError("expected an enumeration text, got " + detail::JsonKindName(v));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
    if (!v.is_array()) throw FieldValueError("expected a list, got " + detail::JsonKindName(v));
    std::vector<T> items(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      try {
        FieldCodec<T>::Read(v[i], items[i], ctx);
      } catch (const FieldValueError& e) {
        throw FieldValueError("item " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(items);
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneContext& ctx) {
    std::vector<T> items(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], items[i], ctx);
    to = std::move(items);
  }
};

// A node of the same template: a path relative to the template's root ("." is the root,
// "Bg/GoldRoot" a descendant) or null. For a component type, the node's first component
// of that type.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& v, Ref<T>& out, FieldContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) throw FieldValueError("expected a node path, got " + detail::JsonKindName(v));
    const std::string path = v.get<std::string>();
    if (ctx.validating()) {
      if (!ctx.HasNode(path)) throw FieldValueError("no node at \"" + path + "\"");
      if constexpr (!std::is_same_v<T, SceneObject>) {
        if (!ctx.NodeHasComponent(path, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }))
          throw FieldValueError("node \"" + path + "\" has no component of the field's type");
      }
      return;
    }
    SceneObject* node = ctx.FindNode(path);
    if (!node) throw FieldValueError("no node at \"" + path + "\"");
    if constexpr (std::is_same_v<T, SceneObject>) {
      out = node;
    } else {
      T* c = node->GetComponent<T>();
      if (!c) throw FieldValueError("node \"" + path + "\" has no component of the field's type");
      out = c;
    }
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneContext& ctx) {
    to = Ref<T>::FromId(ctx.Map(from.id()));
  }
};

template <ResourceKind K>
struct FieldCodec<ResourceRef<K>> : CopyByValue<ResourceRef<K>> {
  static void Read(const nlohmann::json& v, ResourceRef<K>& out, FieldContext&) {
    if (v.is_null()) {
      out.path.clear();
      return;
    }
    if (!v.is_string()) throw FieldValueError("expected a resource path, got " + detail::JsonKindName(v));
    std::string path = v.get<std::string>();
    if (!path.empty() && !Resources::Exists(path, K))
      throw FieldValueError(std::string("no ") + ResourceKindName(K) + " resource \"" + path + "\"");
    out.path = std::move(path);
  }
};

}  // namespace engine
