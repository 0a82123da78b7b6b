#pragma once
// FixedPhysSceneBlock: a static collision world of obstacle boxes, indexed by a quadtree
// over their joint bounding rectangle. Init must run before any query.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "fixedmath/geometry/fixed_quad_tree_node.h"
#include "fixedmath/geometry/fixed_shapes.h"

namespace GameLogic {

class FixedPhysSceneBlock {
 public:
  FixedPhysSceneBlock() = default;

  const FixedRect& Rect() const { return rect; }

  // Builds the rectangle, the tree and the map from the list, replacing any earlier
  // scene. An empty list is logged as an error and leaves an empty scene of zero size.
  // A repeated id throws std::invalid_argument; the obstacles before it stay.
  void Init(const std::vector<FixedSceneBlock>& block_list);

  // Whether some obstacle's box meets the rectangle.
  bool IsIntersectBlocks(const FixedRect& _rect) const;
  // Whether some obstacle's box meets a small circle (radius 0.2 of the width) at the
  // rectangle's centre.
  bool IsContainRectCenter(const FixedRect& _rect) const;

 private:
  friend struct FixedPhysSceneBlockProbe;

  // The circle after moving by motion and being put back against the box's face.
  static FixedCircle MoveSlideInternal_CircleWithObb(const FixedObb& obb, const FixedCircle& old_circle,
                                                     FixedVector motion);
  // The circle after moving by motion and being pushed out of the other circle.
  static FixedCircle MoveSlideInternal_CircleWithCircle(const FixedCircle& block_circle, const FixedCircle& old_circle,
                                                        FixedVector motion);

  FixedRect rect;
  std::unique_ptr<FixedQuadTreeNode> root;
  std::unordered_map<std::uint32_t, FixedSceneBlock> blockDic;
  std::vector<FixedObb> slots_;  // the obstacles' boxes by the slot the tree keeps
};

}  // namespace GameLogic
