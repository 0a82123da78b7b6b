#pragma once
// What a tile map leaves on the objects it builds (see tile_map_builder.h):
//   TileMap              on the root: the map's size in pixels and its grid.
//   TiledObject          on each object of an object layer: its name, type string,
//                        rectangle, turn, outline points and properties (in templates the
//                        type string is the field "objectType", as "type" names the component).
//   TileCollisionShapes  on a layer named "Collision": merged solid boxes and the tiles'
//                        own polygons, for physics to turn into static colliders.
// All positions are map pixels with y upwards, the map's top-left corner at 0,0 (so the
// map lies at negative y; placing the root at (0, height) puts its bottom-left at 0,0).

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/template/field_codec.h"
#include "engine/tilemap/tile_collision.h"

namespace engine {

struct TiledProperty {
  std::string name, type, value;
  bool operator==(const TiledProperty&) const = default;
};

// [x, y, width, height] in templates.
template <>
struct FieldCodec<TileRect> : CopyByValue<TileRect> {
  static void Read(const nlohmann::json& v, TileRect& out, FieldContext&);
};
// {"name": …, "type": …, "value": …}; type defaults to "string".
template <>
struct FieldCodec<TiledProperty> : CopyByValue<TiledProperty> {
  static void Read(const nlohmann::json& v, TiledProperty& out, FieldContext&);
};

class TileMap : public Component {
 public:
  int width() const { return width_; }    // pixels
  int height() const { return height_; }  // pixels
  int tileWidth() const { return tileWidth_; }
  int tileHeight() const { return tileHeight_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  void SetGrid(int columns, int rows, int tileWidth, int tileHeight);

 private:
  friend void RegisterTileMapTypes();
  int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0, columns_ = 0, rows_ = 0;
};

class TiledObject : public Component {
 public:
  enum class Shape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile };

  const std::string& objectName() const { return objectName_; }
  // Tiled's type (its "class" from 1.9 on): free text for whoever reads the map.
  const std::string& type() const { return type_; }
  // The bounding rectangle in map pixels, y up (bottom-left corner and size), before any turn.
  const TileRect& rect() const { return rect_; }
  float width() const { return rect_.width; }
  float height() const { return rect_.height; }
  float rotation() const { return rotation_; }  // degrees counter-clockwise, about the object's anchor
  Shape shape() const { return shape_; }
  int id() const { return id_; }
  // Polygon and polyline points relative to the object's transform, y up.
  const std::vector<Vector2>& points() const { return points_; }
  const std::vector<TiledProperty>& properties() const { return properties_; }
  // The named property's value, or `fallback`.
  std::string Property(const std::string& name, const std::string& fallback = "") const;

  void Set(int id, std::string name, std::string type, Shape shape, TileRect rect, float rotation,
           std::vector<Vector2> points, std::vector<TiledProperty> properties);

 private:
  friend void RegisterTileMapTypes();
  int id_ = 0;
  std::string objectName_, type_;
  Shape shape_ = Shape::Rectangle;
  TileRect rect_;
  float rotation_ = 0;
  std::vector<Vector2> points_;
  std::vector<TiledProperty> properties_;
};

class TileCollisionShapes : public Component {
 public:
  // Relative to the object they sit on.
  const std::vector<TileRect>& boxes() const { return boxes_; }
  const std::vector<std::vector<Vector2>>& polygons() const { return polygons_; }
  void Set(TileCollisionGeometry geometry);

 private:
  friend void RegisterTileMapTypes();
  std::vector<TileRect> boxes_;
  std::vector<std::vector<Vector2>> polygons_;
};

// "TileMap", "TiledObject", "TileCollisionShapes" with their template fields.
void RegisterTileMapTypes();

}  // namespace engine

template <>
struct engine::EnumNames<engine::TiledObject::Shape> {
  using S = engine::TiledObject::Shape;
  static constexpr std::pair<S, std::string_view> values[] = {{S::Rectangle, "Rectangle"}, {S::Ellipse, "Ellipse"},
                                                              {S::Point, "Point"},         {S::Polygon, "Polygon"},
                                                              {S::Polyline, "Polyline"},   {S::Tile, "Tile"}};
};
