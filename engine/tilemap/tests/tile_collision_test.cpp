#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tilemap/tile_collision.h"

namespace {

using engine::CellRect;
using engine::GreedyMerge;

std::vector<std::uint8_t> Grid(const std::vector<std::string>& rows) {
  std::vector<std::uint8_t> out;
  for (const auto& r : rows)
    for (char c : r) out.push_back(c == '#');
  return out;
}

// Every solid cell is covered exactly once and no empty one is.
void ExpectExactCover(const std::vector<std::string>& rows, const std::vector<CellRect>& rects) {
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  std::vector<int> hits(static_cast<std::size_t>(w) * h, 0);
  for (const auto& r : rects)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) ++hits[static_cast<std::size_t>(y) * w + x];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) EXPECT_EQ(hits[static_cast<std::size_t>(y) * w + x], rows[y][x] == '#' ? 1 : 0);
}

TEST(GreedyMerge, CoversSolidCellsWithFewRectangles) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<CellRect> rects;
  } cases[] = {
      {"empty", {"...", "..."}, {}},
      {"full block", {"###", "###"}, {{0, 0, 3, 2}}},
      {"floor and wall", {"#..", "#..", "###"}, {{0, 0, 1, 3}, {1, 2, 2, 1}}},
      {"row grows down only while the whole span is solid", {"##.", "###", "##."}, {{0, 0, 2, 3}, {2, 1, 1, 1}}},
      {"checkerboard", {"#.", ".#"}, {{0, 0, 1, 1}, {1, 1, 1, 1}}},
      {"two platforms", {"##..##", "......", ".####."}, {{0, 0, 2, 1}, {4, 0, 2, 1}, {1, 2, 4, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rects = GreedyMerge(Grid(c.rows), static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()));
    EXPECT_EQ(rects, c.rects);
    ExpectExactCover(c.rows, rects);
  }
  EXPECT_TRUE(GreedyMerge({1, 1}, 2, 2).empty());  // a grid shorter than its size
}

TEST(TileOrientation, FlagsBecomeAMirrorAndATurn) {
  using engine::kTmxFlipDiagonal;
  using engine::kTmxFlipHorizontal;
  using engine::kTmxFlipVertical;
  struct Case {
    const char* name;
    std::uint32_t flags;
    bool mirror;
    int turn;
    engine::Vector2 topRight;  // where the picture's top-right corner (1, 1) goes
  } cases[] = {
      {"none", 0, false, 0, {1, 1}},
      {"horizontal", kTmxFlipHorizontal, true, 0, {-1, 1}},
      {"vertical", kTmxFlipVertical, true, 180, {1, -1}},
      {"both", kTmxFlipHorizontal | kTmxFlipVertical, false, 180, {-1, -1}},
      {"diagonal", kTmxFlipDiagonal, true, 90, {-1, -1}},
      // The editor's "rotate clockwise" and "rotate counter-clockwise".
      {"clockwise", kTmxFlipDiagonal | kTmxFlipHorizontal, false, 270, {1, -1}},
      {"counter-clockwise", kTmxFlipDiagonal | kTmxFlipVertical, false, 90, {-1, 1}},
      {"all three", kTmxFlipDiagonal | kTmxFlipHorizontal | kTmxFlipVertical, true, 270, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto o = engine::OrientationOf(c.flags | 5u);
    EXPECT_EQ(o.mirrorX(), c.mirror);
    EXPECT_EQ(o.turnDegrees(), c.turn);
    EXPECT_EQ(o.Apply({1, 1}), c.topRight);
    // The mirror-then-turn form moves points the same way as the matrix.
    const engine::Vector2 p{1, 2};
    engine::Vector2 q = c.mirror ? engine::Vector2{-p.x, p.y} : p;
    for (int t = 0; t < c.turn; t += 90) q = {-q.y, q.x};
    EXPECT_EQ(q, o.Apply(p));
  }
}

TEST(TileCollision, SolidTilesMergeAndShapedTilesBecomePolygons) {
  const engine::TmxMap map = engine::TmxReader::ReadFile(REDBLUE_FIXTURES "/level.tmx");
  const auto* layer = map.FindLayer("map/Collision");
  ASSERT_TRUE(layer);
  const auto g = engine::BuildTileCollision(map, *layer);
  // Row 0: two plain tiles; row 2: plain, full-rectangle shape (flipped), plain (flipped).
  const std::vector<engine::TileRect> boxes = {{0, -16, 32, 16}, {0, -48, 48, 16}};
  EXPECT_EQ(g.boxes, boxes);
  ASSERT_EQ(g.polygons.size(), 2u);
  using V = engine::Vector2;
  // The slope at cell (3, 0) rising to the right, counter-clockwise with y up.
  EXPECT_THAT(g.polygons[0], testing::ElementsAre(V{64, -16}, V{64, 0}, V{48, -16}));
  // The same slope mirrored at cell (2, 1): it rises to the left.
  EXPECT_THAT(g.polygons[1], testing::UnorderedElementsAre(V{48, -32}, V{32, -16}, V{32, -32}));
}

}  // namespace
