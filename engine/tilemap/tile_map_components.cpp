/*
 * Stores what a built tile map leaves on its scene objects and makes it readable from templates.
 * The codecs turn JSON values into rectangles and properties. The setters overwrite a component's
 * state from code, and RegisterTileMapTypes ties the same private members to template names, so
 * both routes fill one set of fields.
 */
#include "engine/tilemap/tile_map_components.h"

#include "engine/template/component_registry.h"

namespace engine {

void FieldCodec<TileRect>::Read(const nlohmann::json& v, TileRect& out, FieldContext&) {
  float f[4] = {0, 0, 0, 0};
  detail::ReadFloats(v, f, 4, 4, "xywh");
  out = {f[0], f[1], f[2], f[3]};
}

void FieldCodec<TiledProperty>::Read(const nlohmann::json& v, TiledProperty& out, FieldContext&) {
  if (!v.is_object() || !v.contains("name") || !v["name"].is_string())
    throw FieldValueError("expected {\"name\": …, \"value\": …}");
  out.name = v["name"].get<std::string>();
  out.type = v.contains("type") && v["type"].is_string() ? v["type"].get<std::string>() : "string";
  // out may hold an older value, hence the clear. A value that is not a string is kept as its JSON
  // text: 3 becomes "3", true becomes "true".
  if (!v.contains("value")) out.value.clear();
  else if (v["value"].is_string()) out.value = v["value"].get<std::string>();
  else out.value = v["value"].dump();
}

// 40 columns of 16 pixel tiles give a width of 640. The products are plain ints, so callers must
// keep them in range.
void TileMap::SetGrid(int columns, int rows, int tileWidth, int tileHeight) {
  columns_ = columns;
  rows_ = rows;
  tileWidth_ = tileWidth;
  tileHeight_ = tileHeight;
  width_ = columns * tileWidth;
  height_ = rows * tileHeight;
}

// The first property of that name wins, and one with an empty value gives the empty string, not
// the fallback.
std::string TiledObject::Property(const std::string& name, const std::string& fallback) const {
  for (const auto& p : properties_)
    if (p.name == name) return p.value;
  return fallback;
}

void TiledObject::Set(int id, std::string name, std::string type, Shape shape, TileRect rect, float rotation,
                      std::vector<Vector2> points, std::vector<TiledProperty> properties) {
  id_ = id;
  objectName_ = std::move(name);
  type_ = std::move(type);
  shape_ = shape;
  rect_ = rect;
  rotation_ = rotation;
  points_ = std::move(points);
  properties_ = std::move(properties);
}

void TileCollisionShapes::Set(TileCollisionGeometry geometry) {
  boxes_ = std::move(geometry.boxes);
  polygons_ = std::move(geometry.polygons);
}

// The strings are the keys templates use: changing one breaks templates that name it, while the
// members can be renamed freely.
void RegisterTileMapTypes() {
  RegisterComponentType<TileMap>("TileMap", Field("width", &TileMap::width_), Field("height", &TileMap::height_),
                                 Field("tileWidth", &TileMap::tileWidth_), Field("tileHeight", &TileMap::tileHeight_),
                                 Field("columns", &TileMap::columns_), Field("rows", &TileMap::rows_));
  RegisterComponentType<TiledObject>(
      "TiledObject", Field("id", &TiledObject::id_), Field("objectName", &TiledObject::objectName_),
      Field("objectType", &TiledObject::type_), Field("shape", &TiledObject::shape_), Field("rect", &TiledObject::rect_),
      Field("rotation", &TiledObject::rotation_), Field("points", &TiledObject::points_),
      Field("properties", &TiledObject::properties_));
  RegisterComponentType<TileCollisionShapes>("TileCollisionShapes", Field("boxes", &TileCollisionShapes::boxes_),
                                             Field("polygons", &TileCollisionShapes::polygons_));
}

}  // namespace engine
