/*
 * Describes RectTransform to the component registry and decodes Rect values. Each field carries
 * three functions: read decodes a value and passes it to a setter, validate decodes into a scratch
 * value while no object exists, and copy hands the original's getter result to the same setter.
 * The type is described by hand because its fields go through getters and setters, not member
 * pointers.
 */
#include "engine/template/rect_transform_fields.h"

#include <utility>

#include "engine/template/component_registry.h"

namespace engine {

namespace {

// A field written through the rect transform's setters, so that reading a template places
// the object; copy runs the same setter with the original's value.
template <class V, class Get, class Set>
FieldInfo SetterField(std::string name, Get get, Set set) {
  FieldInfo f;
  f.name = std::move(name);
  // Decoding ends before the setter runs, so a bad value throws with the component untouched. The
  // cast relies on these fields being used only with components of the type registered below.
  f.read = [set](Component& c, const nlohmann::json& v, FieldContext& ctx) {
    V value{};
    FieldCodec<V>::Read(v, value, ctx);
    set(static_cast<RectTransform&>(c), value);
  };
  f.validate = [](const nlohmann::json& v, FieldContext& ctx) {
    V scratch{};
    FieldCodec<V>::Read(v, scratch, ctx);
  };
  // The clone context goes unused, as these values hold no references to other objects that would
  // need mapping.
  f.copy = [get, set](const Component& from, Component& to, const CloneContext&) {
    set(static_cast<RectTransform&>(to), get(static_cast<const RectTransform&>(from)));
  };
  return f;
}

}  // namespace

void FieldCodec<Rect>::Read(const nlohmann::json& v, Rect& out, FieldContext&) {
  float f[4] = {0, 0, 0, 0};
  if (v.is_object()) {
    const char* names[4] = {"x", "y", "width", "height"};
    for (auto it = v.begin(); it != v.end(); ++it) {
      // Stays -1 for a key that is not in names. Keys left out keep 0, so {"width": 5} reads as 0,
      // 0, 5, 0.
      int index = -1;
      for (int i = 0; i < 4; ++i)
        if (it.key() == names[i]) index = i;
      if (index < 0) throw FieldValueError("unknown rect key \"" + it.key() + "\"");
      if (!it.value().is_number()) throw FieldValueError("expected a number for " + it.key());
      f[index] = it.value().get<float>();
    }
  } else if (v.is_array() && v.size() == 4) {
    for (int i = 0; i < 4; ++i) {
      if (!v[i].is_number()) throw FieldValueError("expected four numbers");
      f[i] = v[i].get<float>();
    }
  } else {
    // A list of any length other than four ends up here too.
    throw FieldValueError("expected [x, y, width, height], got " + detail::JsonKindName(v));
  }
  out = {f[0], f[1], f[2], f[3]};
}

void RegisterRectTransformType() {
  using RT = RectTransform;
  ComponentTypeInfo info;
  info.name = "RectTransform";
  info.type = typeid(RectTransform);
  info.isBehaviour = false;
  info.create = [] { return std::unique_ptr<Component>(std::make_unique<RectTransform>()); };
  // Cloning applies the fields in the order they are listed here: anchors and pivot, then size and
  // positions, and the offsets last.
  info.fields.push_back(SetterField<Vector2>(
      "anchorMin", [](const RT& r) { return r.anchorMin(); }, [](RT& r, Vector2 v) { r.SetAnchorMin(v); }));
  info.fields.push_back(SetterField<Vector2>(
      "anchorMax", [](const RT& r) { return r.anchorMax(); }, [](RT& r, Vector2 v) { r.SetAnchorMax(v); }));
  info.fields.push_back(SetterField<Vector2>(
      "pivot", [](const RT& r) { return r.pivot(); }, [](RT& r, Vector2 v) { r.SetPivot(v); }));
  info.fields.push_back(SetterField<Vector2>(
      "sizeDelta", [](const RT& r) { return r.sizeDelta(); }, [](RT& r, Vector2 v) { r.SetSizeDelta(v); }));
  info.fields.push_back(SetterField<Vector2>(
      "anchoredPosition", [](const RT& r) { return r.anchoredPosition(); },
      [](RT& r, Vector2 v) { r.SetAnchoredPosition(v); }));
  info.fields.push_back(SetterField<Vector3>(
      "anchoredPosition3D", [](const RT& r) { return r.anchoredPosition3D(); },
      [](RT& r, Vector3 v) { r.SetAnchoredPosition3D(v); }));
  info.fields.push_back(SetterField<Vector2>(
      "offsetMin", [](const RT& r) { return r.offsetMin(); }, [](RT& r, Vector2 v) { r.SetOffsetMin(v); }));
  info.fields.push_back(SetterField<Vector2>(
      "offsetMax", [](const RT& r) { return r.offsetMax(); }, [](RT& r, Vector2 v) { r.SetOffsetMax(v); }));
  ComponentRegistry::Instance().Add(std::move(info));
}

}  // namespace engine
