/*
 * Turns a tile layer into collision geometry. BuildTileCollision sorts the cells into two kinds:
 * whole-tile cells are marked in a grid, which GreedyMerge reduces to a few boxes at the end,
 * while tiles with partial shapes become polygons straight away. A polygon goes from Outline in
 * tile pixels with y down, to coordinates about the tile centre with y up, through the cell's flip
 * matrix, and then to its place on the map. OrientationOf builds that matrix, and the map builder
 * uses the same one to place sprites, so picture and collision stay aligned.
 */
#include "engine/tilemap/tile_collision.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Example, 3 wide and 2 high with rows 1 1 1 and 1 1 0: the first rectangle takes the whole top
// row and cannot grow down because the last cell below is empty; the second is 2 x 1 at (0, 1).
std::vector<CellRect> GreedyMerge(const std::vector<std::uint8_t>& solid, int width, int height) {
  std::vector<CellRect> out;
  // The cast comes before the multiplication so that a large grid does not overflow int. A grid
  // shorter than width * height gives no rectangles at all.
  if (width <= 0 || height <= 0 || solid.size() < static_cast<std::size_t>(width) * height) return out;
  std::vector<std::uint8_t> used(solid.size(), 0);
  auto free = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y) * width + x;
    return solid[i] && !used[i];
  };
  // Scanning in reading order means that cells above or to the left are already used or empty, so
  // growing right and down is enough.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!free(x, y)) continue;
      int w = 1;
      while (x + w < width && free(x + w, y)) ++w;
      int h = 1;
      for (; y + h < height; ++h) {
        bool full = true;
        for (int i = 0; i < w && full; ++i) full = free(x + i, y + h);
        if (!full) break;
      }
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) used[static_cast<std::size_t>(y + j) * width + x + i] = 1;
      out.push_back({x, y, w, h});
    }
  }
  return out;
}

int TileOrientation::turnDegrees() const {
  // The turn is what remains after taking the mirror off: R = M * F.
  const int c0x = mirrorX() ? -m00 : m00;
  const int c0y = mirrorX() ? -m10 : m10;
  if (c0x == 1) return 0;
  if (c0y == 1) return 90;
  if (c0x == -1) return 180;
  (void)c0y;
  return 270;
}

TileOrientation OrientationOf(std::uint32_t cell) {
  TileOrientation o;
  // Multiplying from the left makes each new step act after the earlier ones. The copy p is needed
  // because o is overwritten while its old entries are still being read.
  auto then = [&o](int a00, int a01, int a10, int a11) {  // o = A * o
    const TileOrientation p = o;
    o.m00 = a00 * p.m00 + a01 * p.m10;
    o.m01 = a00 * p.m01 + a01 * p.m11;
    o.m10 = a10 * p.m00 + a11 * p.m10;
    o.m11 = a10 * p.m01 + a11 * p.m11;
  };
  // With y upwards, Tiled's diagonal flip (swapping the picture's x and y as seen on
  // screen) mirrors about the line y = -x.
  if (cell & kTmxFlipDiagonal) then(0, -1, -1, 0);
  if (cell & kTmxFlipHorizontal) then(-1, 0, 0, 1);
  if (cell & kTmxFlipVertical) then(1, 0, 0, -1);
  return o;
}

namespace {

// Such a tile joins the merged boxes instead of becoming a polygon of its own; the tolerance is a
// hundredth of a pixel.
bool CoversWholeTile(const TmxObject& s, const TmxTileset& ts) {
  return s.kind == TmxShapeKind::Rectangle && s.rotation == 0 && std::fabs(s.x) < 0.01f && std::fabs(s.y) < 0.01f &&
         std::fabs(s.width - ts.tileWidth) < 0.01f && std::fabs(s.height - ts.tileHeight) < 0.01f;
}

// Shoelace formula: positive for counter-clockwise points when y points up, 0 for an empty list.
float SignedArea(const std::vector<Vector2>& poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// A shape's outline in tile pixels, y down, rotation applied about the shape's origin.
std::vector<Vector2> Outline(const TmxObject& s) {
  // Stays empty for points and polylines, which the caller then drops for having fewer than three
  // corners.
  std::vector<Vector2> pts;
  if (s.kind == TmxShapeKind::Polygon) {
    for (const TmxPoint& p : s.points) pts.push_back({p.x, p.y});
  } else if (s.kind == TmxShapeKind::Rectangle || s.kind == TmxShapeKind::Ellipse) {
    pts = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
  }
  const float r = s.rotation * 3.14159265358979f / 180.0f;
  const float c = std::cos(r), sn = std::sin(r);
  for (Vector2& p : pts) p = {s.x + p.x * c - p.y * sn, s.y + p.x * sn + p.y * c};
  return pts;
}

}  // namespace

TileCollisionGeometry BuildTileCollision(const TmxMap& map, const TmxLayer& layer) {
  TileCollisionGeometry g;
  if (layer.kind != TmxLayerKind::Tile) return g;
  const float tw = static_cast<float>(map.tileWidth), th = static_cast<float>(map.tileHeight);
  std::vector<std::uint8_t> solid(layer.cells.size(), 0);
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      const std::uint32_t cell = layer.Cell(x, y);
      const TmxTileset* ts = map.TilesetOf(cell);
      if (!ts) continue;
      const TmxTileset::Tile* tile = ts->FindTile(static_cast<int>(GidOf(cell)) - ts->firstGid);
      if (!tile || tile->shapes.empty() || (tile->shapes.size() == 1 && CoversWholeTile(tile->shapes[0], *ts))) {
        solid[static_cast<std::size_t>(y) * layer.width + x] = 1;
        continue;
      }
      // The tile's picture sits on the cell's bottom-left corner, as Tiled draws tiles
      // larger than the map's grid.
      const TileOrientation o = OrientationOf(cell);
      // Example with a 16 x 16 grid and cell (2, 1): a 16 x 16 tile has its centre at (40, -24). A
      // tile 32 high has its centre at y = -16, so its bottom edge still lies at -32.
      const float cx = x * tw + ts->tileWidth * 0.5f;
      const float cy = -((y + 1) * th - ts->tileHeight * 0.5f);
      for (const TmxObject& s : tile->shapes) {
        std::vector<Vector2> pts = Outline(s);
        if (pts.size() < 3) continue;
        for (Vector2& p : pts) {
          const Vector2 local{p.x - ts->tileWidth * 0.5f, ts->tileHeight * 0.5f - p.y};  // about the centre, y up
          const Vector2 turned = o.Apply(local);
          p = {cx + turned.x, cy + turned.y};
        }
        const float area = SignedArea(pts);
        if (std::fabs(area) < 1e-3f) continue;
        // Flipping y and mirroring each reverse the winding, so the direction can only be settled
        // after the transform.
        if (area < 0) std::reverse(pts.begin(), pts.end());
        g.polygons.push_back(std::move(pts));
      }
    }
  }
  // A box is stored by its bottom edge: two rows starting at row 1 with 16-pixel cells give y =
  // -48 and height 32.
  for (const CellRect& r : GreedyMerge(solid, layer.width, layer.height))
    g.boxes.push_back({r.x * tw, -(r.y + r.height) * th, r.width * tw, r.height * th});
  return g;
}

}  // namespace engine
