#pragma once
// Deterministic 2D shapes on FixedNumbers: a circle, an oriented box, an axis-aligned
// rectangle, and the record of a static obstacle. Every overlap test counts touching as
// overlapping. Squared distances in the circle tests are taken without wrapping, so
// shapes far apart never appear to meet.

#include <array>
#include <cstdint>

#include "fixedmath/geometry/fixed_vector.h"

namespace GameLogic {

class FixedObb;
class FixedRect;
class FixedPhysSceneBlock;
class FixedQuadTreeNode;

class FixedCircle {
 public:
  FixedVector center;
  FixedNumber radius;

  constexpr FixedCircle() = default;
  constexpr FixedCircle(FixedVector _center, FixedNumber _radius) : center(_center), radius(_radius) {}

  bool IsIntersectCircle(const FixedCircle& other) const;
  bool IsIntersectObb(const FixedObb& obb) const;
  bool IsIntersectRect(const FixedRect& rect) const;
  // A random point in or on the circle: uniform in x, then uniform along the chord.
  // Uses this thread's random generator.
  FixedVector GetRandomPosInside() const;
};

// An oriented box: its local x axis is Right(face), its local y axis Forward(face).
// Corners, axes, the box's own projections and its bounding box are derived once, on
// construction and whenever the centre or the heading changes.
class FixedObb {
 public:
  FixedObb();
  FixedObb(FixedVector _center, FixedNumber _face, FixedNumber _sizeX, FixedNumber _sizeY);

  const FixedVector& Center() const { return center; }
  void SetCenter(FixedVector value);
  FixedNumber Face() const { return face; }
  void SetFace(FixedNumber value);
  FixedNumber SizeX() const { return sizeX; }
  FixedNumber SizeY() const { return sizeY; }
  const std::array<FixedVector, 4>& Corners() const { return corners; }
  const std::array<FixedVector, 2>& Axes() const { return axes; }
  const FixedVector& MinAabbPoint() const { return minAabbPoint; }
  const FixedVector& MaxAabbPoint() const { return maxAabbPoint; }

  // Separating axes: this box's two, then the other's.
  bool IsIntersectObb(const FixedObb& other) const { return TestOtherObb(other) && other.TestOtherObb(*this); }
  bool IsIntersectRect(const FixedRect& rect) const;
  bool IsIntersectCircle(const FixedCircle& circle) const;

 private:
  friend class FixedPhysSceneBlock;
  friend class FixedQuadTreeNode;

  void UpdateInternal();
  bool TestOtherObb(const FixedObb& other) const;

  FixedVector center;
  FixedNumber face;
  FixedNumber sizeX;
  FixedNumber sizeY;
  std::array<FixedVector, 4> corners;
  std::array<FixedVector, 2> axes;
  std::array<FixedNumber, 2> minProjLen;
  std::array<FixedNumber, 2> maxProjLen;
  FixedVector minAabbPoint;
  FixedVector maxAabbPoint;
};

// An axis-aligned rectangle given by its centre and full sizes; it carries the box of
// heading zero with the same centre and sizes.
class FixedRect {
 public:
  FixedRect();
  FixedRect(FixedVector _center, FixedNumber _sizeX, FixedNumber _sizeY);

  const FixedVector& Center() const { return center; }
  void SetCenter(FixedVector value);
  FixedNumber SizeX() const { return sizeX; }
  FixedNumber SizeY() const { return sizeY; }

  // Inclusive overlap of the two extents.
  bool IsIntersectRect(const FixedRect& other) const;
  bool IsIntersectObb(const FixedObb& obb) const { return obb.IsIntersectObb(obb_internal); }
  bool IsIntersectCircle(const FixedCircle& circle) const { return obb_internal.IsIntersectCircle(circle); }

 private:
  friend class FixedPhysSceneBlock;
  friend class FixedQuadTreeNode;

  FixedVector center;
  FixedNumber sizeX;
  FixedNumber sizeY;
  FixedObb obb_internal;
};

// A static obstacle: an id and its box.
class FixedSceneBlock {
 public:
  FixedSceneBlock() = default;
  FixedSceneBlock(std::uint32_t _id, const FixedObb& _obb) : id(_id), obb(_obb) {}

  std::uint32_t GetId() const { return id; }
  const FixedObb& GetObb() const { return obb; }

 private:
  std::uint32_t id = 0;
  FixedObb obb;
};

inline bool FixedCircle::IsIntersectObb(const FixedObb& obb) const { return obb.IsIntersectCircle(*this); }
inline bool FixedCircle::IsIntersectRect(const FixedRect& rect) const { return rect.IsIntersectCircle(*this); }
inline bool FixedObb::IsIntersectRect(const FixedRect& rect) const { return rect.IsIntersectObb(*this); }

}  // namespace GameLogic
