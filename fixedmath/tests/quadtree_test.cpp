/*
 * Checks the fixed-point quadtree and the obstacle scene, from structure up to behaviour. The tree
 * tests look at the leaves directly and at the id sets that queries return, which are candidates
 * by leaf and not exact hits. The scene tests then cover the extent, the log lines, the handling
 * of ids and the exact shape tests, and compare the scene with a plain reference on random input.
 * The slide tests call the collision responses through a probe and need no scene. Shapes are given
 * by centre and full size, and touching counts as intersecting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "fixedmath/geometry/fixed_phys_scene_block.h"
#include "fixedmath/geometry/fixed_quad_tree_node.h"
#include "fixedmath/tests/log_capture.h"

namespace GameLogic {
// Reaches the scene's slide operations, which nothing else calls yet.
struct FixedPhysSceneBlockProbe {
  static FixedCircle WithObb(const FixedObb& obb, const FixedCircle& c, FixedVector motion) {
    return FixedPhysSceneBlock::MoveSlideInternal_CircleWithObb(obb, c, motion);
  }
  static FixedCircle WithCircle(const FixedCircle& block, const FixedCircle& c, FixedVector motion) {
    return FixedPhysSceneBlock::MoveSlideInternal_CircleWithCircle(block, c, motion);
  }
};
}  // namespace GameLogic

namespace {

using engine::LogSeverity;
using fixedmath_test::LogCapture;
using GameLogic::FixedCircle;
using GameLogic::FixedNumber;
using GameLogic::FixedObb;
using GameLogic::FixedPhysSceneBlock;
using GameLogic::FixedPhysSceneBlockProbe;
using GameLogic::FixedQuadTreeNode;
using GameLogic::FixedRect;
using GameLogic::FixedSceneBlock;
using GameLogic::FixedVector;
using IdSet = FixedQuadTreeNode::IdSet;

// The 64-bit constructor takes raw bits with 16 fractional ones, while the int constructor takes a
// whole number: Raw(1) is 1/65536, FixedNumber(1) is one. The argument type decides which is
// meant.
FixedNumber Raw(std::int64_t bits) { return FixedNumber(bits); }
FixedNumber N(float v) { return FixedNumber(v); }
FixedVector V(float x, float y) { return FixedVector(x, y); }
FixedObb Box(float x, float y, float w, float h) { return FixedObb(V(x, y), FixedNumber::Zero, N(w), N(h)); }

// Visits children in index order and adds to both outputs, so the caller must start with an empty
// list and a zero count.
void CollectLeaves(const FixedQuadTreeNode& node, std::vector<const FixedQuadTreeNode*>& leaves, int& nodes) {
  ++nodes;
  if (node.IsLeaf()) {
    leaves.push_back(&node);
    return;
  }
  for (int i = 0; i < FixedQuadTreeNode::NODE_ZONE_COUNT; ++i) CollectLeaves(*node.Child(i), leaves, nodes);
}

// Counts leaves, not entries: an id listed twice in one leaf would still count once.
int LeavesListing(const FixedQuadTreeNode& root, std::uint32_t id) {
  std::vector<const FixedQuadTreeNode*> leaves;
  int nodes = 0;
  CollectLeaves(root, leaves, nodes);
  return static_cast<int>(std::count_if(leaves.begin(), leaves.end(), [&](const FixedQuadTreeNode* leaf) {
    const auto& list = leaf->BlockList();
    return std::find(list.begin(), list.end(), id) != list.end();
  }));
}

TEST(FixedQuadTree, FullTreeOfFixedDepthInQuadrantOrder) {
  FixedQuadTreeNode root(0, FixedRect(V(0, 0), N(8), N(8)));
  std::vector<const FixedQuadTreeNode*> leaves;
  int nodes = 0;
  CollectLeaves(root, leaves, nodes);
  // Levels 0 to 3 hold 1 + 4 + 16 + 64 nodes. Three halvings take the side from 8 to 1.
  EXPECT_EQ(nodes, 85);
  ASSERT_EQ(leaves.size(), 64u);
  for (const auto* leaf : leaves) {
    EXPECT_EQ(leaf->Level(), 3);
    EXPECT_EQ(leaf->Rect().SizeX(), N(1));
    EXPECT_EQ(leaf->Rect().SizeY(), N(1));
  }
  // Children go counterclockwise from the lower left. The same order holds one level down: child 3
  // of the quadrant centred at (2, 2) lies one left and one up, at (1, 3).
  EXPECT_EQ(root.Child(0)->Rect().Center(), V(-2, -2));
  EXPECT_EQ(root.Child(1)->Rect().Center(), V(2, -2));
  EXPECT_EQ(root.Child(2)->Rect().Center(), V(2, 2));
  EXPECT_EQ(root.Child(3)->Rect().Center(), V(-2, 2));
  EXPECT_EQ(root.Child(2)->Child(3)->Rect().Center(), V(1, 3));
}

TEST(FixedQuadTree, ObstaclesAreListedInEveryLeafTheyTouch) {
  FixedQuadTreeNode root(0, FixedRect(V(0, 0), N(8), N(8)));
  root.AddBlock(1, Box(0, 0, 8, 8));            // covers the whole tree
  root.AddBlock(2, Box(1, 0.5f, 0.5f, 0.5f));   // straddles the line x = 1
  root.AddBlock(3, Box(1.5f, 0.5f, 1, 0.5f));   // its edges lie on x = 1 and x = 2
  root.AddBlock(4, Box(20, 20, 1, 1));          // outside
  EXPECT_EQ(LeavesListing(root, 1), 64);
  EXPECT_EQ(LeavesListing(root, 2), 2);
  // The box covers x from 1 to 2, so besides its own leaf it touches the neighbours that end at 1
  // and begin at 2.
  EXPECT_EQ(LeavesListing(root, 3), 3);
  EXPECT_EQ(LeavesListing(root, 4), 0);

  IdSet ids;
  // The rectangle covers x from 0.25 to 1.75 and so reaches two leaves that both list ids 1, 2 and
  // 3; the set merges the repeats.
  root.QueryBlock(FixedRect(V(1, 0.5f), N(1.5f), N(0.2f)), ids);
  EXPECT_EQ(ids, (IdSet{1, 2, 3}));  // each once
  ids.clear();
  root.QueryBlock(FixedCircle(V(20, 20), N(3)), ids);
  EXPECT_TRUE(ids.empty());
  root.ClearBlocks();
  EXPECT_EQ(LeavesListing(root, 1), 0);
}

TEST(FixedQuadTree, EntitiesByCircle) {
  FixedQuadTreeNode root(0, FixedRect(V(0, 0), N(8), N(8)));
  root.AddEntity(7, FixedCircle(V(-3.5f, -3.5f), N(0.25f)));
  root.AddEntity(8, FixedCircle(V(0, 0), N(0.5f)));
  root.AddEntity(9, FixedCircle(V(0, 60000), N(1)));  // far away: stored nowhere
  IdSet ids;
  // This circle does not touch entity 7: the centres are about 0.71 apart and the radii add up to
  // 0.35. It is found because both reach the leaf whose upper right corner is (-3, -3). Callers
  // needing real contact must test the shapes themselves.
  root.QueryEntities(FixedCircle(V(-3, -3), N(0.1f)), ids);
  EXPECT_EQ(ids, (IdSet{7}));
  ids.clear();
  root.QueryEntities(FixedObb(V(0, 0), FixedNumber::Zero, N(8), N(8)), ids);
  EXPECT_EQ(ids, (IdSet{7, 8}));
  ids.clear();
  // Even a query at the entity's own position finds nothing, since both lie outside the root.
  root.QueryEntities(FixedCircle(V(0, 60000), N(1)), ids);
  EXPECT_TRUE(ids.empty());
  root.ClearEntities();
  ids.clear();
  root.QueryEntities(FixedObb(V(0, 0), FixedNumber::Zero, N(8), N(8)), ids);
  EXPECT_TRUE(ids.empty());
}

TEST(FixedPhysScene, OneObstacleSpansTheScene) {
  // Must be constructed before Init, because the constructor clears the recent entries.
  LogCapture log;
  FixedPhysSceneBlock scene;
  scene.Init({FixedSceneBlock(5, FixedObb(V(2, 1), FixedNumber::AngleToRadian(FixedNumber(90)), N(4), N(2)))});
  EXPECT_EQ(scene.Rect().Center(), V(2, 1));
  // The quarter turn swaps the obstacle's 4 by 2 into 2 by 4, and the scene takes the extent of
  // the turned shape.
  EXPECT_EQ(scene.Rect().SizeX(), N(2));
  EXPECT_EQ(scene.Rect().SizeY(), N(4));
  auto info = log.Messages(LogSeverity::Info);
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0], "物理场景信息：矩形中心=[x=2, y=1]，矩形大小=[x=2, y=4]");
  EXPECT_TRUE(scene.IsIntersectBlocks(FixedRect(V(2, 1), N(0.1f), N(0.1f))));
  EXPECT_TRUE(scene.IsIntersectBlocks(FixedRect(V(3.5f, 1), N(1), N(1))));  // touches the edge x = 3
  // One raw unit, 1/65536, is enough to separate the shapes, so the edge of the turned box must
  // land exactly on x = 3.
  EXPECT_FALSE(scene.IsIntersectBlocks(FixedRect(V(3.5f, 1) + FixedVector(Raw(1), Raw(0)), N(1), N(1))));
}

TEST(FixedPhysScene, RectangleCentreProbe) {
  LogCapture quiet;
  FixedPhysSceneBlock scene;
  scene.Init({FixedSceneBlock(1, Box(0, 0, 2, 2))});
  // Width 10: a probe circle of raw radius 10 * 13107 = 131070, just under 2.
  EXPECT_FALSE(scene.IsContainRectCenter(FixedRect(V(3, 0), N(10), N(1))));
  // The box ends at x = 1, so this centre is exactly one probe radius away and the contact counts.
  // In the check before, the gap of 2 exceeds the radius by two raw units.
  EXPECT_TRUE(scene.IsContainRectCenter(FixedRect(FixedVector(FixedNumber(1) + Raw(131070), FixedNumber::Zero), N(10), N(1))));
  EXPECT_TRUE(scene.IsContainRectCenter(FixedRect(V(0.5f, 0.5f), N(0.1f), N(0.1f))));
  EXPECT_FALSE(scene.IsContainRectCenter(FixedRect(V(0, 60000), N(10), N(10))));
}

TEST(FixedPhysScene, EmptyAndRepeatedIds) {
  LogCapture log;
  FixedPhysSceneBlock scene;
  scene.Init({});
  EXPECT_EQ(log.Messages(LogSeverity::Error), (std::vector<std::string>{"场景中没有任何障碍物，将无法确定范围"}));
  // Without obstacles the extent stays zero, and the queries below must still answer false.
  EXPECT_EQ(scene.Rect().SizeX(), FixedNumber::Zero);
  EXPECT_FALSE(scene.IsIntersectBlocks(FixedRect(V(0, 0), N(10), N(10))));
  EXPECT_FALSE(scene.IsContainRectCenter(FixedRect(V(0, 0), N(10), N(10))));

  // The repeated id sits in the middle, so that one obstacle precedes it and one with a fresh id
  // follows it.
  std::vector<FixedSceneBlock> blocks = {FixedSceneBlock(1, Box(0, 0, 2, 2)), FixedSceneBlock(1, Box(6, 0, 2, 2)),
                                         FixedSceneBlock(2, Box(-6, 0, 2, 2))};
  EXPECT_THROW(scene.Init(blocks), std::invalid_argument);
  // The obstacles before the repeat stay; the rest were never added.
  EXPECT_TRUE(scene.IsIntersectBlocks(FixedRect(V(0, 0), N(1), N(1))));
  EXPECT_FALSE(scene.IsIntersectBlocks(FixedRect(V(6, 0), N(1), N(1))));
  EXPECT_FALSE(scene.IsIntersectBlocks(FixedRect(V(-6, 0), N(1), N(1))));
}

// The queries as plainly written: candidates from the tree's leaves into a set, then
// the exact shape test on each.
struct PlainScene {
  // Takes its extent from the scene, which must already be initialised. It keeps only a reference
  // to the obstacles, so the caller's vector has to outlive it.
  explicit PlainScene(const FixedPhysSceneBlock& scene, const std::vector<FixedSceneBlock>& blocks)
      : root(0, scene.Rect()), blocks(blocks) {
    for (const auto& b : blocks) root.AddBlock(b.GetId(), b.GetObb());
  }
  // Uses the id as an index, so each obstacle's id must equal its position in the vector.
  const FixedObb& ObbOf(std::uint32_t id) const { return blocks[id].GetObb(); }
  bool IsIntersectBlocks(const FixedRect& r) const {
    IdSet ids;
    root.QueryBlock(r, ids);
    return std::any_of(ids.begin(), ids.end(), [&](std::uint32_t id) { return r.IsIntersectObb(ObbOf(id)); });
  }
  bool IsContainRectCenter(const FixedRect& r) const {
    IdSet ids;
    root.QueryBlock(r, ids);
    // The radius is the width times 13107/65536, just under a fifth; the height plays no part.
    // Candidates still come from the rectangle, and the circle can reach beyond a flat one, so the
    // scene has to match that choice of candidates as well.
    FixedCircle probe(r.Center(), r.SizeX() * Raw(13107));
    return std::any_of(ids.begin(), ids.end(), [&](std::uint32_t id) { return ObbOf(id).IsIntersectCircle(probe); });
  }
  FixedQuadTreeNode root;
  const std::vector<FixedSceneBlock>& blocks;
};

TEST(FixedPhysScene, QueriesAgreeWithThePlainAlgorithm) {
  // The fixed seed repeats the same run with a given standard library. The distributions may
  // differ between libraries, so no exact hit count is expected below.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-100.0f, 100.0f);
  std::uniform_real_distribution<float> size(0.5f, 12.0f);
  std::uniform_int_distribution<int> degree(0, 359);
  std::vector<FixedSceneBlock> blocks;
  for (std::uint32_t id = 0; id < 400; ++id) {
    blocks.emplace_back(id, FixedObb(V(pos(rng), pos(rng)), FixedNumber::AngleToRadian(FixedNumber(degree(rng))),
                                     N(size(rng)), N(size(rng))));
  }
  LogCapture quiet;
  FixedPhysSceneBlock scene;
  scene.Init(blocks);
  PlainScene plain(scene, blocks);
  int hits = 0;
  for (int i = 0; i < 3000; ++i) {
    // Centres reach out to 110, past the range of the obstacle centres, so some queries fall at or
    // beyond the border of the tree.
    FixedRect r(V(pos(rng) * 1.1f, pos(rng) * 1.1f), N(size(rng) / 4), N(size(rng) / 4));
    bool expect = plain.IsIntersectBlocks(r);
    ASSERT_EQ(scene.IsIntersectBlocks(r), expect) << r.Center().ToString();
    ASSERT_EQ(scene.IsContainRectCenter(r), plain.IsContainRectCenter(r)) << r.Center().ToString();
    hits += expect ? 1 : 0;
  }
  // Between 10 and 90 percent of the queries must hit; otherwise the comparison could pass while
  // hardly testing one of the two answers.
  EXPECT_GT(hits, 300);
  EXPECT_LT(hits, 2700);
}

TEST(FixedPhysScene, SlideAlongABox) {
  const FixedObb box = Box(0, 0, 2, 2);
  struct Case {
    FixedVector from;
    FixedVector motion;
    FixedVector to;
  };
  // The box's half size 1 plus the circle's radius 1 puts a resting centre at distance 2 from the
  // middle. In the first row the move ends at (0.5, 1); y is raised to 2 and the sideways part of
  // the motion is kept.
  const Case cases[] = {
      {V(0, 3), V(0.5f, -2), V(0.5f, 2)},      // from above: put back on the top face
      {V(0, -3), V(0.5f, 2), V(0.5f, -2)},     // from below
      {V(3, 0), V(-2.5f, 0.5f), V(2, 0.5f)},   // from the right
      {V(-3, 0), V(0, 1), V(-2, 1)},           // set even when the box is not reached
      {V(3, 3), V(-1, -1), V(2, 2)},           // off a corner: the move stands
  };
  for (const auto& c : cases) {
    FixedCircle result = FixedPhysSceneBlockProbe::WithObb(box, FixedCircle(c.from, N(1)), c.motion);
    EXPECT_EQ(result.center, c.to) << c.from.ToString();
    EXPECT_EQ(result.radius, N(1));
  }
  // A box turned a quarter turn: its faces swap axes.
  const FixedObb turned(V(0, 0), FixedNumber::AngleToRadian(FixedNumber(90)), N(4), N(2));
  // After the turn the upper face lies at y = 2, so the centre rests at 3. The move alone would
  // have ended at (0.5, 1).
  FixedCircle up = FixedPhysSceneBlockProbe::WithObb(turned, FixedCircle(V(0, 5), N(1)), V(0.5f, -4));
  EXPECT_EQ(up.center, V(0.5f, 3));
}

TEST(FixedPhysScene, SlideOutOfACircle) {
  const FixedCircle block(V(0, 0), N(1));
  // The move ends at (1, 0), closer than the radii's sum of 2, so the circle is pushed out along
  // the line of centres to (2, 0).
  FixedCircle pushed = FixedPhysSceneBlockProbe::WithCircle(block, FixedCircle(V(3, 0), N(1)), V(-2, 0));
  EXPECT_EQ(pushed.center, V(2, 0));
  FixedCircle clear = FixedPhysSceneBlockProbe::WithCircle(block, FixedCircle(V(5, 0), N(1)), V(-1, 0));
  EXPECT_EQ(clear.center, V(4, 0));
  // Coincident centres after the move: no direction to push in.
  FixedCircle same = FixedPhysSceneBlockProbe::WithCircle(block, FixedCircle(V(1, 0), N(1)), V(-1, 0));
  EXPECT_EQ(same.center, V(0, 0));
}

}  // namespace
