/*
 * Reads Tiled's XML maps and tilesets into plain structs and answers lookups on them. Parse checks
 * the map's header, loads the tilesets, inline or from their own files, and then walks the layers,
 * whose gids are checked against those tilesets, so that order matters. A Source goes along with
 * each file being read and supplies its error name, its base folder and the root that paths must
 * stay inside. Bad input ends in a TmxError, so callers get a whole map or none.
 */
#include "engine/tilemap/tmx_map.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/base/file_text.h"

namespace engine {

namespace fs = std::filesystem;

// The base is initialised before the members, so the message is built from file and reason while
// they still hold their text.
TmxError::TmxError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason), file_(std::move(file)), reason_(std::move(reason)) {}

// The result refers to a property or to fallback itself, so both must outlive its use. The first
// match wins.
const std::string& FindProperty(const TmxProperties& props, std::string_view name, const std::string& fallback) {
  for (const auto& p : props)
    if (p.name == name) return p.value;
  return fallback;
}

// Null is an ordinary answer: tiles holds just the ids that have a <tile> element in the tileset.
const TmxTileset::Tile* TmxTileset::FindTile(int localId) const {
  for (const auto& t : tiles)
    if (t.id == localId) return &t;
  return nullptr;
}

// Pixel position of a tile's top-left corner in the picture. With 8 columns, 16 pixel tiles,
// margin 1 and spacing 2, tile 10 is in column 2, row 1, so x = 1 + 2 * 18 = 37 and y = 1 + 18 =
// 19. A column count of 0 is taken as 1 to avoid dividing by zero.
void TmxTileset::TileRect(int localId, int& x, int& y) const {
  const int cols = std::max(columns, 1);
  x = margin + (localId % cols) * (tileWidth + spacing);
  y = margin + (localId / cols) * (tileHeight + spacing);
}

const TmxTileset* TmxMap::TilesetOf(std::uint32_t cell) const {
  const std::uint32_t gid = GidOf(cell);
  if (gid == 0) return nullptr;
  // Tilesets are kept in ascending, non-overlapping gid ranges.
  auto after = std::upper_bound(tilesets.begin(), tilesets.end(), gid, [](std::uint32_t g, const TmxTileset& ts) {
    // This finds the first tileset that starts past gid, so the one before it is the candidate.
    // With first gids 1 and 101, gid 100 stops at the second and yields the first. Contains then
    // rejects gids in a gap or past the last tileset.
    return g < static_cast<std::uint32_t>(ts.firstGid);
  });
  if (after == tilesets.begin()) return nullptr;
  const TmxTileset& ts = *(after - 1);
  return ts.Contains(gid) ? &ts : nullptr;
}

namespace {

// Matches one path part per level. When a group of the right name lacks the rest of the path, the
// search goes on to later siblings of the same name, so duplicate group names still work. A layer
// whose own name has a slash cannot be found.
const TmxLayer* FindIn(const std::vector<TmxLayer>& layers, std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& l : layers) {
    if (l.name != head) continue;
    if (slash == std::string_view::npos) return &l;
    if (const TmxLayer* found = FindIn(l.layers, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

const TmxLayer* TmxMap::FindLayer(std::string_view path) const { return FindIn(layers, path); }

namespace {

// One file being read: its name for errors and the folder its relative paths start from.
struct Source {
  std::string name;
  fs::path dir;
  // Stays the same for a map and its external tilesets, while dir follows each file.
  fs::path root;

  [[noreturn]] void Fail(const std::string& reason) const { throw TmxError(name, reason); }

  // The fallback is returned without a range check. Callers use this to spot a missing attribute:
  // with fallback 0 and range 1 and up, a result of 0 can only mean it was absent.
  long Int(const pugi::xml_node& n, const char* attr, long fallback, long lo, long hi) const {
    const pugi::xml_attribute a = n.attribute(attr);
    if (!a) return fallback;
    const char* text = a.value();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would fail
    // a good number.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // end == text catches an empty value, *end a tail such as "16px".
    if (end == text || *end != '\0' || errno == ERANGE)
      Fail(std::string("<") + n.name() + "> " + attr + " \"" + text + "\" is not a whole number");
    if (v < lo || v > hi)
      Fail(std::string("<") + n.name() + "> " + attr + " " + std::to_string(v) + " is outside " +
           std::to_string(lo) + ".." + std::to_string(hi));
    return v;
  }

  float Float(const pugi::xml_node& n, const char* attr, float fallback) const {
    const pugi::xml_attribute a = n.attribute(attr);
    if (!a) return fallback;
    return ParseFloat(a.value(), std::string("<") + n.name() + "> " + attr);
  }

  float ParseFloat(const char* text, const std::string& what) const {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // strtod also accepts "inf" and "nan", which would spoil later arithmetic, hence the finite
    // test besides the limit.
    if (end == text || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e9)
      Fail(what + " \"" + text + "\" is not a usable number");
    return static_cast<float>(v);
  }

  // A path named in this file, which must stay inside the root.
  fs::path Resolve(const std::string& relative, const char* what) const {
    if (relative.empty()) Fail(std::string(what) + " has no source");
    fs::path p = fs::path(relative);
    if (p.is_relative()) p = dir / p;
    std::error_code error;
    // Resolves ".." and symbolic links before the comparison below, which would otherwise accept a
    // path that starts in the root and climbs out. The weak form also takes files that do not
    // exist; those fail later, when read.
    p = fs::weakly_canonical(p, error);
    if (error) Fail(std::string(what) + " \"" + relative + "\" cannot be resolved: " + error.message());
    const fs::path r = fs::weakly_canonical(root, error);
    if (error) Fail("the resource folder cannot be resolved: " + error.message());
    // Compares whole path parts, not characters: with root /res, /res/a.png passes and /res2/a.png
    // fails, though the text "/res" begins both.
    auto mismatch = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
    if (mismatch.first != r.end()) Fail(std::string(what) + " \"" + relative + "\" lies outside the resource folder");
    return p;
  }
};

// Maps and tilesets are small: anything past this is not one.
constexpr std::uint64_t kMapFileLimit = 64ull << 20;

// nameForErrors can differ from file: a tileset that cannot be read is reported under the map that
// names it.
std::string ReadMapFile(const fs::path& file, const std::string& nameForErrors, const char* what) {
  engine::WholeFile read = engine::ReadWholeFile(file, kMapFileLimit);
  if (!read) throw TmxError(nameForErrors, std::string("cannot read ") + what + ": " + read.error);
  return std::move(read.bytes);
}

// pugixml copies the buffer, so text may go away while the document is in use.
pugi::xml_document ParseXml(std::string_view text, const Source& src) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) src.Fail(std::string("not well-formed XML at byte ") + std::to_string(r.offset) + ": " + r.description());
  return doc;
}

// An owner without <properties> gives an empty list, as pugixml's null nodes have no children.
TmxProperties ReadProperties(const pugi::xml_node& owner) {
  TmxProperties out;
  for (const pugi::xml_node p : owner.child("properties").children("property")) {
    TmxProperty prop;
    prop.name = p.attribute("name").value();
    prop.type = p.attribute("type") ? p.attribute("type").value() : "string";
    // Multi-line texts are saved as the element's content.
    prop.value = p.attribute("value") ? p.attribute("value").value() : p.text().get();
    out.push_back(std::move(prop));
  }
  return out;
}

// Reads pairs such as "0,0 16,0 16,16". Runs of whitespace leave empty pairs, which are skipped.
std::vector<TmxPoint> ReadPoints(const char* text, const Source& src) {
  std::vector<TmxPoint> out;
  std::string_view s = text;
  while (!s.empty()) {
    const auto space = s.find_first_of(" \t\r\n");
    const std::string_view pair = s.substr(0, space);
    s = space == std::string_view::npos ? std::string_view{} : s.substr(space + 1);
    if (pair.empty()) continue;
    const auto comma = pair.find(',');
    if (comma == std::string_view::npos) src.Fail("point \"" + std::string(pair) + "\" is not x,y");
    if (out.size() >= 4096) src.Fail("a shape has more than 4096 points");
    // The pieces are copied into strings because strtod needs a terminating zero, which a view
    // into the text lacks. "1,2,3" fails here, since "2,3" is not one number.
    out.push_back({src.ParseFloat(std::string(pair.substr(0, comma)).c_str(), "point x"),
                   src.ParseFloat(std::string(pair.substr(comma + 1)).c_str(), "point y")});
  }
  return out;
}

// Takes digits alone, without sign or spaces, and the full 32 bits, since a cell carries more than
// its gid.
std::uint32_t ParseGid(std::string_view text, const Source& src) {
  std::uint64_t v = 0;
  if (text.empty()) src.Fail("an empty gid in the layer data");
  for (char c : text) {
    if (c < '0' || c > '9') src.Fail("\"" + std::string(text) + "\" is not a gid");
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    // Testing after each digit keeps v far below 64 bits, so a long run of digits cannot wrap
    // round to a valid gid.
    if (v > 0xFFFFFFFFull) src.Fail("gid " + std::string(text) + " does not fit 32 bits");
  }
  return static_cast<std::uint32_t>(v);
}

// Serves both map objects and the shapes inside a tileset's tiles. Later tests override earlier
// ones, so an outline child beats a gid in choosing the kind. Whether the gid belongs to a tileset
// is left to ReadLayers.
TmxObject ReadObject(const pugi::xml_node& n, const Source& src) {
  TmxObject o;
  o.id = static_cast<int>(src.Int(n, "id", 0, 0, 0x7FFFFFFF));
  o.name = n.attribute("name").value();
  o.type = n.attribute("type") ? n.attribute("type").value() : n.attribute("class").value();
  o.x = src.Float(n, "x", 0);
  o.y = src.Float(n, "y", 0);
  o.width = src.Float(n, "width", 0);
  o.height = src.Float(n, "height", 0);
  o.rotation = src.Float(n, "rotation", 0);
  o.visible = src.Int(n, "visible", 1, 0, 1) != 0;
  if (n.attribute("gid")) {
    o.gid = ParseGid(n.attribute("gid").value(), src);
    o.kind = TmxShapeKind::Tile;
  }
  if (n.child("ellipse")) o.kind = TmxShapeKind::Ellipse;
  if (n.child("point")) o.kind = TmxShapeKind::Point;
  if (const pugi::xml_node poly = n.child("polygon")) {
    o.kind = TmxShapeKind::Polygon;
    o.points = ReadPoints(poly.attribute("points").value(), src);
  } else if (const pugi::xml_node line = n.child("polyline")) {
    o.kind = TmxShapeKind::Polyline;
    o.points = ReadPoints(line.attribute("points").value(), src);
  }
  o.properties = ReadProperties(n);
  return o;
}

// Each character adds 6 bits to acc, and a byte is taken off the top once 8 are waiting. "AQ=="
// brings 12 bits: the first 8 give the byte 1 and the last 4 are dropped. Old bits shift out of
// the unsigned acc harmlessly.
std::vector<std::uint8_t> DecodeBase64(std::string_view text, const Source& src) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=') { padding = true; continue; }
    else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    else src.Fail("the layer data is not base64");
    if (padding) src.Fail("the layer data has base64 after its padding");
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

// Inflates zlib or gzip data into exactly `expected` bytes; more or fewer is an error,
// and nothing beyond `expected` is ever held.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& in, std::size_t expected, bool gzip,
                                  const Source& src) {
  // The spare byte tells a stream of the right length from one that is too long, which would
  // otherwise just fill the buffer.
  std::vector<std::uint8_t> out(expected + 1);
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header instead of its own.
  if (inflateInit2(&z, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) src.Fail("cannot start inflating the layer data");
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int r = inflate(&z, Z_FINISH);
  const std::size_t produced = out.size() - z.avail_out;
  // Must come before the checks: Fail throws, and zlib's state would leak.
  inflateEnd(&z);
  // A full buffer with data still to come is let through, so that the size check below reports it
  // as too long rather than broken. A stream cut short stops here.
  if (r != Z_STREAM_END && !(r == Z_BUF_ERROR && produced > expected))
    src.Fail(std::string("the layer's compressed data is broken (") + (gzip ? "gzip" : "zlib") + ")");
  if (produced != expected)
    src.Fail("the layer data holds " + std::to_string(produced) + " bytes where " + std::to_string(expected) +
             " were expected");
  out.resize(expected);
  return out;
}

// Fills layer.cells from one of three encodings, row by row as stored. The layer's name, width and
// height must be set already. Tile elements and CSV are stopped as soon as they exceed count, so
// bad data cannot grow the vector further.
void ReadTileData(const pugi::xml_node& data, TmxLayer& layer, const Source& src) {
  const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  const std::string where = "layer \"" + layer.name + "\"";
  if (data.child("chunk")) src.Fail(where + ": infinite maps are not supported");
  const std::string encoding = data.attribute("encoding").value();
  const std::string compression = data.attribute("compression").value();
  layer.cells.clear();
  if (encoding.empty()) {  // one <tile gid=".."/> per cell
    for (const pugi::xml_node t : data.children("tile")) {
      if (layer.cells.size() >= count) src.Fail(where + ": more cells than the layer holds");
      // A <tile> without gid still takes its place as an empty cell, or the cells after it would
      // shift.
      layer.cells.push_back(t.attribute("gid") ? ParseGid(t.attribute("gid").value(), src) : 0);
    }
  } else if (encoding == "csv") {
    if (!compression.empty()) src.Fail(where + ": compressed CSV data");
    layer.cells.reserve(count);
    std::string_view s = data.text().get();
    std::string token;
    // Does nothing on an empty token, so line breaks and the end of the text may follow a comma.
    auto flush = [&] {
      if (token.empty()) return;
      if (layer.cells.size() >= count) src.Fail(where + ": more cells than the layer holds");
      layer.cells.push_back(ParseGid(token, src));
      token.clear();
    };
    for (char c : s) {
      if (c == ',') {
        // "1,,2" is refused rather than read as two cells, which would move the rest of the row.
        if (token.empty()) src.Fail(where + ": an empty cell in the CSV data");
        flush();
      } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        flush();
      } else {
        // Bounds the token when the text has no separators; a 32-bit gid needs at most ten digits.
        if (token.size() > 16) src.Fail(where + ": a cell too long to be a gid");
        token.push_back(c);
      }
    }
    flush();
  } else if (encoding == "base64") {
    std::vector<std::uint8_t> bytes = DecodeBase64(data.text().get(), src);
    if (compression == "zlib" || compression == "gzip") {
      bytes = Inflate(bytes, count * 4, compression == "gzip", src);
    } else if (!compression.empty()) {
      src.Fail(where + ": unsupported compression \"" + compression + "\"");
    }
    // Inflate has checked this already for compressed data; for plain base64 it is what keeps the
    // loop below inside bytes.
    if (bytes.size() != count * 4)
      src.Fail(where + ": the data holds " + std::to_string(bytes.size()) + " bytes where " +
               std::to_string(count * 4) + " were expected");
    layer.cells.resize(count);
    // Cells are stored low byte first and put together by shifts, so the host's byte order does
    // not matter: 01 00 00 80 becomes 0x80000001.
    for (std::size_t i = 0; i < count; ++i)
      layer.cells[i] = static_cast<std::uint32_t>(bytes[4 * i]) | static_cast<std::uint32_t>(bytes[4 * i + 1]) << 8 |
                       static_cast<std::uint32_t>(bytes[4 * i + 2]) << 16 |
                       static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24;
  } else {
    src.Fail(where + ": unknown encoding \"" + encoding + "\"");
  }
  if (layer.cells.size() != count)
    src.Fail(where + ": " + std::to_string(layer.cells.size()) + " cells where " + std::to_string(count) +
             " were expected");
}

// Fills everything but firstGid and file, which Parse sets. src must be the file that holds this
// element, as the image path is relative to its folder.
void ReadTilesetBody(const pugi::xml_node& n, TmxTileset& ts, const Source& src) {
  ts.name = n.attribute("name").value();
  ts.tileWidth = static_cast<int>(src.Int(n, "tilewidth", 0, 1, kTmxMaxTileSide));
  ts.tileHeight = static_cast<int>(src.Int(n, "tileheight", 0, 1, kTmxMaxTileSide));
  if (ts.tileWidth == 0 || ts.tileHeight == 0) src.Fail("tileset \"" + ts.name + "\" has no tile size");
  ts.spacing = static_cast<int>(src.Int(n, "spacing", 0, 0, kTmxMaxTileSide));
  ts.margin = static_cast<int>(src.Int(n, "margin", 0, 0, kTmxMaxTileSide));
  ts.tileCount = static_cast<int>(src.Int(n, "tilecount", 0, 0, kTmxMaxTilesetTiles));
  ts.columns = static_cast<int>(src.Int(n, "columns", 0, 0, kTmxMaxTilesetTiles));
  ts.properties = ReadProperties(n);
  if (const pugi::xml_node img = n.child("image")) {
    ts.image = src.Resolve(img.attribute("source").value(), "tileset image");
    ts.imageWidth = static_cast<int>(src.Int(img, "width", 0, 0, 1 << 16));
    ts.imageHeight = static_cast<int>(src.Int(img, "height", 0, 0, 1 << 16));
    // n tiles take n * (width + spacing) - spacing pixels between the margins, so one spacing is
    // added back before dividing. A picture 144 wide with margin 1, spacing 2 and 16 pixel tiles
    // gives (144 - 2 + 2) / 18 = 8 columns.
    if (ts.columns == 0 && ts.imageWidth > 0)
      ts.columns = std::max(1, (ts.imageWidth - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
  }
  for (const pugi::xml_node t : n.children("tile")) {
    TmxTileset::Tile tile;
    tile.id = static_cast<int>(src.Int(t, "id", -1, 0, kTmxMaxTilesetTiles - 1));
    if (tile.id < 0) src.Fail("tileset \"" + ts.name + "\": a <tile> without id");
    if (tile.id >= ts.tileCount) ts.tileCount = tile.id + 1;  // image collections count this way
    tile.type = t.attribute("type") ? t.attribute("type").value() : t.attribute("class").value();
    tile.properties = ReadProperties(t);
    for (const pugi::xml_node o : t.child("objectgroup").children("object")) tile.shapes.push_back(ReadObject(o, src));
    ts.tiles.push_back(std::move(tile));
  }
}

// Appends parent's layers to out in file order and calls itself for groups. map must have its size
// and tilesets by now. cellsSoFar is shared by the whole recursion, so many layers spread over
// groups still count against one limit.
void ReadLayers(const pugi::xml_node& parent, std::vector<TmxLayer>& out, const TmxMap& map, const Source& src,
                int depth, std::int64_t& cellsSoFar) {
  if (depth > 32) src.Fail("group layers nested more than 32 deep");
  for (const pugi::xml_node n : parent.children()) {
    const std::string tag = n.name();
    TmxLayer layer;
    if (tag == "layer") layer.kind = TmxLayerKind::Tile;
    else if (tag == "objectgroup") layer.kind = TmxLayerKind::Object;
    else if (tag == "group") layer.kind = TmxLayerKind::Group;
    else if (tag == "imagelayer") layer.kind = TmxLayerKind::Image;
    else continue;
    layer.id = static_cast<int>(src.Int(n, "id", 0, 0, 0x7FFFFFFF));
    layer.name = n.attribute("name").value();
    layer.visible = src.Int(n, "visible", 1, 0, 1) != 0;
    layer.opacity = src.Float(n, "opacity", 1);
    layer.offsetX = src.Float(n, "offsetx", 0);
    layer.offsetY = src.Float(n, "offsety", 0);
    layer.properties = ReadProperties(n);
    if (layer.kind == TmxLayerKind::Tile) {
      layer.width = static_cast<int>(src.Int(n, "width", map.width, 1, kTmxMaxMapSide));
      layer.height = static_cast<int>(src.Int(n, "height", map.height, 1, kTmxMaxMapSide));
      // Both limits are tested before the data is decoded, so an oversized layer fails before its
      // cells take memory. The product is 64-bit to avoid overflowing int.
      cellsSoFar += static_cast<std::int64_t>(layer.width) * layer.height;
      if (cellsSoFar > 4 * kTmxMaxCells) src.Fail("the tile layers hold too many cells in all");
      if (static_cast<std::int64_t>(layer.width) * layer.height > kTmxMaxCells)
        src.Fail("layer \"" + layer.name + "\" is too large");
      const pugi::xml_node data = n.child("data");
      if (!data) src.Fail("layer \"" + layer.name + "\" has no data");
      ReadTileData(data, layer, src);
      // After this, TilesetOf gives a tileset for each non-empty cell of a layer that was read.
      for (std::uint32_t cell : layer.cells)
        if (GidOf(cell) != 0 && !map.TilesetOf(cell))
          src.Fail("layer \"" + layer.name + "\": gid " + std::to_string(GidOf(cell)) + " is in no tileset");
    } else if (layer.kind == TmxLayerKind::Object) {
      for (const pugi::xml_node o : n.children("object")) {
        layer.objects.push_back(ReadObject(o, src));
        const std::uint32_t gid = layer.objects.back().gid;
        if (GidOf(gid) != 0 && !map.TilesetOf(gid))
          src.Fail("object \"" + layer.objects.back().name + "\": gid " + std::to_string(GidOf(gid)) +
                   " is in no tileset");
      }
    } else if (layer.kind == TmxLayerKind::Group) {
      ReadLayers(n, layer.layers, map, src, depth + 1, cellsSoFar);
    }
    // Image layers get this far with their name, offset and properties, but their picture is not
    // read.
    out.push_back(std::move(layer));
  }
}

}  // namespace

TmxMap TmxReader::ReadFile(const fs::path& file, const fs::path& root) {
  const std::string text = ReadMapFile(file, file.generic_string(), "the map");
  return Parse(text, file, root);
}

// file need not exist: it names the map in errors and gives the folder for relative paths. An
// empty root confines those paths to that folder.
TmxMap TmxReader::Parse(std::string_view xml, const fs::path& file, const fs::path& root) {
  Source src;
  src.name = file.generic_string();
  src.dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  src.root = root.empty() ? src.dir : root;
  const pugi::xml_document doc = ParseXml(xml, src);
  const pugi::xml_node m = doc.child("map");
  if (!m) src.Fail("no <map> element");
  const std::string orientation = m.attribute("orientation").value();
  // A map without an orientation is taken as orthogonal.
  if (!orientation.empty() && orientation != "orthogonal")
    src.Fail("orientation \"" + orientation + "\" is not supported (only orthogonal)");
  if (src.Int(m, "infinite", 0, 0, 1) != 0) src.Fail("infinite maps are not supported");

  TmxMap map;
  map.file = src.name;
  map.width = static_cast<int>(src.Int(m, "width", 0, 1, kTmxMaxMapSide));
  map.height = static_cast<int>(src.Int(m, "height", 0, 1, kTmxMaxMapSide));
  map.tileWidth = static_cast<int>(src.Int(m, "tilewidth", 0, 1, kTmxMaxTileSide));
  map.tileHeight = static_cast<int>(src.Int(m, "tileheight", 0, 1, kTmxMaxTileSide));
  // Zero here means a missing attribute, as a written 0 has already failed the range check.
  if (map.width == 0 || map.height == 0 || map.tileWidth == 0 || map.tileHeight == 0)
    src.Fail("the map needs width, height, tilewidth and tileheight");
  if (static_cast<std::int64_t>(map.width) * map.height > kTmxMaxCells) src.Fail("the map is too large");
  map.properties = ReadProperties(m);

  for (const pugi::xml_node t : m.children("tileset")) {
    if (map.tilesets.size() >= 256) src.Fail("more than 256 tilesets");
    TmxTileset ts;
    ts.firstGid = static_cast<int>(src.Int(t, "firstgid", 0, 1, 0x0FFFFFFF));
    if (ts.firstGid == 0) src.Fail("a tileset without firstgid");
    // An external tileset keeps its firstgid in the map, so that is read from t and the rest from
    // the other file. Errors inside that file carry its own name.
    if (t.attribute("source")) {
      Source tsx;
      const fs::path path = src.Resolve(t.attribute("source").value(), "tileset");
      tsx.name = path.generic_string();
      tsx.dir = path.parent_path();
      tsx.root = src.root;
      const std::string text = ReadMapFile(path, src.name, "tileset");
      const pugi::xml_document tdoc = ParseXml(text, tsx);
      const pugi::xml_node body = tdoc.child("tileset");
      if (!body) tsx.Fail("no <tileset> element");
      ts.file = tsx.name;
      ReadTilesetBody(body, ts, tsx);
    } else {
      ts.file = src.name;
      ReadTilesetBody(t, ts, src);
    }
    // Keeps the order that TilesetOf's binary search relies on. After a tileset with first gid 1
    // and 100 tiles, the next must start at 101 or later; gaps are allowed, while a lower start
    // fails here too.
    if (!map.tilesets.empty() && ts.firstGid < map.tilesets.back().firstGid + map.tilesets.back().tileCount)
      src.Fail("tileset \"" + ts.name + "\" overlaps the gids of the one before it");
    map.tilesets.push_back(std::move(ts));
  }
  std::int64_t cells = 0;
  ReadLayers(m, map.layers, map, src, 0, cells);
  return map;
}

}  // namespace engine
