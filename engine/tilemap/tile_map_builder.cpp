/*
 * Builds a tree of scene objects from a parsed map: a root, one object per layer, and below those
 * the drawn tiles and the map's objects. LoadTileMap parses and caches the map data, BuildTileMap
 * creates the objects, and InstantiateTileMap does one after the other. BuildLayers walks the
 * layers recursively and carries a BuildState, so that sprites and the sorting order are shared
 * across nested groups. Map coordinates have y down and clockwise angles while the scene has y up
 * and counter-clockwise ones, so both are negated on the way in. If building fails, the half-built
 * tree is destroyed before the error goes on to the caller.
 */
#include "engine/tilemap/tile_map_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/base/host_state.h"
#include "engine/log/log_store.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/tilemap/tile_collision.h"
#include "engine/tilemap/tile_map_components.h"

namespace engine {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// One sprite per tile the map uses, one texture per tileset picture.
class TileSprites {
 public:
  explicit TileSprites(const TmxMap& map) : map_(map) {}

  // The key is the gid without flip bits, so the orientations of a tile share one sprite and the
  // renderer and transform do the flipping. A null result means there is nothing to draw, and it
  // is cached like any other.
  std::shared_ptr<Sprite> For(std::uint32_t cell) {
    const std::uint32_t gid = GidOf(cell);
    if (auto it = sprites_.find(gid); it != sprites_.end()) return it->second;
    const TmxTileset* ts = map_.TilesetOf(gid);
    std::shared_ptr<Sprite> sprite;
    if (ts && !ts->image.empty()) {
      const auto& texture = TextureOf(*ts);
      int x = 0, y = 0;
      const int local = static_cast<int>(gid) - ts->firstGid;
      ts->TileRect(local, x, y);
      // The tile's pixel rectangle comes from the tileset's description, so it is checked against
      // the real size of the loaded texture.
      if (x + ts->tileWidth > texture->Width() || y + ts->tileHeight > texture->Height())
        throw TmxError(ts->file, "tile " + std::to_string(local) + " lies outside the picture " +
                                     ts->image.generic_string());
      const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(ts->tileWidth),
                       static_cast<float>(ts->tileHeight)};
      // One pixel per world unit, as the map's own coordinates are pixels.
      sprite = Sprite::Create(texture, &rect, {0.5f, 0.5f}, 1.0f);
    }
    sprites_[gid] = sprite;
    return sprite;
  }

 private:
  // The reference stays valid while more pictures are added, because std::map does not move its
  // elements.
  const std::shared_ptr<Texture>& TextureOf(const TmxTileset& ts) {
    auto& texture = textures_[ts.image.generic_string()];
    if (!texture) {
      texture = Texture::Load(ts.image.string());
      if (!texture) throw TmxError(ts.file, "cannot read the tileset picture " + ts.image.generic_string());
    }
    return texture;
  }

  // Held by reference, so the map has to outlive this object.
  const TmxMap& map_;
  std::unordered_map<std::uint32_t, std::shared_ptr<Sprite>> sprites_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
};

// Counter-clockwise with y up: (1, 0) turned by 90 gives (0, 1).
Vector2 Turn(Vector2 p, float degrees) {
  const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

TiledObject::Shape ShapeOf(TmxShapeKind kind) {
  switch (kind) {
    case TmxShapeKind::Rectangle: return TiledObject::Shape::Rectangle;
    case TmxShapeKind::Ellipse: return TiledObject::Shape::Ellipse;
    case TmxShapeKind::Point: return TiledObject::Shape::Point;
    case TmxShapeKind::Polygon: return TiledObject::Shape::Polygon;
    case TmxShapeKind::Polyline: return TiledObject::Shape::Polyline;
    case TmxShapeKind::Tile: return TiledObject::Shape::Tile;
  }
  return TiledObject::Shape::Rectangle;
}

void BuildObject(const TmxObject& o, SceneObject* layerObject) {
  World& world = World::Instance();
  SceneObject* obj = world.CreateObject(o.name, layerObject);
  const Vector2 anchor{o.x, -o.y};
  const float turn = -o.rotation;
  // The rectangle is kept as it is before turning; the turn is handed to the component separately.
  TileRect rect;
  std::vector<Vector2> points;
  Vector2 position = anchor;
  switch (o.kind) {
    case TmxShapeKind::Rectangle:
    case TmxShapeKind::Ellipse:
      rect = {anchor.x, anchor.y - o.height, o.width, o.height};
      // The object pivots about its top-left corner but its transform sits at the centre, so the
      // centre offset has to be turned too. Example: x 10, y 20, size 16 x 8, rotation 90. The
      // anchor is (10, -20), the offset (8, -4) turned by -90 is (-4, -8), and the position is (6,
      // -28).
      position = anchor + Turn({o.width * 0.5f, -o.height * 0.5f}, turn);
      break;
    case TmxShapeKind::Tile:  // anchored at its bottom-left corner
      rect = {anchor.x, anchor.y, o.width, o.height};
      position = anchor + Turn({o.width * 0.5f, o.height * 0.5f}, turn);
      break;
    case TmxShapeKind::Point:
      rect = {anchor.x, anchor.y, 0, 0};
      break;
    case TmxShapeKind::Polygon:
    case TmxShapeKind::Polyline: {
      float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      for (std::size_t i = 0; i < o.points.size(); ++i) {
        const Vector2 p{o.points[i].x, -o.points[i].y};
        points.push_back(p);
        // The first point seeds the bounds; starting from zero would wrongly include the anchor in
        // the box of a shape drawn away from it. Without points the box has no size.
        if (i == 0) x0 = x1 = p.x, y0 = y1 = p.y;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      rect = {anchor.x + x0, anchor.y + y0, x1 - x0, y1 - y0};
      break;
    }
  }
  obj->transform().SetLocalPosition({position.x, position.y, 0});
  if (turn != 0) obj->transform().SetLocalEulerAngles({0, 0, turn});
  std::vector<TiledProperty> props;
  for (const TmxProperty& p : o.properties) props.push_back({p.name, p.type, p.value});
  auto component = std::make_unique<TiledObject>();
  component->Set(o.id, o.name, o.type, ShapeOf(o.kind), rect, turn, std::move(points), std::move(props));
  world.Attach(obj, std::move(component), false);
}

// Passed by reference through the recursion; a copy per group would restart the sorting order and
// load the pictures again.
struct BuildState {
  const TmxMap& map;
  TileSprites sprites;
  int tileLayerIndex = 0;
};

void BuildLayers(const std::vector<TmxLayer>& layers, SceneObject* parent, BuildState& st) {
  World& world = World::Instance();
  for (const TmxLayer& layer : layers) {
    SceneObject* obj = world.CreateObject(layer.name, parent);
    // The offset is local to the parent, so offsets of nested groups add up through the
    // transforms.
    obj->transform().SetLocalPosition({layer.offsetX, -layer.offsetY, 0});
    switch (layer.kind) {
      case TmxLayerKind::Tile: {
        // Counted before the visibility check, so hidden tile layers take a number too and hiding
        // one does not shift the order of those after it.
        const int order = st.tileLayerIndex++;
        // Comes before the visibility check as well: a hidden collision layer still gets its
        // colliders, and a visible one is also drawn.
        if (layer.name == kCollisionLayerName) {
          TileCollisionGeometry geometry = BuildTileCollision(st.map, layer);
          // The ground is static: colliders on an object without a body.
          for (const TileRect& r : geometry.boxes) {
            auto box = std::make_unique<BoxCollider2D>();
            box->SetSize({r.width, r.height});
            // The collider's offset is its centre, while the rectangle starts at the bottom-left:
            // x 0, y -48, size 64 x 16 gives (32, -40).
            box->SetOffset({r.x + r.width / 2, r.y + r.height / 2});
            world.Attach(obj, std::move(box), false);
          }
          for (const std::vector<Vector2>& outline : geometry.polygons) {
            auto polygon = std::make_unique<PolygonCollider2D>();
            polygon->SetPoints(outline);
            world.Attach(obj, std::move(polygon), false);
          }
          auto shapes = std::make_unique<TileCollisionShapes>();
          // The geometry is moved away here, so the collider loops above have to run first.
          shapes->Set(std::move(geometry));
          world.Attach(obj, std::move(shapes), false);
        }
        // Leaves the switch, not the loop, so the layers that follow are still built.
        if (!layer.visible) break;
        const float tw = static_cast<float>(st.map.tileWidth), th = static_cast<float>(st.map.tileHeight);
        for (int y = 0; y < layer.height; ++y) {
          for (int x = 0; x < layer.width; ++x) {
            const std::uint32_t cell = layer.Cell(x, y);
            const TmxTileset* ts = st.map.TilesetOf(cell);
            if (!ts) continue;
            std::shared_ptr<Sprite> sprite = st.sprites.For(cell);
            if (!sprite) continue;
            SceneObject* tile = world.CreateObject("Tile", obj);
            // Tiles larger than the grid stand on the cell's bottom-left corner, as in Tiled.
            tile->transform().SetLocalPosition(
                {x * tw + ts->tileWidth * 0.5f, -((y + 1) * th) + ts->tileHeight * 0.5f, 0});
            // The matrix splits into a mirror along x followed by a turn, which is how renderer
            // and transform combine. A vertical flip alone becomes a mirror plus 180 degrees; both
            // flips together are a plain 180 with no mirror.
            const TileOrientation o = OrientationOf(cell);
            if (o.turnDegrees() != 0)
              tile->transform().SetLocalEulerAngles({0, 0, static_cast<float>(o.turnDegrees())});
            auto renderer = std::make_unique<SpriteRenderer>();
            renderer->SetSprite(std::move(sprite));
            renderer->SetFlipX(o.mirrorX());
            renderer->SetSortingOrder(order);
            renderer->SetColor({1, 1, 1, layer.opacity});
            world.Attach(tile, std::move(renderer), false);
          }
        }
        break;
      }
      case TmxLayerKind::Object:
        for (const TmxObject& o : layer.objects) BuildObject(o, obj);
        break;
      case TmxLayerKind::Group:
        BuildLayers(layer.layers, obj, st);
        break;
      // An image layer leaves just its empty, positioned object in the tree.
      case TmxLayerKind::Image:
        break;
    }
  }
}

// "maps/level.tmx" gives "level" and "a.b.tmx" gives "a.b"; a name whose only dot comes first,
// such as ".tmx", is kept whole.
std::string StemOf(const std::string& file) {
  const auto slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

struct TileMapCache {
  std::uint64_t version = 0;
  std::unordered_map<std::string, std::shared_ptr<const TmxMap>> maps;
};

}  // namespace

namespace {

// An upper limit on the tile objects BuildLayers will create, as tiles without a picture are
// counted too. Like BuildLayers, it goes into groups without looking at their own visible flag.
std::size_t DrawnTiles(const std::vector<TmxLayer>& layers) {
  std::size_t n = 0;
  for (const TmxLayer& l : layers) {
    if (l.kind == TmxLayerKind::Tile && l.visible)
      n += static_cast<std::size_t>(std::count_if(l.cells.begin(), l.cells.end(), [](std::uint32_t c) { return GidOf(c) != 0; }));
    n += DrawnTiles(l.layers);
  }
  return n;
}

}  // namespace

SceneObject* BuildTileMap(const TmxMap& map, SceneObject* parent) {
  // Checked before the first object is created, so a refused map leaves the world untouched.
  if (const std::size_t n = DrawnTiles(map.layers); n > kMaxDrawnTiles)
    throw TmxError(map.file, std::to_string(n) + " tiles to draw, more than " + std::to_string(kMaxDrawnTiles));
  World& world = World::Instance();
  SceneObject* root = world.CreateObject(StemOf(map.file), parent);
  try {
    auto component = std::make_unique<TileMap>();
    component->SetGrid(map.width, map.height, map.tileWidth, map.tileHeight);
    world.Attach(root, std::move(component), false);
    BuildState st{map, TileSprites(map)};
    BuildLayers(map.layers, root, st);
  } catch (...) {
    // A missing picture or a tile outside it throws in the middle of the build; destroying the
    // root takes the layers and tiles made so far with it.
    world.DestroyNow(root);
    throw;
  }
  // Runs once, after the whole tree has its components and positions.
  world.SyncTree(root);
  return root;
}

// Returns null when the resource cannot be loaded and throws TmxError when it cannot be parsed.
// Neither outcome is cached, so a later call tries again.
std::shared_ptr<const TmxMap> LoadTileMap(std::string_view resourcePath) {
  auto& cache = HostState::Get().Of<TileMapCache>();
  // A new index version drops every cached map, since paths may now lead to other files. Callers
  // that still hold a map keep it alive through their shared pointer.
  if (cache.version != Resources::IndexVersion()) {
    cache.maps.clear();
    cache.version = Resources::IndexVersion();
  }
  // Normalising lets different spellings of a path share one entry.
  const std::string key = Resources::NormalizePath(resourcePath);
  if (auto it = cache.maps.find(key); it != cache.maps.end()) return it->second;
  auto res = Resources::Load(resourcePath, ResourceKind::TileMap);
  if (!res) return nullptr;  // Load has logged why
  try {
    auto map = std::make_shared<const TmxMap>(TmxReader::Parse(res->bytes, res->file, Resources::Root()));
    cache.maps[key] = map;
    return map;
  } catch (const TmxError& e) {
    LogStore::Instance().Add(LogSeverity::Error, std::string("tile map: ") + e.what());
    throw;
  }
}

SceneObject* InstantiateTileMap(std::string_view resourcePath, SceneObject* parent) {
  // Stands outside the try block because LoadTileMap logs its own parse errors; inside, they would
  // be logged twice.
  auto map = LoadTileMap(resourcePath);
  if (!map) return nullptr;
  try {
    return BuildTileMap(*map, parent);
  } catch (const TmxError& e) {
    LogStore::Instance().Add(LogSeverity::Error, std::string("tile map: ") + e.what());
    throw;
  }
}

// Maps already handed out stay valid, and the next load parses again.
void ClearTileMapCache() { HostState::Get().Of<TileMapCache>().maps.clear(); }

}  // namespace engine
