/*
 * Sorts circles and boxes into the leaves of a complete quadtree and collects candidates from
 * them. Adding and querying share one descent: a node whose area misses the shape returns, an
 * inner node asks all four children, and a leaf stores or reports. A shape across a border is
 * therefore listed in several leaves, and one outside the root area in none. Id queries report
 * whole leaf lists without testing the single shapes, so callers get candidates. Obstacles also
 * leave sorted projections in each leaf, which the slot queries search.
 */
#include "fixedmath/geometry/fixed_quad_tree_node.h"

namespace GameLogic {

// Halves and adds in the same order as FixedRect::IsIntersectRect, so comparing these raw values
// gives the same answer as that test. Change both together.
FixedQuadTreeNode::Extent FixedQuadTreeNode::ExtentOf(const FixedRect& r) {
  const FixedVector half(r.SizeX() / 2, r.SizeY() / 2);
  const FixedVector min = r.Center() - half;
  const FixedVector max = r.Center() + half;
  return {min.x.bits, max.x.bits, min.y.bits, max.y.bits};
}

FixedQuadTreeNode::FixedQuadTreeNode(int _level, FixedRect _rect) : level(_level), rect(_rect), extent(ExtentOf(_rect)) {
  // Returning here leaves the children null, which is what IsLeaf reads. A root of level 0 ends in
  // 4 * 4 * 4 = 64 leaves.
  if (level >= MAX_LEVEL_COUNT - 1) return;
  const FixedNumber w = rect.SizeX();
  const FixedNumber h = rect.SizeY();
  const FixedNumber qw = w / 4;
  const FixedNumber qh = h / 4;
  // A quarter of the size from the centre: a width of 8 around 0 puts the children at -2 and 2,
  // each 4 wide. They share the edge at 0, and a shape touching it goes to both sides.
  const std::array<FixedVector, NODE_ZONE_COUNT> offsets = {
      FixedVector(-qw, -qh), FixedVector(qw, -qh), FixedVector(qw, qh), FixedVector(-qw, qh)};
  for (int i = 0; i < NODE_ZONE_COUNT; ++i) {
    FixedRect area(rect.Center() + offsets[static_cast<std::size_t>(i)], w / 2, h / 2);
    children[static_cast<std::size_t>(i)] = std::make_unique<FixedQuadTreeNode>(level + 1, area);
  }
}

void FixedQuadTreeNode::ClearEntities() {
  if (IsLeaf()) {
    entityList.clear();
    return;
  }
  for (auto& child : children) child->ClearEntities();
}

void FixedQuadTreeNode::ClearBlocks() {
  if (IsLeaf()) {
    blockList.clear();
    blockBounds.clear();
    // AddBlock only ever raises this width, so it has to drop with the bounds; a stale one would
    // make searches start further left than needed.
    maxBlockWidth = 0;
    return;
  }
  for (auto& child : children) child->ClearBlocks();
}

void FixedQuadTreeNode::AddEntity(std::uint32_t eid, const FixedCircle& circle) {
  if (!rect.IsIntersectCircle(circle)) return;
  if (IsLeaf()) {
    entityList.push_back(eid);
    return;
  }
  for (auto& child : children) child->AddEntity(eid, circle);
}

void FixedQuadTreeNode::AddBlock(std::uint32_t bid, const FixedObb& obb, std::uint32_t slot) {
  if (!obb.IsIntersectObb(rect.obb_internal)) return;
  if (IsLeaf()) {
    // The axes of a heading-zero box, as its own separating-axis test uses them.
    const auto& axes = rect.obb_internal.axes;
    BlockBounds b{};
    for (int i = 0; i < 2; ++i) {
      FixedNumber min = axes[static_cast<std::size_t>(i)].Dot(obb.corners[0]);
      FixedNumber max = min;
      for (int k = 1; k < 4; ++k) {
        FixedNumber p = axes[static_cast<std::size_t>(i)].Dot(obb.corners[static_cast<std::size_t>(k)]);
        if (p < min) {
          min = p;
        } else if (p > max) {
          max = p;
        }
      }
      (i == 0 ? b.minX : b.minY) = min.bits;
      (i == 0 ? b.maxX : b.maxY) = max.bits;
    }
    b.slot = slot;
    blockList.push_back(bid);
    // AnyBlockOverlapping does a binary search on minX, so the order must hold after each
    // insertion. blockList stays in order of adding, so equal indexes in the two lists need not
    // mean the same obstacle.
    auto at = std::upper_bound(blockBounds.begin(), blockBounds.end(), b.minX,
                               [](std::int64_t v, const BlockBounds& e) { return v < e.minX; });
    blockBounds.insert(at, b);
    // Subtracting as unsigned gives the true width even where the signed difference would
    // overflow. The search relies on this maximum: with a widest of 5 and a query starting at 10,
    // an obstacle whose minX is below 5 ends before 10 and can be skipped.
    maxBlockWidth = std::max(maxBlockWidth, static_cast<std::uint64_t>(b.maxX) - static_cast<std::uint64_t>(b.minX));
    return;
  }
  for (auto& child : children) child->AddBlock(bid, obb, slot);
}

void FixedQuadTreeNode::QueryEntities(const FixedCircle& circle, IdSet& result) const {
  if (!rect.IsIntersectCircle(circle)) return;
  if (IsLeaf()) {
    // Adds to what the set already holds; clearing it between queries is up to the caller.
    result.insert(entityList.begin(), entityList.end());
    return;
  }
  for (const auto& child : children) child->QueryEntities(circle, result);
}

void FixedQuadTreeNode::QueryEntities(const FixedObb& obb, IdSet& result) const {
  if (!obb.IsIntersectObb(rect.obb_internal)) return;
  if (IsLeaf()) {
    result.insert(entityList.begin(), entityList.end());
    return;
  }
  for (const auto& child : children) child->QueryEntities(obb, result);
}

void FixedQuadTreeNode::QueryBlock(const FixedCircle& circle, IdSet& result) const {
  if (!rect.IsIntersectCircle(circle)) return;
  if (IsLeaf()) {
    result.insert(blockList.begin(), blockList.end());
    return;
  }
  for (const auto& child : children) child->QueryBlock(circle, result);
}

void FixedQuadTreeNode::QueryBlock(const FixedRect& _rect, IdSet& result) const {
  // The same extent test as AnyLeaf, so this query and AnyBlock reach the same leaves.
  if (!rect.IsIntersectRect(_rect)) return;
  if (IsLeaf()) {
    result.insert(blockList.begin(), blockList.end());
    return;
  }
  for (const auto& child : children) child->QueryBlock(_rect, result);
}

}  // namespace GameLogic
