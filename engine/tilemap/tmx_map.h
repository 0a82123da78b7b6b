#pragma once
// A tile map as the Tiled editor saves it (orthogonal .tmx, tilesets embedded or in .tsx
// files), read into plain data. Coordinates here are still Tiled's: pixels, y downwards,
// from the map's top-left corner; the scene builder turns them around.
//
// Read: map and tile size; tile layer data as CSV or base64 (uncompressed, zlib, gzip),
// flip flags kept in the gids; tilesets with their image and per-tile collision shapes
// (the tile's object group); object layers; group layers; properties everywhere.
// Bad data throws TmxError naming the file and what is wrong. A tileset or image path
// must stay inside the root folder given to the reader.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TmxError : public std::runtime_error {
 public:
  TmxError(std::string file, std::string reason);
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, reason_;
};

// Gid flags: the top bits of a cell's gid.
inline constexpr std::uint32_t kTmxFlipHorizontal = 0x80000000u;
inline constexpr std::uint32_t kTmxFlipVertical = 0x40000000u;
inline constexpr std::uint32_t kTmxFlipDiagonal = 0x20000000u;
inline constexpr std::uint32_t kTmxRotatedHex = 0x10000000u;  // hexagonal maps only; ignored
inline constexpr std::uint32_t kTmxFlagMask = 0xF0000000u;
inline constexpr std::uint32_t GidOf(std::uint32_t cell) { return cell & ~kTmxFlagMask; }

// Sizes beyond these are refused before anything is allocated.
inline constexpr int kTmxMaxMapSide = 4096;
inline constexpr std::int64_t kTmxMaxCells = 1 << 22;
inline constexpr int kTmxMaxTileSide = 4096;
inline constexpr int kTmxMaxTilesetTiles = 1 << 16;

struct TmxPoint {
  float x = 0, y = 0;
  bool operator==(const TmxPoint&) const = default;
};

struct TmxProperty {
  std::string name, type, value;  // type "string" when the file names none
};
using TmxProperties = std::vector<TmxProperty>;
// The value of the named property, or `fallback`.
const std::string& FindProperty(const TmxProperties& props, std::string_view name, const std::string& fallback);

enum class TmxShapeKind { Rectangle, Ellipse, Point, Polygon, Polyline, Tile };

struct TmxObject {
  int id = 0;
  std::string name;
  std::string type;  // "type" or, from Tiled 1.9 on, "class"
  TmxShapeKind kind = TmxShapeKind::Rectangle;
  float x = 0, y = 0, width = 0, height = 0;
  float rotation = 0;  // degrees, clockwise on screen, about (x, y)
  std::uint32_t gid = 0;  // tile objects, flags included
  bool visible = true;
  std::vector<TmxPoint> points;  // polygon / polyline, relative to (x, y)
  TmxProperties properties;
};

struct TmxTileset {
  int firstGid = 1;
  std::string name;
  std::string file;  // where it was read from (the .tsx, or the map for embedded ones)
  int tileWidth = 0, tileHeight = 0;
  int tileCount = 0, columns = 0;
  int spacing = 0, margin = 0;
  std::filesystem::path image;  // absolute; empty when the tileset has none
  int imageWidth = 0, imageHeight = 0;
  struct Tile {
    int id = 0;
    std::string type;
    TmxProperties properties;
    std::vector<TmxObject> shapes;  // the tile's collision shapes, tile pixels, y down
  };
  std::vector<Tile> tiles;  // only the tiles the file says something about, by id
  TmxProperties properties;

  const Tile* FindTile(int localId) const;
  bool Contains(std::uint32_t gid) const {
    return gid >= static_cast<std::uint32_t>(firstGid) &&
           gid < static_cast<std::uint32_t>(firstGid) + static_cast<std::uint32_t>(tileCount);
  }
  // Source rectangle of a tile in the image (pixels from its top-left).
  void TileRect(int localId, int& x, int& y) const;
};

enum class TmxLayerKind { Tile, Object, Group, Image };

struct TmxLayer {
  TmxLayerKind kind = TmxLayerKind::Tile;
  int id = 0;
  std::string name;
  bool visible = true;
  float opacity = 1;
  float offsetX = 0, offsetY = 0;
  int width = 0, height = 0;          // tile layers
  std::vector<std::uint32_t> cells;   // tile layers: width * height gids, flags included
  std::vector<TmxObject> objects;     // object layers
  std::vector<TmxLayer> layers;       // group layers
  TmxProperties properties;

  std::uint32_t Cell(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

struct TmxMap {
  std::string file;
  int width = 0, height = 0;          // in tiles
  int tileWidth = 0, tileHeight = 0;  // pixels
  std::vector<TmxTileset> tilesets;   // ascending first gid
  std::vector<TmxLayer> layers;       // in file order (drawn first to last)
  TmxProperties properties;

  int pixelWidth() const { return width * tileWidth; }
  int pixelHeight() const { return height * tileHeight; }
  // The tileset holding a gid (flags ignored); null for 0 or a gid outside every tileset.
  const TmxTileset* TilesetOf(std::uint32_t cell) const;
  // The layer at a path of names ("map/Collision"), null when absent.
  const TmxLayer* FindLayer(std::string_view path) const;
};

class TmxReader {
 public:
  // `root` bounds every file the map refers to (tilesets and images); empty means the
  // map's own folder.
  static TmxMap ReadFile(const std::filesystem::path& file, const std::filesystem::path& root = {});
  // From text; `file` names the map in errors and is where relative tileset paths start.
  static TmxMap Parse(std::string_view xml, const std::filesystem::path& file,
                      const std::filesystem::path& root = {});
};

}  // namespace engine
