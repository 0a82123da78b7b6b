/*
 * Checks the scene tree built from a tile map: node positions, sprites, objects, colliders,
 * copies, template fields, caching and errors. The first three tests instantiate the "level" map
 * from the fixture folder and look nodes up by path; the others use a template or maps written
 * inline. Expected coordinates are map pixels with y up and the origin at the map's top left, so
 * what lies inside the map has a negative y until the root is moved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/frame/tests/test_support.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/template/template.h"
#include "engine/tilemap/tile_map_builder.h"
#include "engine/tilemap/tile_map_components.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::TileCollisionShapes;
using engine::TiledObject;
using testing::HasSubstr;

// Points resource loading at the fixture folder before each test, so that a name such as "level"
// resolves there.
class TileMapBuild : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(REDBLUE_FIXTURES);
  }
};

// Leaves z unchecked; the tolerance absorbs rounding in the transforms.
void ExpectNear(engine::Vector3 got, float x, float y) {
  EXPECT_NEAR(got.x, x, 1e-3f);
  EXPECT_NEAR(got.y, y, 1e-3f);
}

TEST_F(TileMapBuild, TreeFollowsTheLayersWithYUp) {
  SceneObject* root = engine::InstantiateTileMap("level");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "level");
  auto* tm = root->GetComponent<engine::TileMap>();
  ASSERT_NE(tm, nullptr);
  // Pixels, not cells: 64 / 16 is four columns.
  EXPECT_EQ(tm->width(), 64);
  EXPECT_EQ(tm->height(), 48);
  EXPECT_EQ(tm->tileWidth(), 16);

  ASSERT_NE(root->Find("map/Collision"), nullptr);
  ASSERT_NE(root->Find("proof"), nullptr);
  ExpectNear(root->Find("proof")->transform().localPosition(), 4, -6);
  auto* shapes = root->Find("map/Collision")->GetComponent<TileCollisionShapes>();
  ASSERT_NE(shapes, nullptr);
  EXPECT_EQ(shapes->boxes().size(), 2u);
  EXPECT_EQ(shapes->polygons().size(), 2u);
  EXPECT_EQ(root->Find("map/Collision")->childCount(), 0u);  // invisible: nothing drawn

  // Ground: five tiles, each on its cell centre, flipped and turned as its cell says.
  SceneObject* ground = root->Find("map/Ground");
  ASSERT_EQ(ground->childCount(), 5u);
  // A cell's centre is (column * 16 + 8, -(row * 16 + 8)), so (40, -40) is column 2, row 2.
  // Children are expected in row order, which lets the index pick the tile.
  struct Expect {
    float x, y;
    bool flipX;
    float turn;
  } tiles[] = {{8, -8, false, 0}, {24, -8, false, 0}, {8, -40, true, 0}, {24, -40, false, 90}, {40, -40, true, 90}};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    SceneObject* t = ground->GetChild(i);
    ExpectNear(t->transform().localPosition(), tiles[i].x, tiles[i].y);
    EXPECT_NEAR(t->transform().localEulerAngles().z, tiles[i].turn, 1e-3f);
    auto* r = t->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->flipX(), tiles[i].flipX);
    EXPECT_EQ(r->sortingOrder(), 0);  // Ground is the first tile layer
    ASSERT_TRUE(r->sprite());
    // One picture pixel per unit keeps sprites at the scale of the map coordinates.
    EXPECT_FLOAT_EQ(r->sprite()->pixelsPerUnit(), 1);
  }
  // The tile's picture: gid 2 is the tileset's second tile, at x 16 of the picture.
  EXPECT_FLOAT_EQ(ground->GetChild(1)->GetComponent<SpriteRenderer>()->sprite()->rect().x, 16);
  // Tiles of one gid share one sprite.
  EXPECT_EQ(ground->GetChild(2)->GetComponent<SpriteRenderer>()->sprite(),
            ground->GetChild(4)->GetComponent<SpriteRenderer>()->sprite());

  // Points: centred on their rectangles, type strings kept, rectangles y up.
  SceneObject* keyPoint = root->Find("keyPoint");
  ASSERT_EQ(keyPoint->childCount(), 4u);
  SceneObject* red = keyPoint->Find("StartPoint_redMan");
  ASSERT_NE(red, nullptr);
  // The centre of the rectangle checked below: 8 + 16 / 2 = 16 and -12 + 8 / 2 = -8. With y up, a
  // rectangle's y is its lower edge.
  ExpectNear(red->transform().localPosition(), 16, -8);
  auto* redObject = red->GetComponent<TiledObject>();
  ASSERT_NE(redObject, nullptr);
  EXPECT_EQ(redObject->type(), "R");
  EXPECT_EQ(redObject->rect(), (engine::TileRect{8, -12, 16, 8}));
  SceneObject* blue = keyPoint->Find("StartPoint_blueMan");
  ExpectNear(blue->transform().localPosition(), 40, -20);
  EXPECT_EQ(blue->GetComponent<TiledObject>()->type(), "L");
  EXPECT_EQ(blue->GetComponent<TiledObject>()->shape(), TiledObject::Shape::Point);
  // Turned 90 degrees clockwise about its top-left corner (10, 10): its centre swings
  // to the left of that corner.
  SceneObject* sw = keyPoint->Find("Elevator_Switch_1");
  // The numbers are those of an object 20 wide and 10 high. With y down, its centre lies (10, 5)
  // from the corner and turns to (-5, 10), giving (5, 20), which is (5, -20) with y up.
  ExpectNear(sw->transform().localPosition(), 5, -20);
  // Clockwise in the map is a negative angle here, because y points up.
  EXPECT_NEAR(sw->transform().localEulerAngles().z, -90, 1e-3f);
  EXPECT_EQ(sw->GetComponent<TiledObject>()->Property("speed"), "150");
  // The second argument is what a missing property returns.
  EXPECT_EQ(sw->GetComponent<TiledObject>()->Property("missing", "x"), "x");
  SceneObject* river = keyPoint->Find("river_red");
  ExpectNear(river->transform().localPosition(), 16, -32);
  using V = engine::Vector2;
  // Points are relative to the object's position, here the first point and not the centre. The
  // lowest is 16 below -32, hence the rectangle's y of -48.
  EXPECT_THAT(river->GetComponent<TiledObject>()->points(), testing::ElementsAre(V{0, 0}, V{32, 0}, V{32, -16}));
  EXPECT_EQ(river->GetComponent<TiledObject>()->rect(), (engine::TileRect{16, -48, 32, 16}));

  // Placed at (0, height), the map's bottom-left is the origin and points are above it.
  root->transform().SetLocalPosition({0, static_cast<float>(tm->height()), 0});
  // The root's shift of 48 is added to the local y of -8, giving 40.
  ExpectNear(red->transform().position(), 16, 40);
}

TEST_F(TileMapBuild, TheCollisionLayerIsSolidGroundForPhysics) {
  SceneObject* root = engine::InstantiateTileMap("level");
  ASSERT_NE(root, nullptr);
  SceneObject* collision = root->Find("map/Collision");
  ASSERT_NE(collision, nullptr);
  // One collider for each shape: two merged boxes and two slopes.
  EXPECT_EQ(collision->GetComponents<engine::BoxCollider2D>().size(), 2u);
  EXPECT_EQ(collision->GetComponents<engine::PolygonCollider2D>().size(), 2u);
  // Map pixels, y up, top-left at the root: the merged box of row 0 spans x 0..32, y -16..0;
  // the slope at cell (3, 0) fills the lower right half of x 48..64.
  const struct {
    engine::Vector2 point;
    bool solid;
  } probes[] = {{{8, -8}, true},   {{30, -2}, true},   {{40, -8}, false}, {{62, -12}, true},
                {{50, -2}, false}, {{20, -40}, true}, {{20, -24}, false}};
  // The slope's edge runs from (48, -16) to (64, 0). At x 62 it is at y -2, so -12 is inside; at x
  // 50 it is at -14, so -2 is in the open. (40, -8) lies in the gap between the row 0 box and the
  // slope, and (20, -24) in an empty cell of row 1.
  for (const auto& p : probes) {
    const engine::Collider2D* hit = engine::Physics2D::OverlapPoint(p.point);
    EXPECT_EQ(hit != nullptr, p.solid) << p.point.x << "," << p.point.y;
    if (hit) {
      // The hit must belong to the collision layer, not to some other collider in the scene.
      EXPECT_EQ(hit->sceneObject(), collision);
    }
  }
}

TEST_F(TileMapBuild, ACopyOfTheTreeKeepsWhatTheMapGave) {
  SceneObject* root = engine::InstantiateTileMap("level");
  ASSERT_NE(root, nullptr);
  // The copy is made from live objects without reading the map again, so values missing from it
  // were lost in copying.
  SceneObject* copy = engine::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<engine::TileMap>()->height(), 48);
  const auto* o = copy->Find("keyPoint/Elevator_Switch_1")->GetComponent<TiledObject>();
  EXPECT_EQ(o->type(), "up");
  // The line break inside the value must survive both the map reader and the copy.
  EXPECT_EQ(o->Property("note"), "two\nlines");
  EXPECT_FLOAT_EQ(o->rotation(), -90);
  const auto* shapes = copy->Find("map/Collision")->GetComponent<TileCollisionShapes>();
  // Compared with the original's boxes rather than with literals, so the test holds if the
  // fixture's layout changes.
  EXPECT_EQ(shapes->boxes(), root->Find("map/Collision")->GetComponent<TileCollisionShapes>()->boxes());
  EXPECT_EQ(shapes->polygons().size(), 2u);
}

TEST_F(TileMapBuild, TemplatesCanCarryTheComponents) {
  auto tpl = engine::Template::Parse(
      R"({"name": "P", "components": [{"type": "TiledObject", "objectName": "Coin", "objectType": "5",
          "rect": [1, 2, 3, 4], "shape": "Point", "properties": [{"name": "a", "value": 3}]},
          {"type": "TileMap", "width": 64, "height": 48}]})",
      "p.json");
  SceneObject* p = engine::Instantiate(*tpl);
  const auto* o = p->GetComponent<TiledObject>();
  EXPECT_EQ(o->type(), "5");
  EXPECT_EQ(o->rect(), (engine::TileRect{1, 2, 3, 4}));
  // The template gives the number 3, and the property reads back as text.
  EXPECT_EQ(o->Property("a"), "3");
  EXPECT_EQ(p->GetComponent<engine::TileMap>()->height(), 48);
  // A rectangle needs four numbers; two are refused while parsing, before anything is
  // instantiated.
  EXPECT_THROW(engine::Template::Parse(R"({"components": [{"type": "TiledObject", "rect": [1, 2]}]})", "q.json"),
               engine::TemplateError);
}

TEST_F(TileMapBuild, LoadsAreCachedAndFailuresReported) {
  auto first = engine::LoadTileMap("LEVEL");
  ASSERT_TRUE(first);
  // Equal pointers show that both spellings reach one cached map, so the lookup ignores case.
  EXPECT_EQ(engine::LoadTileMap("level"), first);
  // By name, a map that cannot be loaded gives null, while BuildTileMap below throws.
  EXPECT_EQ(engine::InstantiateTileMap("LevelPreb/Level_99"), nullptr);

  // A map whose tileset picture cannot be read builds nothing and says which file.
  const fs::path dir = fs::temp_directory_path() / ("redblue_tilemap_" + std::to_string(::getpid()));
  // The process id in the name keeps test runs in parallel apart. The picture gone.png is never
  // written there, so reading it has to fail.
  fs::create_directories(dir);
  const engine::TmxMap map = engine::TmxReader::Parse(
      "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
      "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"1\">"
      "<image source=\"gone.png\"/></tileset><layer name=\"L\"><data encoding=\"csv\">1</data></layer></map>",
      dir / "m.tmx");
  try {
    engine::BuildTileMap(map);
    // Reached when nothing was thrown. The try block, rather than EXPECT_THROW, gives access to
    // the reason.
    ADD_FAILURE() << "no error";
  } catch (const engine::TmxError& e) {
    EXPECT_THAT(e.reason(), HasSubstr("gone.png"));
  }

  // More tiles than the scene should hold is refused before anything is built.
  std::string cells;
  // 513 * 513 is 263169 and 1 << 18 is 262144, which is exactly 512 * 512, so this is the smallest
  // square map above it.
  const int side = 513;  // 513 * 513 > 1 << 18
  // The comma goes before each cell but the first, so the list has exactly side * side entries.
  for (int i = 0; i < side * side; ++i) cells += i ? ",1" : "1";
  const engine::TmxMap big = engine::TmxReader::Parse(
      "<map width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) +
          "\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" "
          "tileheight=\"8\" tilecount=\"1\"/><layer name=\"L\"><data encoding=\"csv\">" +
          cells + "</data></layer></map>",
      dir / "big.tmx");
  try {
    engine::BuildTileMap(big);
    ADD_FAILURE() << "no error";
  } catch (const engine::TmxError& e) {
    // what() names the map file, while reason() tells the cause.
    EXPECT_THAT(e.what(), HasSubstr("big.tmx"));
    EXPECT_THAT(e.reason(), HasSubstr("tiles to draw"));
  }
  // Neither the failed load nor the two failed builds may leave a half-built tree in the scene.
  EXPECT_EQ(engine::World::Instance().ActiveScene().roots.size(), 0u);
  fs::remove_all(dir);
}

}  // namespace
