/*
 * Runs TmxReader over a fixture file and over XML built in memory, then compares the parsed map,
 * or the TmxError thrown, with values written out by hand. The success tests go from text to
 * layers, cells and tilesets, and check that flip bits survive in the cells while gid lookups
 * ignore them. The error test is a table of small broken maps, each with the file and the part of
 * the reason that the exception must carry. Its fixture class builds a temporary folder before the
 * test and removes it afterwards, because some cases need tileset files on disk inside and outside
 * the allowed root.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/tilemap/tmx_map.h"

namespace {

namespace fs = std::filesystem;
using engine::GidOf;
using engine::TmxError;
using engine::TmxLayerKind;
using engine::TmxReader;
using engine::TmxShapeKind;
using testing::HasSubstr;

// The build has to define REDBLUE_FIXTURES as the folder that holds level.tmx and tiles.png.
const fs::path kFixtures = REDBLUE_FIXTURES;

// The numbers below are a hand-made copy of what level.tmx contains, so a change to the fixture
// has to be repeated here.
TEST(TmxReader, ReadsMapTilesetsLayersAndObjects) {
  const engine::TmxMap map = TmxReader::ReadFile(kFixtures / "level.tmx");
  EXPECT_EQ(map.width, 4);
  EXPECT_EQ(map.height, 3);
  // Pixel size is cells times tile size: 4 columns of 16 give 64, and 3 rows of 16 give 48.
  EXPECT_EQ(map.pixelWidth(), 64);
  EXPECT_EQ(map.pixelHeight(), 48);
  EXPECT_EQ(engine::FindProperty(map.properties, "title", ""), "test level");

  // ASSERT rather than EXPECT, because the next statement indexes the vector and would read past
  // its end if it were empty.
  ASSERT_EQ(map.tilesets.size(), 1u);
  const auto& ts = map.tilesets[0];
  EXPECT_EQ(ts.firstGid, 1);
  EXPECT_EQ(ts.tileCount, 4);
  EXPECT_THAT(ts.file, HasSubstr("tiles.tsx"));
  // The reader reports a resolved path, so the expected one is resolved too; a plain join could
  // differ through symbolic links or dot segments in the fixture folder.
  EXPECT_EQ(ts.image, fs::weakly_canonical(kFixtures / "tiles.png"));
  // FindTile takes an id local to the tileset, counted from 0. With a firstGid of 1, local id 1 is
  // the tile that cells store as gid 2.
  const auto* slope = ts.FindTile(1);
  ASSERT_NE(slope, nullptr);
  EXPECT_EQ(slope->type, "slope");
  ASSERT_EQ(slope->shapes.size(), 1u);
  EXPECT_EQ(slope->shapes[0].kind, TmxShapeKind::Polygon);
  EXPECT_EQ(slope->shapes[0].points.size(), 3u);

  // Group layers keep their layers; paths reach into them.
  ASSERT_EQ(map.layers.size(), 3u);
  EXPECT_EQ(map.layers[0].kind, TmxLayerKind::Group);
  const auto* ground = map.FindLayer("map/Ground");
  const auto* collision = map.FindLayer("map/Collision");
  ASSERT_TRUE(ground && collision);
  // A path is matched from the top of the map, so the bare name of a layer nested in a group finds
  // nothing.
  EXPECT_EQ(map.FindLayer("Collision"), nullptr);
  EXPECT_FALSE(collision->visible);
  // CSV and base64+zlib, flip flags kept in the cells.
  EXPECT_EQ(ground->Cell(0, 0), 1u);
  // Cell takes column, then row, with row 0 at the top: (0, 2) is the first cell of the third row,
  // index 2 * 4 + 0 = 8 in the cells vector.
  EXPECT_EQ(ground->Cell(0, 2), 4u | engine::kTmxFlipHorizontal);
  EXPECT_EQ(ground->Cell(1, 2), 4u | engine::kTmxFlipVertical | engine::kTmxFlipDiagonal);
  // Row by row, four cells to a row: the third row starts at the ninth value.
  const std::vector<std::uint32_t> expected = {1, 1, 0, 2, 0, 0, 2 | engine::kTmxFlipHorizontal, 0,
                                               4 | engine::kTmxFlipHorizontal, 3 | engine::kTmxFlipVertical,
                                               4 | engine::kTmxFlipDiagonal, 0};
  EXPECT_EQ(collision->cells, expected);
  // Cell(2, 1) is index 6, which holds gid 2 with the horizontal flag set, so the lookup has to
  // drop the flag first. Comparing addresses also shows that the result points into map.tilesets
  // and is not a copy.
  EXPECT_EQ(map.TilesetOf(collision->Cell(2, 1)), &ts);

  // Object layers are found by the same path lookup as tile layers.
  const auto* points = map.FindLayer("keyPoint");
  ASSERT_TRUE(points);
  ASSERT_EQ(points->objects.size(), 4u);
  const auto& red = points->objects[0];
  EXPECT_EQ(red.name, "StartPoint_redMan");
  EXPECT_EQ(red.type, "R");
  EXPECT_EQ(red.kind, TmxShapeKind::Rectangle);
  EXPECT_FLOAT_EQ(red.width, 16);
  const auto& blue = points->objects[1];
  EXPECT_EQ(blue.type, "L");  // saved as "class" by newer editors
  EXPECT_EQ(blue.kind, TmxShapeKind::Point);
  const auto& sw = points->objects[2];
  EXPECT_FLOAT_EQ(sw.rotation, 90);
  EXPECT_EQ(engine::FindProperty(sw.properties, "speed", ""), "150");
  // A property value may span lines, and the line break has to come through unchanged.
  EXPECT_EQ(engine::FindProperty(sw.properties, "note", ""), "two\nlines");
  EXPECT_EQ(points->objects[3].kind, TmxShapeKind::Polygon);
  // Polygon points are relative to the object's own position, not to the map.
  EXPECT_EQ(points->objects[3].points[2], (engine::TmxPoint{32, 16}));
  const auto* proof = map.FindLayer("proof");
  ASSERT_TRUE(proof);
  EXPECT_FLOAT_EQ(proof->offsetX, 4);
  EXPECT_FLOAT_EQ(proof->offsetY, 6);
}

// The same 4 x 3 cells in every encoding the editor writes, with an embedded tileset.
TEST(TmxReader, EveryEncodingGivesTheSameCells) {
  // The csv and xml cases spell the flags out in decimal: 2147483652 is 2^31 + 4, a horizontally
  // flipped gid 4; 1073741827 is 2^30 + 3, a vertically flipped gid 3; 536870916 is 2^29 + 4, a
  // diagonally flipped gid 4.
  const std::vector<std::uint32_t> expected = {1, 1, 0, 2, 0, 0, 0, 0, 4 | engine::kTmxFlipHorizontal,
                                               3 | engine::kTmxFlipVertical, 4 | engine::kTmxFlipDiagonal, 0};
  struct Case {
    const char* name;
    std::string data;
  } cases[] = {
      {"csv", "<data encoding=\"csv\">1,1,0,2,\n0,0,0,0,\n2147483652,1073741827,536870916,0</data>"},
      {"base64", "<data encoding=\"base64\">AQAAAAEAAAAAAAAAAgAAAAAAAAAAAAAAAAAAAAAAAAAEAACAAwAAQAQAACAAAAAA</data>"},
      {"zlib", "<data encoding=\"base64\" compression=\"zlib\">\n  eJxjZGBgYGSAACYGTMDCwNDAzMDgAKQVQHwACrgA8A==\n</data>"},
      {"gzip", "<data encoding=\"base64\" compression=\"gzip\">"
               "H4sIAIJEMWsC/2NkYGBgZIAAJgZMwMLA0MDMwOAApBVAfADZUV2MMAAAAA==</data>"},
      {"xml", "<data><tile gid=\"1\"/><tile gid=\"1\"/><tile/><tile gid=\"2\"/><tile/><tile/><tile/><tile/>"
              "<tile gid=\"2147483652\"/><tile gid=\"1073741827\"/><tile gid=\"536870916\"/><tile/></data>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The embedded tileset covers gids 1 to 4, which is enough for each cell used here; a gid that
    // no tileset covers would make Parse throw.
    const std::string xml =
        "<map orientation=\"orthogonal\" width=\"4\" height=\"3\" tilewidth=\"16\" tileheight=\"16\">"
        "<tileset firstgid=\"1\" name=\"e\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\">"
        "<image source=\"tiles.png\" width=\"32\" height=\"32\"/></tileset>"
        "<layer name=\"L\" width=\"4\" height=\"3\">" +
        c.data + "</layer></map>";
    // The text comes from xml; the path says where the map is taken to live, and an embedded
    // tileset reports that same path as its file.
    const engine::TmxMap map = TmxReader::Parse(xml, kFixtures / "inline.tmx");
    // A failure here returns from the whole test, so the encodings after this one would not be
    // tried.
    ASSERT_EQ(map.layers.size(), 1u);
    EXPECT_EQ(map.layers[0].cells, expected);
    EXPECT_EQ(map.tilesets[0].file, (kFixtures / "inline.tmx").generic_string());
  }
}

// The tilesets cover 1 to 4, 10 to 11 and 12, leaving a gap at 5 to 9. Picking the last tileset
// whose firstGid is not above the gid is therefore not enough: for gid 5 that gives "a", and only
// its tile count shows that the gid lies beyond it.
TEST(TmxReader, EachGidFindsItsTileset) {
  const engine::TmxMap map = TmxReader::Parse(
      "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
      "<tileset firstgid=\"1\" name=\"a\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\"/>"
      "<tileset firstgid=\"10\" name=\"b\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\"/>"
      "<tileset firstgid=\"12\" name=\"c\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"1\"/></map>",
      "m.tmx");
  struct Case {
    std::uint32_t gid;
    const char* tileset;  // null: none
  } cases[] = {{0, nullptr}, {1, "a"}, {4, "a"}, {5, nullptr}, {9, nullptr}, {10, "b"},
               {11 | engine::kTmxFlipHorizontal, "b"}, {12, "c"}, {13, nullptr}};
  // The table probes both ends of each range and the gids just outside them, plus 0 for an empty
  // cell and a flagged 11.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gid);
    const auto* ts = map.TilesetOf(c.gid);
    if (!c.tileset) {
      EXPECT_EQ(ts, nullptr);
    } else {
      ASSERT_NE(ts, nullptr);
      EXPECT_EQ(ts->name, c.tileset);
    }
  }
}

// A folder of its own, so a tileset path can try to leave it.
class TmxErrors : public testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("redblue_tmx_" + std::to_string(::getpid()));
  void SetUp() override {
    // Clears what a crashed run with the same process id may have left; removing a folder that
    // does not exist is not an error.
    fs::remove_all(dir);
    fs::create_directories(dir / "maps");
    // This tileset is well-formed and really exists one level above the root passed to Parse, so a
    // refusal can only be about its location. The temporary stream closes at the end of the
    // statement, which puts the text on disk before any test reads it.
    std::ofstream(dir / "outside.tsx") << "<tileset name=\"o\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"1\"/>";
    // Lies inside the root but its tag is never closed, so the path check passes and the XML
    // parser is what fails.
    std::ofstream(dir / "maps" / "broken.tsx") << "<tileset name=\"b\" tilewidth=\"8\"";
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(TmxErrors, BadDataNamesTheFileAndTheFault) {
  // Leaves the map element open; each case that uses it adds its content and the closing tag.
  const std::string head = "<map width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">";
  // Covers gids 1 and 2 only, which makes 3 the smallest gid that belongs to no tileset.
  const std::string tileset =
      "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\" columns=\"2\"/>";
  // Two cells of four bytes each, so binary data has to come to exactly 8 bytes; the length cases
  // below count against that.
  auto layer = [](const std::string& data) { return "<layer name=\"L\" width=\"2\" height=\"1\">" + data + "</layer>"; };
  struct Case {
    const char* name;
    // The two size cases hit different limits: 100000 breaks the limit on a single side, while
    // 4096 x 4096 passes it on both sides and fails on the total of 16777216 cells.
    std::string xml;
    // Usually the map itself, but a fault inside an external tileset has to name that tileset's
    // file.
    const char* file;  // the file named in the error
    // Only a part of the message, so the wording around it can change without breaking the test.
    const char* reason;
  } cases[] = {
      {"not xml", "<map width=\"2\"", "level.tmx", "not well-formed XML"},
      {"no map", "<tileset/>", "level.tmx", "no <map>"},
      {"missing size", "<map width=\"2\" tilewidth=\"8\" tileheight=\"8\"/>", "level.tmx", "needs width"},
      {"absurd size", "<map width=\"100000\" height=\"100000\" tilewidth=\"8\" tileheight=\"8\"/>", "level.tmx",
       "outside 1..4096"},
      {"too many cells", "<map width=\"4096\" height=\"4096\" tilewidth=\"8\" tileheight=\"8\"/>", "level.tmx",
       "too large"},
      {"not a number", "<map width=\"two\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"/>", "level.tmx",
       "not a whole number"},
      {"isometric", "<map orientation=\"isometric\" width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"/>",
       "level.tmx", "only orthogonal"},
      {"missing tileset", head + "<tileset firstgid=\"1\" source=\"nowhere.tsx\"/></map>", "level.tmx",
       "cannot read tileset"},
      {"tileset outside the root", head + "<tileset firstgid=\"1\" source=\"../outside.tsx\"/></map>", "level.tmx",
       "outside the resource folder"},
      {"tileset name too long", head + "<tileset firstgid=\"1\" source=\"" + std::string(300, 'a') + ".tsx\"/></map>",
       "level.tmx", "cannot be resolved"},
      {"broken tileset", head + "<tileset firstgid=\"1\" source=\"broken.tsx\"/></map>", "broken.tsx",
       "not well-formed"},
      {"image outside the root",
       head + "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\">"
              "<image source=\"/etc/passwd\"/></tileset></map>",
       "level.tmx", "outside the resource folder"},
      {"gid in no tileset", head + tileset + layer("<data encoding=\"csv\">1,3</data>") + "</map>", "level.tmx",
       "gid 3 is in no tileset"},
      {"gid without tilesets", head + layer("<data encoding=\"csv\">0,1</data>") + "</map>", "level.tmx",
       "gid 1 is in no tileset"},
      {"object gid in no tileset", head + "<objectgroup name=\"o\"><object name=\"x\" gid=\"9\"/></objectgroup></map>",
       "level.tmx", "gid 9"},
      {"too few cells", head + tileset + layer("<data encoding=\"csv\">1</data>") + "</map>", "level.tmx",
       "1 cells where 2"},
      {"too many cells in csv", head + tileset + layer("<data encoding=\"csv\">1,1,1</data>") + "</map>",
       "level.tmx", "more cells"},
      {"gid too big", head + tileset + layer("<data encoding=\"csv\">1,99999999999</data>") + "</map>", "level.tmx",
       "32 bits"},
      {"base64 length", head + tileset + layer("<data encoding=\"base64\">AQAAAA==</data>") + "</map>", "level.tmx",
       "4 bytes where 8"},
      {"not base64", head + tileset + layer("<data encoding=\"base64\">!!!!</data>") + "</map>", "level.tmx",
       "not base64"},
      {"broken zlib", head + tileset + layer("<data encoding=\"base64\" compression=\"zlib\">AAAAAAAA</data>") + "</map>",
       "level.tmx", "compressed data is broken"},
      // 4096 zero bytes deflated: far more than the two cells the layer holds.
      {"zlib bomb",
       head + tileset +
           layer("<data encoding=\"base64\" compression=\"zlib\">eJztwQENAAAAwqD3T20PBxQAAADwbhAAAAE=</data>") +
           "</map>",
       "level.tmx", "where 8 were expected"},
      {"zstd", head + tileset + layer("<data encoding=\"base64\" compression=\"zstd\">AA==</data>") + "</map>",
       "level.tmx", "unsupported compression"},
      {"unknown encoding", head + tileset + layer("<data encoding=\"hex\">00</data>") + "</map>", "level.tmx",
       "unknown encoding"},
      {"no data", head + tileset + "<layer name=\"L\"/></map>", "level.tmx", "has no data"},
      {"infinite", "<map width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\" infinite=\"1\"/>", "level.tmx",
       "infinite"},
      {"overlapping tilesets",
       head + tileset + "<tileset firstgid=\"2\" name=\"u\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\"/></map>",
       "level.tmx", "overlaps"},
      {"bad point", head + "<objectgroup><object><polygon points=\"1,2 3\"/></object></objectgroup></map>",
       "level.tmx", "not x,y"},
      {"bad float", head + "<objectgroup><object x=\"nan\"/></objectgroup></map>", "level.tmx", "usable number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The third argument is the folder that referenced files may not leave. It is maps, not dir,
    // which puts outside.tsx beyond it.
    try {
      (void)TmxReader::Parse(c.xml, dir / "maps" / "level.tmx", dir / "maps");
      // Records the failure without leaving the loop, so the remaining cases still run. An
      // exception of another type is not caught here and ends the test as failed.
      ADD_FAILURE() << "no error";
    } catch (const TmxError& e) {
      EXPECT_THAT(e.file(), HasSubstr(c.file));
      EXPECT_THAT(e.reason(), HasSubstr(c.reason));
      // The text of what() has to name the file as well, because callers such as LoadTileMap log
      // nothing else.
      EXPECT_THAT(std::string(e.what()), HasSubstr(c.file));
    }
  }
}

}  // namespace
