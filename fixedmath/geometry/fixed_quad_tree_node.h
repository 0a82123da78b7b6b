#pragma once
// FixedQuadTreeNode: one node of a quadtree of fixed depth. A node of level 3 or more is
// a leaf and lists the ids of the entities (circles) and obstacles (boxes) that touch
// its area; an inner node has four children, built in full on construction, in the
// order lower-left, lower-right, upper-right, upper-left.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "fixedmath/geometry/fixed_shapes.h"

namespace GameLogic {

class FixedQuadTreeNode {
 public:
  static constexpr int NODE_ZONE_COUNT = 4;
  static constexpr int MAX_LEVEL_COUNT = 4;
  // Queries add ids to a set of the caller's, which removes repeats.
  using IdSet = std::unordered_set<std::uint32_t>;
  // The slot of an obstacle added without one.
  static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

  FixedQuadTreeNode(int _level, FixedRect _rect);
  FixedQuadTreeNode(const FixedQuadTreeNode&) = delete;
  FixedQuadTreeNode& operator=(const FixedQuadTreeNode&) = delete;

  int Level() const { return level; }
  const FixedRect& Rect() const { return rect; }
  bool IsLeaf() const { return !children[0]; }
  // Child i (0..3) of an inner node; null on a leaf.
  const FixedQuadTreeNode* Child(int i) const { return children[static_cast<std::size_t>(i)].get(); }
  const std::vector<std::uint32_t>& EntityList() const { return entityList; }
  const std::vector<std::uint32_t>& BlockList() const { return blockList; }

  void ClearEntities();
  void ClearBlocks();
  void AddEntity(std::uint32_t eid, const FixedCircle& circle);
  void AddBlock(std::uint32_t bid, const FixedObb& obb) { AddBlock(bid, obb, kNoSlot); }
  // The same, keeping beside the id the owner's index of the obstacle (its slot).
  void AddBlock(std::uint32_t bid, const FixedObb& obb, std::uint32_t slot);

  void QueryEntities(const FixedCircle& circle, IdSet& result) const;
  void QueryEntities(const FixedObb& obb, IdSet& result) const;
  void QueryBlock(const FixedCircle& circle, IdSet& result) const;
  void QueryBlock(const FixedRect& _rect, IdSet& result) const;

  // Calls test(slot) for every obstacle listed in the leaves QueryBlock(area) visits,
  // until one call answers true; answers whether one did. An obstacle listed in several
  // leaves may be tested more than once.
  template <class Test>
  bool AnyBlock(const FixedRect& area, Test&& test) const;
  // The same, but only for obstacles that pass the rectangle's own half of
  // area.IsIntersectObb (the separating-axis test on the rectangle's axes, done exactly
  // on projections kept when the obstacle was added): test(slot) then has to confirm
  // only the obstacle's half.
  template <class Test>
  bool AnyBlockOverlapping(const FixedRect& area, Test&& test) const;

 private:
  // An obstacle's corners projected on the axes of a heading-zero box, exactly as that
  // box's separating-axis test projects them. A leaf keeps them ordered by minX.
  struct BlockBounds {
    std::int64_t minX;
    std::int64_t maxX;
    std::int64_t minY;
    std::int64_t maxY;
    std::uint32_t slot;
  };
  // The extent FixedRect::IsIntersectRect computes for a rectangle: centre -+ half size.
  struct Extent {
    std::int64_t minX;
    std::int64_t maxX;
    std::int64_t minY;
    std::int64_t maxY;
  };
  static Extent ExtentOf(const FixedRect& r);
  // a - b, or the least value where that would pass below it.
  static constexpr std::int64_t SaturatingSub(std::int64_t a, std::uint64_t b) {
    const std::uint64_t room = static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(INT64_MIN);
    return b >= room ? INT64_MIN : static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - b);
  }

  template <class Visit>
  bool AnyLeaf(const Extent& area, Visit& visit) const;

  int level;
  FixedRect rect;
  Extent extent;  // of rect
  std::array<std::unique_ptr<FixedQuadTreeNode>, NODE_ZONE_COUNT> children;
  std::vector<std::uint32_t> entityList;
  std::vector<std::uint32_t> blockList;
  std::vector<BlockBounds> blockBounds;  // the same obstacles as blockList, by minX
  std::uint64_t maxBlockWidth = 0;       // the widest maxX - minX among them
};

template <class Visit>
bool FixedQuadTreeNode::AnyLeaf(const Extent& area, Visit& visit) const {
  // rect.IsIntersectRect(area), on the extents computed once.
  if (!(extent.minX <= area.maxX && extent.maxX >= area.minX && extent.minY <= area.maxY && extent.maxY >= area.minY)) {
    return false;
  }
  if (IsLeaf()) return visit(*this);
  for (const auto& child : children) {
    if (child->AnyLeaf(area, visit)) return true;
  }
  return false;
}

template <class Test>
bool FixedQuadTreeNode::AnyBlock(const FixedRect& area, Test&& test) const {
  auto visit = [&](const FixedQuadTreeNode& leaf) {
    for (const BlockBounds& b : leaf.blockBounds) {
      if (test(b.slot)) return true;
    }
    return false;
  };
  return AnyLeaf(ExtentOf(area), visit);
}

template <class Test>
bool FixedQuadTreeNode::AnyBlockOverlapping(const FixedRect& area, Test&& test) const {
  const FixedObb& box = area.obb_internal;
  const std::int64_t minX = box.minProjLen[0].bits;
  const std::int64_t maxX = box.maxProjLen[0].bits;
  const std::int64_t minY = box.minProjLen[1].bits;
  const std::int64_t maxY = box.maxProjLen[1].bits;
  auto visit = [&](const FixedQuadTreeNode& leaf) {
    // Only obstacles whose minX lies in [minX - widest, maxX] can reach the rectangle
    // along x.
    const std::int64_t from = SaturatingSub(minX, leaf.maxBlockWidth);
    auto it = std::lower_bound(leaf.blockBounds.begin(), leaf.blockBounds.end(), from,
                               [](const BlockBounds& b, std::int64_t v) { return b.minX < v; });
    for (; it != leaf.blockBounds.end() && it->minX <= maxX; ++it) {
      if (it->maxX < minX || maxY < it->minY || it->maxY < minY) continue;
      if (test(it->slot)) return true;
    }
    return false;
  };
  return AnyLeaf(ExtentOf(area), visit);
}

}  // namespace GameLogic
