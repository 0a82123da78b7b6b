#pragma once
// Turns a tile map into scene objects:
//
//   <map name>            TileMap (size in pixels); its local origin is the map's top-left
//     <layer>             one child per layer, in file order, at the layer's offset
//       Tile …            tile layers: one child per tile, a SpriteRenderer with the
//                         tileset's picture, flipped and turned as the cell says, sorted
//                         by the layer's place among the tile layers (invisible layers
//                         draw nothing)
//       <object name> …   object layers: one child per object, TiledObject on it
//       <layer> …         group layers: their layers as children, the same way
//
// Tiled's y-down pixels become y-up: a point at Tiled (x, y) lands at local (x, -y), so
// the whole map lies below its root. Placing the root at (0, map height) puts the map's
// bottom-left corner on the parent's origin, with every point at positive y.
// A rectangle, ellipse or tile object's transform sits at its centre; a point, polygon or
// polyline object's at its anchor, its outline relative to that. Objects turn the way Tiled
// shows them (the transform's z angle is Tiled's clockwise rotation, negated).
// A tile layer named "Collision" also carries TileCollisionShapes (merged boxes, slopes).
// Tile objects get a TiledObject with their rectangle, but no picture.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/tilemap/tmx_map.h"

namespace engine {

inline constexpr std::string_view kCollisionLayerName = "Collision";

// Builds the tree under parent (a scene root when null) and runs its creation hooks.
// Throws TmxError when a tileset's picture cannot be read or the map has more tiles to
// draw than kMaxDrawnTiles (one object each).
inline constexpr std::size_t kMaxDrawnTiles = 1 << 18;
SceneObject* BuildTileMap(const TmxMap& map, SceneObject* parent = nullptr);

// The map resource at path (kind TileMap), read once and kept while the resource index
// stays the same; tilesets and pictures may not lie outside the resource folder. A missing
// resource: an error line and null. A broken one: an error line, then TmxError.
std::shared_ptr<const TmxMap> LoadTileMap(std::string_view resourcePath);
// Load and build; null when the resource is missing.
SceneObject* InstantiateTileMap(std::string_view resourcePath, SceneObject* parent = nullptr);
void ClearTileMapCache();

}  // namespace engine
