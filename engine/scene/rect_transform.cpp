#include "engine/scene/rect_transform.h"

#include <utility>

#include "engine/base/host_state.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

namespace engine {

namespace {

struct CanvasSize {
  Vector2 size{1334, 750};
};
Vector2& CanvasSizeSlot() { return HostState::Get().Of<CanvasSize>().size; }

Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 MulEach(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// This rect transform and those below it whose parent rect depends on it, parents first.
void CollectLayout(RectTransform* rt, std::vector<std::pair<RectTransform*, Vector3>>& out) {
  out.emplace_back(rt, rt->anchoredPosition3D());
  SceneObject* o = rt->sceneObject();
  if (!o) return;
  for (Transform* child : o->transform().children())
    if (auto* crt = child->sceneObject()->GetComponent<RectTransform>()) CollectLayout(crt, out);
}

// A field written through the rect transform's setters, so that reading a template places
// the object; copy runs the same setter with the original's value.
template <class V, class Get, class Set>
FieldInfo SetterField(std::string name, Get get, Set set) {
  FieldInfo f;
  f.name = std::move(name);
  f.read = [set](Component& c, const nlohmann::json& v, FieldContext& ctx) {
    V value{};
    FieldCodec<V>::Read(v, value, ctx);
    set(static_cast<RectTransform&>(c), value);
  };
  f.validate = [](const nlohmann::json& v, FieldContext& ctx) {
    V scratch{};
    FieldCodec<V>::Read(v, scratch, ctx);
  };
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
    throw FieldValueError("expected [x, y, width, height], got " + detail::JsonKindName(v));
  }
  out = {f[0], f[1], f[2], f[3]};
}

void RectTransform::Register() {
  using RT = RectTransform;
  ComponentTypeInfo info;
  info.name = "RectTransform";
  info.type = typeid(RectTransform);
  info.isBehaviour = false;
  info.create = [] { return std::unique_ptr<Component>(std::make_unique<RectTransform>()); };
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

Vector2 RectTransform::CanvasSize() { return CanvasSizeSlot(); }
void RectTransform::SetCanvasSize(Vector2 size) { CanvasSizeSlot() = size; }

template <class F>
void RectTransform::ChangeLayout(F&& change) {
  std::vector<std::pair<RectTransform*, Vector3>> kept;
  CollectLayout(this, kept);
  change();
  for (auto& [rt, position] : kept) rt->SetAnchoredPosition3D(position);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  ChangeLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  ChangeLayout([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(Vector2 v) {
  ChangeLayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  ChangeLayout([&] { sizeDelta_ = v; });
}

Rect RectTransform::ParentRect() const {
  SceneObject* o = sceneObject();
  SceneObject* parent = o ? o->parent() : nullptr;
  if (parent)
    if (auto* prt = parent->GetComponent<RectTransform>()) return prt->rect();
  const Vector2 size = CanvasSize();
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

Rect RectTransform::rect() const {
  const Rect parent = ParentRect();
  const Vector2 size = MulEach(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  const Vector2 origin = -MulEach(pivot_, size);
  return {origin.x, origin.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  return parent.min() + MulEach(parent.size(), LerpEach(anchorMin_, anchorMax_, pivot_));
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Transform* t = transform();
  if (!t) return {};
  const Vector3 local = t->localPosition();
  const Vector2 ref = AnchorReference();
  return {local.x - ref.x, local.y - ref.y, local.z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
  Transform* t = transform();
  if (!t) return;
  const Vector2 ref = AnchorReference();
  t->SetLocalPosition({ref.x + p.x, ref.y + p.y, p.z});
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  SetAnchoredPosition3D({p.x, p.y, anchoredPosition3D().z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - MulEach(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + MulEach(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  const Vector2 position = anchoredPosition();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(position + MulEach(offset, Vector2::One() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  const Vector2 position = anchoredPosition();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(position + MulEach(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect parent = ParentRect();
  Vector2 delta = sizeDelta_;
  if (axis == 0) delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(delta);
}

std::vector<Vector3> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  std::vector<Vector3> corners = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                                  {r.xMax(), r.yMin(), 0}};
  if (const Transform* t = transform())
    for (Vector3& c : corners) c = t->TransformPoint(c);
  return corners;
}

}  // namespace engine
