#pragma once
// One item's rectangle in a list's content: origin at the content's top-left corner, x to
// the right, y upwards (items lie at y <= 0). Whole pixels, with the centre in float.

#include "engine/base/enum_names.h"
#include "engine/scene/math_types.h"

namespace UGUI {

struct stRect {
  int m_width = 0;
  int m_height = 0;
  int m_top = 0;
  int m_bottom = 0;
  int m_left = 0;
  int m_right = 0;
  engine::Vector2 m_center;

  // The rectangle of an item of this size whose left-top corner is at (left, top).
  static stRect At(int left, int top, int width, int height) {
    stRect r;
    r.m_width = width;
    r.m_height = height;
    r.m_left = left;
    r.m_top = top;
    r.m_right = left + width;
    r.m_bottom = top - height;
    r.m_center = {static_cast<float>(left) + static_cast<float>(width) * 0.5f,
                  static_cast<float>(top) - static_cast<float>(height) * 0.5f};
    return r;
  }
  bool operator==(const stRect&) const = default;
};

// Whether a rectangle touches the viewport of a content at position p (edges count).
inline bool RectTouchesViewport(const stRect& r, engine::Vector2 p, engine::Vector2 viewport) {
  const float x = p.x + static_cast<float>(r.m_left);
  const float y = p.y + static_cast<float>(r.m_top);
  return x + static_cast<float>(r.m_width) >= 0 && x <= viewport.x && y - static_cast<float>(r.m_height) <= 0 &&
         y >= -viewport.y;
}

// The content shift that brings a rectangle fully into the viewport.
inline engine::Vector2 ShiftIntoViewport(const stRect& r, engine::Vector2 p, engine::Vector2 viewport) {
  engine::Vector2 d;
  const float x = static_cast<float>(r.m_left) + p.x;
  if (x < 0) d.x = -x;
  else if (x + static_cast<float>(r.m_width) > viewport.x) d.x = viewport.x - (x + static_cast<float>(r.m_width));
  const float y = static_cast<float>(r.m_top) + p.y;
  if (y > 0) d.y = -y;
  else if (y - static_cast<float>(r.m_height) < -viewport.y) d.y = -viewport.y - (y - static_cast<float>(r.m_height));
  return d;
}

// A content position moved by offset and kept inside the content on the moved axes.
inline engine::Vector2 NudgedContentPosition(engine::Vector2 position, engine::Vector2 offset,
                                             engine::Vector2 contentSize, engine::Vector2 viewport) {
  engine::Vector2 p = position + offset;
  if (offset.x != 0) {
    if (p.x > 0) p.x = 0;
    if (contentSize.x + p.x < viewport.x) p.x = viewport.x - contentSize.x;
  }
  if (offset.y != 0) {
    if (p.y < 0) p.y = 0;
    if (contentSize.y - p.y < viewport.y) p.y = contentSize.y - viewport.y;
  }
  return p;
}

enum class enUIListType : int { Vertical = 0, Horizontal = 1, VerticalGrid = 2, HorizontalGrid = 3 };
enum class enPivotType : int { Centre = 0, LeftTop = 1 };

}  // namespace UGUI

template <>
struct engine::EnumNames<UGUI::enUIListType> {
  static constexpr std::pair<UGUI::enUIListType, std::string_view> values[] = {
      {UGUI::enUIListType::Vertical, "Vertical"},
      {UGUI::enUIListType::Horizontal, "Horizontal"},
      {UGUI::enUIListType::VerticalGrid, "VerticalGrid"},
      {UGUI::enUIListType::HorizontalGrid, "HorizontalGrid"}};
};
template <>
struct engine::EnumNames<UGUI::enPivotType> {
  static constexpr std::pair<UGUI::enPivotType, std::string_view> values[] = {
      {UGUI::enPivotType::Centre, "Centre"}, {UGUI::enPivotType::LeftTop, "LeftTop"}};
};
