// A tile map from outside: reading either yields a map or throws TmxError, and the
// collision of every tile layer of a map that reads can be built.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/tilemap/tile_collision.h"
#include "engine/tilemap/tmx_map.h"

namespace {

namespace fs = std::filesystem;

// A folder with one external tileset, so maps that name "tiles.tsx" reach it.
const fs::path& Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("redblue_tmx_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(d);
    std::ofstream(d / "tiles.tsx")
        << "<tileset name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\">"
           "<image source=\"tiles.png\" width=\"32\" height=\"32\"/>"
           "<tile id=\"1\"><objectgroup><object x=\"0\" y=\"0\"><polygon points=\"0,16 16,0 16,16\"/>"
           "</object></objectgroup></tile></tileset>";
    return d;
  }();
  return dir;
}

void Collide(const engine::TmxMap& map, const std::vector<engine::TmxLayer>& layers) {
  for (const auto& layer : layers) {
    if (layer.kind == engine::TmxLayerKind::Tile) (void)engine::BuildTileCollision(map, layer);
    Collide(map, layer.layers);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::TmxMap map = engine::TmxReader::Parse(text, Folder() / "fuzz.tmx");
    Collide(map, map.layers);
  } catch (const engine::TmxError&) {
  }
  return 0;
}
