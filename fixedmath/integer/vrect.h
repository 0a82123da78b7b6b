/*
 * Stores a corner and a size and computes the max edges on demand, so a setter has no second copy
 * to keep in step. Position setters write the corner alone, while edge setters recompute the size
 * to hold the opposite edge. Sizes may go negative, and no setter reorders the edges; the
 * allowInverse tests exist for such rectangles. Edge arithmetic wraps on overflow.
 */
#pragma once
// VRect: an integer rectangle, min corner plus size (max = min + size on each axis).
// Containment is half-open; overlap is strict, so rectangles sharing an edge do not
// overlap.

#include <cstdint>
#include <string>
#include <string_view>

#include "fixedmath/integer/vint2.h"
#include "fixedmath/integer/vint3.h"

namespace GameLogic {

class VRect {
 public:
  constexpr VRect() = default;
  constexpr VRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
      : m_XMin(left), m_YMin(top), m_Width(width), m_Height(height) {}

  // The right and bottom edges are exclusive for Contains: (2, 3, 10, 8) has size (8, 5) and its
  // last column is 9.
  static constexpr VRect MinMaxRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return {left, top, wrap::Sub(right, left), wrap::Sub(bottom, top)};
  }
  constexpr void Set(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    *this = VRect(left, top, width, height);
  }

  // Moving: the size stays.
  constexpr std::int32_t x() const { return m_XMin; }
  constexpr void SetX(std::int32_t value) { m_XMin = value; }
  constexpr std::int32_t y() const { return m_YMin; }
  constexpr void SetY(std::int32_t value) { m_YMin = value; }
  constexpr VInt2 position() const { return {m_XMin, m_YMin}; }
  constexpr void SetPosition(VInt2 value) {
    m_XMin = value.x;
    m_YMin = value.y;
  }
  // Moving one edge: the opposite edge stays.
  constexpr std::int32_t xMin() const { return m_XMin; }
  // The old max must be read first, since xMax() depends on m_XMin. With edges 10 and 14, setting
  // 12 leaves width 2, and setting 16 leaves width -2.
  constexpr void SetXMin(std::int32_t value) {
    std::int32_t oldMax = xMax();
    m_XMin = value;
    m_Width = wrap::Sub(oldMax, m_XMin);
  }
  constexpr std::int32_t yMin() const { return m_YMin; }
  constexpr void SetYMin(std::int32_t value) {
    std::int32_t oldMax = yMax();
    m_YMin = value;
    m_Height = wrap::Sub(oldMax, m_YMin);
  }
  constexpr VInt2 min() const { return {m_XMin, m_YMin}; }
  constexpr void SetMin(VInt2 value) {
    SetXMin(value.x);
    SetYMin(value.y);
  }
  // The min edge stays.
  constexpr std::int32_t xMax() const { return wrap::Add(m_XMin, m_Width); }
  // A value below the min edge gives a negative width: min 10 and value 7 store -3.
  constexpr void SetXMax(std::int32_t value) { m_Width = wrap::Sub(value, m_XMin); }
  constexpr std::int32_t yMax() const { return wrap::Add(m_YMin, m_Height); }
  constexpr void SetYMax(std::int32_t value) { m_Height = wrap::Sub(value, m_YMin); }
  constexpr VInt2 max() const { return {xMax(), yMax()}; }
  // SetMin keeps the max corner and this keeps the min corner, so the two can be called in either
  // order to set both.
  constexpr void SetMax(VInt2 value) {
    SetXMax(value.x);
    SetYMax(value.y);
  }
  constexpr std::int32_t width() const { return m_Width; }
  constexpr void SetWidth(std::int32_t value) { m_Width = value; }
  constexpr std::int32_t height() const { return m_Height; }
  constexpr void SetHeight(std::int32_t value) { m_Height = value; }
  constexpr VInt2 size() const { return {m_Width, m_Height}; }
  constexpr void SetSize(VInt2 value) {
    m_Width = value.x;
    m_Height = value.y;
  }
  // The shift rounds toward minus infinity: from 0, width 5 centres at 2 and width -5 at -3.
  // SetCenter uses the same shift, so setting a rectangle's own center leaves it in place.
  constexpr VInt2 center() const { return {wrap::Add(m_XMin, m_Width >> 1), wrap::Add(m_YMin, m_Height >> 1)}; }
  constexpr void SetCenter(VInt2 c) {
    m_XMin = wrap::Sub(c.x, m_Width >> 1);
    m_YMin = wrap::Sub(c.y, m_Height >> 1);
  }

  // With a zero or negative size no point satisfies both bounds of that axis, unless the max edge
  // has wrapped.
  constexpr bool Contains(VInt2 point) const {
    return xMin() <= point.x && point.x < xMax() && yMin() <= point.y && point.y < yMax();
  }
  // Tests x and y and ignores z; it does not use the xz plane.
  constexpr bool Contains(VInt3 point) const { return Contains(VInt2(point.x, point.y)); }
  // With allowInverse, an axis of negative size runs from min + size (open) to min.
  bool Contains(VInt3 point, bool allowInverse) const;
  // The sizes are not checked, so a zero-width rectangle strictly inside another still overlaps
  // it, though it contains no point.
  constexpr bool Overlaps(const VRect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }
  bool Overlaps(const VRect& other, bool allowInverse) const;

  // Compares stored fields, not covered area: x 6 with width 4 differs from x 10 with width -4.
  friend constexpr bool operator==(const VRect& a, const VRect& b) {
    return a.m_XMin == b.m_XMin && a.m_YMin == b.m_YMin && a.m_Width == b.m_Width && a.m_Height == b.m_Height;
  }
  constexpr bool Equals(const VRect& other) const { return *this == other; }
  // The unequal shifts keep equal fields from cancelling: 5, 5, 5, 5 hashes to 18, where a plain
  // XOR would give 0.
  constexpr std::int32_t GetHashCode() const {
    return m_XMin ^ (m_Width << 2) ^ (m_YMin >> 2) ^ (m_Height >> 1);
  }
  // "(x:3.00, y:4.00, width:10.00, height:2.00)"
  std::string ToString() const;
  // The four integers in a standard numeric format ("D3", "F1", "N0", "X8", ...).
  std::string ToString(std::string_view format) const;

 private:
  // Works on its by-value copy, so the rectangles passed to Overlaps keep their signs.
  static VRect OrderMinMax(VRect rect);

  std::int32_t m_XMin = 0;
  std::int32_t m_YMin = 0;
  std::int32_t m_Width = 0;
  std::int32_t m_Height = 0;
};

}  // namespace GameLogic
