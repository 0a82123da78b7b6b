#pragma once
// Scrollbar: a handle sliding inside its parent's rect in one direction. value (0..1) is
// where the handle sits, size (0..1) how much of the track it covers; dragging the handle
// or setting the value moves it and tells onValueChanged. A scroll view keeps its bars in
// step with its content and scrolls when a bar is dragged.

#include "engine/base/delegate.h"
#include "engine/base/enum_names.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/ref.h"
#include "engine/ui/toggle.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
template <>
struct EnumNames<ScrollbarDirection> {
  static constexpr std::pair<ScrollbarDirection, std::string_view> values[] = {
      {ScrollbarDirection::LeftToRight, "LeftToRight"},
      {ScrollbarDirection::RightToLeft, "RightToLeft"},
      {ScrollbarDirection::BottomToTop, "BottomToTop"},
      {ScrollbarDirection::TopToBottom, "TopToBottom"}};
};

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  // "Scrollbar": interactable, targetGraphic, handleRect, direction, value, size.
  static void Register();

  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rt);
  ScrollbarDirection direction() const { return direction_; }
  void SetDirection(ScrollbarDirection d);
  // 0 on the axis's start (left or bottom for the plain directions).
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);
  int axis() const;

  Event<void(float)> onValueChanged;

  void Awake() override { UpdateVisuals(); }
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 private:
  void Set(float v, bool notify);
  bool reversed() const;
  void UpdateVisuals();
  bool PointerInTrack(Vector2 screenPoint, Vector2& local) const;

  Ref<RectTransform> handleRect_;
  ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  Vector2 grabOffset_;  // where on the handle the drag took hold, from its centre
  bool dragging_ = false;
};

}  // namespace engine
