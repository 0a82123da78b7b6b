// An atlas's sprite table from outside (the "spriteSheet" list of an atlas template):
// reading it gives rows or a clear error, never a fault, and the sprites built from the
// rows lie inside the sheet.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "content/atlas/ab_atlas.h"
#include "engine/log/log_store.h"
#include "engine/render/texture.h"
#include "engine/template/field_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::shared_ptr<engine::Sprite> sheet = [] {
    engine::LogStore::Instance().SetEchoToStderr(false);
    return engine::Sprite::Create(engine::Texture::FromPixels(16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 255)),
                                  nullptr, {0.5f, 0.5f}, 100, {});
  }();
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) return 0;
  AbAtlas atlas;
  atlas.texture = sheet;
  engine::DetachedFieldContext ctx;
  try {
    engine::FieldCodec<std::vector<AtlasSpriteDef>>::Read(doc, atlas.sheetDefs, ctx);
  } catch (const engine::FieldValueError& e) {
    if (std::string(e.what()).empty()) std::abort();
    return 0;
  }
  atlas.BuildSheet();
  if (atlas.spriteSheet.size() != atlas.sheetDefs.size()) std::abort();
  for (const auto& def : atlas.sheetDefs) {
    if (!def.present) continue;
    auto sprite = atlas.GetSprite(def.name);
    if (!sprite) continue;
    const engine::RectF& r = sprite->rect();
    if (r.x < 0 || r.y < 0 || r.x + r.width > 16.001f || r.y + r.height > 8.001f) std::abort();
    UVDetail::Create(sprite);
  }
  return 0;
}
