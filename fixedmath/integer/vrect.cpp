/*
 * Handles rectangles whose width or height may be negative, and formats them as text. Contains
 * tests the reversed range directly, while Overlaps first flips both rectangles to positive sizes.
 */
#include "fixedmath/integer/vrect.h"

#include "fixedmath/base/number_format.h"

namespace GameLogic {

bool VRect::Contains(VInt3 point, bool allowInverse) const {
  if (!allowInverse) return Contains(point);
  const std::int32_t xEnd = wrap::Add(m_XMin, m_Width);
  const std::int32_t yEnd = wrap::Add(m_YMin, m_Height);
  // The min edge stays included when the axis is reversed: m_XMin 10 with width -4 accepts 7 to 10
  // and rejects 6.
  const bool inX = m_Width >= 0 ? (m_XMin <= point.x && point.x < xEnd) : (xEnd < point.x && point.x <= m_XMin);
  const bool inY = m_Height >= 0 ? (m_YMin <= point.y && point.y < yEnd) : (yEnd < point.y && point.y <= m_YMin);
  return inX && inY;
}

bool VRect::Overlaps(const VRect& other, bool allowInverse) const {
  if (!allowInverse) return Overlaps(other);
  return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

VRect VRect::OrderMinMax(VRect rect) {
  if (rect.m_XMin > rect.xMax()) {
    // The corner must move before the width changes sign, because xMax() reads both: 10 with width
    // -4 becomes 6 with width 4.
    rect.m_XMin = rect.xMax();
    rect.m_Width = wrap::Neg(rect.m_Width);
  }
  if (rect.m_YMin > rect.yMax()) {
    rect.m_YMin = rect.yMax();
    rect.m_Height = wrap::Neg(rect.m_Height);
  }
  return rect;
}

std::string VRect::ToString() const { return ToString("F2"); }

std::string VRect::ToString(std::string_view format) const {
  return "(x:" + FormatInteger(m_XMin, format) + ", y:" + FormatInteger(m_YMin, format) +
         ", width:" + FormatInteger(m_Width, format) + ", height:" + FormatInteger(m_Height, format) + ")";
}

}  // namespace GameLogic
