#pragma once
// The collision layer's geometry: solid tiles merged into as few rectangles as a greedy
// scan gives (each rectangle grown right as far as it goes, then down while the whole
// row below is solid), and the tiles that carry shapes of their own in the tileset
// (slopes, half blocks) as polygons. Output in map pixels with y upwards: the map's
// top-left corner at 0,0, so everything below it has negative y.

#include <cstdint>
#include <vector>

#include "engine/scene/math_types.h"
#include "engine/tilemap/tmx_map.h"

namespace engine {

struct TileRect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size, y up
  bool operator==(const TileRect&) const = default;
};

struct TileCollisionGeometry {
  std::vector<TileRect> boxes;
  std::vector<std::vector<Vector2>> polygons;  // counter-clockwise, y up
};

// Rectangles covering exactly the cells marked solid (row-major, width * height, row 0
// at the top), in cell units with y downwards: x, y is the top-left cell.
struct CellRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const CellRect&) const = default;
};
std::vector<CellRect> GreedyMerge(const std::vector<std::uint8_t>& solid, int width, int height);

// Where the flip flags of a cell send a point of the tile, about the tile's centre:
// a 2x2 matrix acting on (x, y) with y upwards. Tiled applies the diagonal flip first,
// then the horizontal and the vertical one.
struct TileOrientation {
  int m00 = 1, m01 = 0, m10 = 0, m11 = 1;
  Vector2 Apply(Vector2 p) const {
    return {m00 * p.x + m01 * p.y, m10 * p.x + m11 * p.y};
  }
  // The same as a mirror along x (before turning) and a turn counter-clockwise in
  // degrees (0, 90, 180, 270), the way a sprite renderer and a transform express it.
  bool mirrorX() const { return m00 * m11 - m01 * m10 < 0; }
  int turnDegrees() const;
};
TileOrientation OrientationOf(std::uint32_t cell);

// The collision of a tile layer. A tile whose tileset entry has no shapes is solid as a
// whole; one whose only shape is a rectangle covering the whole tile counts the same;
// any other tile contributes its own shapes (rectangles and ellipses by their corners,
// polygons as drawn; polylines and points are no area and are skipped), flipped as the
// cell is.
TileCollisionGeometry BuildTileCollision(const TmxMap& map, const TmxLayer& layer);

}  // namespace engine
