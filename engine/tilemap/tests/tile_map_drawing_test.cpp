#include <gtest/gtest.h>

#include "engine/render/tests/drawing_support.h"
#include "engine/tilemap/tile_map_builder.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class TileMapDrawing : public drawingtest::DrawingTest {};

// The map drawn with its bottom-left on the world's origin: every tile where the editor
// shows it, flips and turns as the editor shows them (the corner tile is white in its
// top-left quarter).
TEST_F(TileMapDrawing, TilesLandWhereTheEditorShowsThem) {
  DesignCamera();
  engine::SceneObject* root =
      engine::BuildTileMap(engine::TmxReader::ReadFile(REDBLUE_FIXTURES "/level.tmx"));
  root->transform().SetLocalPosition({0, 48, 0});
  Draw();
  struct Probe {
    const char* what;
    float x, y;
    std::uint32_t colour;
  } probes[] = {
      {"red tile, top row", 8, 40, drawingtest::kRed},
      {"green tile, top row", 24, 40, drawingtest::kGreen},
      {"empty cell", 40, 40, drawingtest::kBlack},
      {"mirrored: white at the top right", 12, 12, kWhite},
      {"mirrored: black at the top left", 4, 12, drawingtest::kBlack},
      {"turned left: white at the bottom left", 20, 4, kWhite},
      {"turned left: black at the top left", 20, 12, drawingtest::kBlack},
      {"diagonal: white at the top left", 36, 12, kWhite},
      {"diagonal: black at the bottom left", 36, 4, drawingtest::kBlack},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(At(p.x, p.y), p.colour);
  }
}

}  // namespace
