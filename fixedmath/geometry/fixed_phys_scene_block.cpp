/*
 * Keeps a world of fixed obstacle boxes and answers overlap questions about it. Init derives the
 * joint rectangle, builds the tree over it, then gives each obstacle a slot, its index in slots_,
 * and hands that slot to the tree. A query lets the tree pick candidate slots and runs the
 * remaining shape test on slots_. The two slide functions work from their arguments alone and
 * touch no scene state.
 */
#include "fixedmath/geometry/fixed_phys_scene_block.h"

#include <stdexcept>
#include <string>

#include "core/log/log.h"

namespace GameLogic {

void FixedPhysSceneBlock::Init(const std::vector<FixedSceneBlock>& block_list) {
  if (block_list.empty()) {
    LOG::Error("场景中没有任何障碍物，将无法确定范围", true);
    rect = FixedRect(FixedVector::Zero, FixedNumber::Zero, FixedNumber::Zero);
  } else {
    FixedVector min = block_list.front().GetObb().MinAabbPoint();
    FixedVector max = block_list.front().GetObb().MaxAabbPoint();
    for (std::size_t i = 1; i < block_list.size(); ++i) {
      const FixedObb& obb = block_list[i].GetObb();
      if (obb.MinAabbPoint().x < min.x) min.x = obb.MinAabbPoint().x;
      if (obb.MinAabbPoint().y < min.y) min.y = obb.MinAabbPoint().y;
      if (obb.MaxAabbPoint().x > max.x) max.x = obb.MaxAabbPoint().x;
      if (obb.MaxAabbPoint().y > max.y) max.y = obb.MaxAabbPoint().y;
    }
    FixedVector center = (min + max) / FixedNumber(2.0);
    FixedVector size = max - min;
    LOG::Info("物理场景信息：矩形中心=" + center.ToString() + "，矩形大小=" + size.ToString(), true);
    rect = FixedRect(center, size.x, size.y);
  }
  // The node constructor lays out every level from rect, so rect has to be final by now.
  root = std::make_unique<FixedQuadTreeNode>(0, rect);
  blockDic.clear();
  slots_.clear();
  slots_.reserve(block_list.size());
  root->ClearBlocks();
  for (const FixedSceneBlock& block : block_list) {
    // A repeated id is refused before its slot and tree entry are made, so the rejected box leaves
    // nothing in slots_ or the tree.
    if (!blockDic.emplace(block.GetId(), block).second) {
      throw std::invalid_argument("FixedPhysSceneBlock: duplicate obstacle id " + std::to_string(block.GetId()));
    }
    auto slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(block.GetObb());
    root->AddBlock(block.GetId(), block.GetObb(), slot);
  }
}

bool FixedPhysSceneBlock::IsIntersectBlocks(const FixedRect& _rect) const {
  if (!root) return false;
  // Every obstacle the tree lists is in the map under its id, so each candidate is
  // confirmed by the shape test alone; the first confirmed one answers. The tree has
  // already made the rectangle's half of that test.
  const FixedObb& box = _rect.obb_internal;
  return root->AnyBlockOverlapping(_rect, [&](std::uint32_t slot) { return slots_[slot].TestOtherObb(box); });
}

bool FixedPhysSceneBlock::IsContainRectCenter(const FixedRect& _rect) const {
  if (!root) return false;
  // A raw value with 16 fraction bits: 13107 / 65536 is just under 0.2, so a width of 10 gives a
  // radius of about 2.
  const FixedCircle probe(_rect.Center(), _rect.SizeX() * FixedNumber(std::int64_t{13107}));
  return root->AnyBlock(_rect, [&](std::uint32_t slot) { return slots_[slot].IsIntersectCircle(probe); });
}

FixedCircle FixedPhysSceneBlock::MoveSlideInternal_CircleWithCircle(const FixedCircle& block_circle,
                                                                    const FixedCircle& old_circle,
                                                                    FixedVector motion) {
  FixedVector p = old_circle.center + motion;
  FixedVector d = p - block_circle.center;
  FixedNumber len = d.GetLength();
  FixedVector n = d.Normalized();
  // Positive only when the moved circles overlap. Radii 1 and 1 with centres 1.5 apart give 0.5,
  // which pushes the circle out along n to a distance of 2.
  FixedNumber depth = (block_circle.radius + old_circle.radius) - len;
  FixedNumber push = depth > FixedNumber::Zero ? depth : FixedNumber::Zero;
  return FixedCircle(p + n * push, old_circle.radius);
}

FixedCircle FixedPhysSceneBlock::MoveSlideInternal_CircleWithObb(const FixedObb& obb, const FixedCircle& old_circle,
                                                                 FixedVector motion) {
  const FixedNumber r = old_circle.radius;
  const FixedNumber hx = obb.SizeX() / 2;
  const FixedNumber hy = obb.SizeY() / 2;
  const FixedNumber c = FixedNumber::Cos(obb.Face());
  const FixedNumber s = FixedNumber::Sin(obb.Face());
  const FixedVector p = old_circle.center + motion;
  auto toBox = [&](FixedVector q) {
    FixedVector e = q - obb.Center();
    return FixedVector(e.x * c - e.y * s, e.x * s + e.y * c);
  };
  const FixedVector old_local = toBox(old_circle.center);
  FixedVector moved = toBox(p);
  // The face is chosen by where the circle started, not where it ended, and only the coordinate
  // across that face is replaced; the other keeps its motion, which is the slide. With hx 2, hy 1
  // and r 0.5, a start at (0, 2) moved to (1, 1.2) ends at (1, 1.5). A start diagonal to a corner
  // fits neither branch and keeps the plain move.
  if (-hx <= old_local.x && old_local.x <= hx) {
    moved.y = old_local.y >= FixedNumber::Zero ? hy + r : -(hy + r);
  } else if (-hy <= old_local.y && old_local.y <= hy) {
    moved.x = old_local.x >= FixedNumber::Zero ? hx + r : -(hx + r);
  }
  // Turning by the opposite heading undoes toBox; the box's centre is added back last.
  const FixedNumber c2 = FixedNumber::Cos(-obb.Face());
  const FixedNumber s2 = FixedNumber::Sin(-obb.Face());
  const FixedVector w(moved.x * c2 - moved.y * s2, moved.x * s2 + moved.y * c2);
  return FixedCircle(w + obb.Center(), r);
}

}  // namespace GameLogic
