#pragma once
// Graphic: the base of everything a canvas draws. It has a colour, a material, and whether
// pointers can hit it (raycastTarget); it builds its mesh in its rect transform's space
// whenever the canvas draws. The canvas update gives each drawn graphic its depth: its
// place in the whole frame's UI drawing order (greater is drawn later, on top); -1 while it
// is not drawn.

#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/math_types.h"
#include "engine/scene/rect_transform.h"
#include "engine/template/component_registry.h"
#include "engine/tween/tint_target.h"
#include "engine/ui/material.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Camera;
class Canvas;

class Graphic : public UIBehaviour, public TintTarget {
 public:
  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  // Fades and colour tweens drive the colour.
  Color tintColor() const override { return color(); }
  void SetTintColor(Color c) override { SetColor(c); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // The graphic's own material, or the default one.
  const std::shared_ptr<Material>& material() const;
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above the object; null outside any canvas.
  Canvas* canvas() const;
  int depth() const { return depth_; }
  // The texture the mesh samples; null draws the vertex colours alone.
  virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

  // The mesh as it would be drawn now.
  void BuildMesh(VertexHelper& vh) const;
  // Whether a pointer at the screen point may hit it as far as the objects above allow:
  // a canvas group that blocks no raycasts, or a rectangular mask the point lies outside,
  // turn it away.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

  // Every graphic enabled on an active object.
  static const std::vector<Graphic*>& Live();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class CanvasSystem;
  // The mesh in local space; the default is one quad over the rect in the colour.
  virtual void OnPopulateMesh(VertexHelper& vh) const;
  // Registers the "color", "raycastTarget" and "enabled" fields of a graphic type.
  template <class T>
  static const ComponentTypeInfo& RegisterGraphicType(std::string name, auto... fields);

  Color color_ = Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
  int depth_ = -1;
};

template <class T>
const ComponentTypeInfo& Graphic::RegisterGraphicType(std::string name, auto... fields) {
  return RegisterComponentType<T>(std::move(name), Field("color", static_cast<Color T::*>(&Graphic::color_)),
                                  Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget_)),
                                  fields...);
}

}  // namespace engine
