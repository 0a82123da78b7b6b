#pragma once
// ScrollRect: drags (and the mouse wheel) move its content inside its viewport (or its own
// rect), horizontally, vertically or both. Past the content's edge, Elastic lets the
// content stretch out with resistance and springs it back over about `elasticity`
// seconds, Clamped stops it at the edge, Unrestricted lets it go anywhere. Released while
// moving it glides on with inertia, its velocity falling by decelerationRate each second.
// normalizedPosition is 0..1 on each axis (0 left / bottom). onValueChanged tells the new
// normalized position whenever the content, the content's size or the view changed.
//
// The motion is stepped in LateUpdate with the frame's unscaled delta; StepFrame takes the
// delta from its caller.

#include "engine/base/delegate.h"
#include "engine/base/enum_names.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/ref.h"
#include "engine/template/component_registry.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Camera;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
template <>
struct EnumNames<MovementType> {
  static constexpr std::pair<MovementType, std::string_view> values[] = {
      {MovementType::Unrestricted, "Unrestricted"}, {MovementType::Elastic, "Elastic"}, {MovementType::Clamped, "Clamped"}};
};

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // "ScrollRect": content, viewport, horizontal, vertical, movementType, elasticity,
  // inertia, decelerationRate, scrollSensitivity.
  static void Register();
  // A type built on the scroll view takes the view's template fields, then its own.
  template <class T, class... Decls>
  static void RegisterDerived(std::string name, Decls... fields) {
    RegisterComponentType<T>(std::move(name), Field("content", &ScrollRect::content_),
                             Field("viewport", &ScrollRect::viewport_), Field("horizontal", &ScrollRect::horizontal_),
                             Field("vertical", &ScrollRect::vertical_), Field("movementType", &ScrollRect::movementType_),
                             Field("elasticity", &ScrollRect::elasticity_), Field("inertia", &ScrollRect::inertia_),
                             Field("decelerationRate", &ScrollRect::decelerationRate_),
                             Field("scrollSensitivity", &ScrollRect::scrollSensitivity_),
                             Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_),
                             Field("verticalScrollbar", &ScrollRect::verticalScrollbar_), std::move(fields)...);
  }

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* rt) { content_ = rt; }
  RectTransform* viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* rt) { viewport_ = rt; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
  // The bars follow the content's position and size; dragging one scrolls the content.
  Scrollbar* horizontalScrollbar() const;
  void SetHorizontalScrollbar(Scrollbar* bar);
  Scrollbar* verticalScrollbar() const;
  void SetVerticalScrollbar(Scrollbar* bar);
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
  void StopMovement() { velocity_ = {}; }
  RectTransform* viewRect() const;

  Event<void(Vector2)> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void Awake() override;
  void LateUpdate() override;
  void StepFrame(float deltaTime);
  void OnDisable() override;

 private:
  // Bounds in the view rect's local space.
  struct Box {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Box&) const = default;
  };
  void UpdateBounds();
  Box ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPositionOnAxis(float value, int axis);
  void UpdatePrevData();
  void ListenTo(Scrollbar* bar, int axis);
  void UpdateScrollbars();
  const Camera* PressCamera() const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;

  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Box viewBounds_, contentBounds_;
  Box prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace engine
