/*
 * Turns an atlas template's sprite rows into sprites that share one texture and hands them out by
 * name. The codec parses and checks a row into an AtlasSpriteDef, FromTemplate fills an AbAtlas
 * from such rows and runs BuildSheet, and the first GetSprite indexes the result by name. The name
 * index is filled lazily, so BuildSheet has to run before the first look-up. A broken table costs
 * the whole atlas, while a row that merely does not fit the sheet costs one sprite.
 */
#include "content/atlas/ab_atlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/atlas/c_ui_grey.h"
#include "core/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template/component_registry.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"

namespace engine {

namespace {
float Number(const nlohmann::json& v, const char* what) {
  if (!v.is_number()) throw FieldValueError(std::string(what) + ": expected a number, got " + detail::JsonKindName(v));
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw FieldValueError(std::string(what) + ": not a finite number");
  return static_cast<float>(d);
}
// The caller must have checked that key exists, because operator[] on a const JSON object does not
// handle a missing key. The length must match count exactly, which lets callers index the result
// directly.
std::vector<float> Numbers(const nlohmann::json& row, const char* key, std::size_t count) {
  const nlohmann::json& v = row[key];
  if (!v.is_array() || v.size() != count)
    throw FieldValueError(std::string(key) + ": expected " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const auto& n : v) out.push_back(Number(n, key));
  return out;
}
}  // namespace

// Resets out first, so a null row ends as a default row with present false, and optional keys left
// out keep the struct's defaults. On a throw out may be partly filled.
void FieldCodec<AtlasSpriteDef>::Read(const nlohmann::json& v, AtlasSpriteDef& out, FieldContext&) {
  out = AtlasSpriteDef{};
  if (v.is_null()) return;
  if (!v.is_object()) throw FieldValueError("expected a sprite row, got " + detail::JsonKindName(v));
  // Unknown keys are refused, so a misspelt optional key such as "pivots" is an error and not a
  // silent default.
  for (const auto& [key, value] : v.items())
    if (key != "name" && key != "rect" && key != "pivot" && key != "border" && key != "pixelsPerUnit")
      throw FieldValueError("unknown key \"" + key + "\" in a sprite row");
  // The name is checked before the rect because the next error message quotes it.
  if (!v.contains("name") || !v["name"].is_string()) throw FieldValueError("a sprite row needs a text \"name\"");
  if (!v.contains("rect")) throw FieldValueError("sprite \"" + v["name"].get<std::string>() + "\" has no \"rect\"");
  out.present = true;
  out.name = v["name"].get<std::string>();
  const auto r = Numbers(v, "rect", 4);
  out.rect = {r[0], r[1], r[2], r[3]};
  if (v.contains("pivot")) {
    const auto p = Numbers(v, "pivot", 2);
    out.pivot = {p[0], p[1]};
  }
  if (v.contains("border")) {
    const auto b = Numbers(v, "border", 4);
    out.border = {b[0], b[1], b[2], b[3]};
  }
  if (v.contains("pixelsPerUnit")) out.pixelsPerUnit = Number(v["pixelsPerUnit"], "pixelsPerUnit");
}

}  // namespace engine

namespace {

// The weak pointer lets the template be freed while its atlas is cached; the atlas itself is owned
// here until a later FromTemplate call drops the expired entry.
struct AtlasOfTemplate {
  std::weak_ptr<const engine::Template> tpl;
  std::shared_ptr<AbAtlas> atlas;
};

std::map<const engine::Template*, AtlasOfTemplate>& AtlasCache() {
  static std::map<const engine::Template*, AtlasOfTemplate> cache;
  return cache;
}

}  // namespace

// Uses the first root only, and its first AbAtlas entry. Only a successful result is cached, so a
// template that gives null is examined again on the next call.
std::shared_ptr<AbAtlas> AbAtlas::FromTemplate(const std::shared_ptr<const engine::Template>& tpl) {
  if (!tpl || tpl->roots().empty()) return nullptr;
  auto& cache = AtlasCache();
  // Forget atlases whose templates are gone, so a new template at a freed address is read.
  for (auto it = cache.begin(); it != cache.end();) it = it->second.tpl.expired() ? cache.erase(it) : std::next(it);
  if (auto it = cache.find(tpl.get()); it != cache.end()) return it->second.atlas;

  const engine::Template::Node& root = tpl->roots().front();
  for (const auto& entry : root.components) {
    if (!entry.type || entry.type->type != typeid(AbAtlas)) continue;
    auto atlas = std::make_shared<AbAtlas>();
    atlas->SetAtlasName(root.name);
    engine::DetachedFieldContext ctx;  // an atlas template has no node references
    try {
      // A field missing from the entry keeps the component's default; without a "texture",
      // BuildSheet then makes every row a hole.
      for (const auto& field : entry.type->fields)
        if (entry.fields.contains(field.name)) field.read(*atlas, entry.fields[field.name], ctx);
    } catch (const std::exception& e) {
      LOG::Error("atlas " + tpl->file() + ": " + e.what(), false);
      return nullptr;
    }
    atlas->BuildSheet();
    cache[tpl.get()] = {tpl, atlas};
    return atlas;
  }
  return nullptr;
}

// Pushes one element per row, null for a hole, so spriteSheet[i] always belongs to sheetDefs[i].
void AbAtlas::BuildSheet() {
  spriteSheet.clear();
  for (const AtlasSpriteDef& def : sheetDefs) {
    std::shared_ptr<engine::Sprite> sprite;
    if (def.present && texture && texture->texture()) {
      // Only invalid_argument becomes a hole; Create throws before sprite is assigned, so the
      // pointer is still null when it is pushed.
      try {
        sprite = engine::Sprite::Create(texture->texture(), &def.rect, def.pivot, def.pixelsPerUnit, def.border);
        sprite->SetName(def.name);
      } catch (const std::invalid_argument& e) {
        LOG::Error("atlas " + name_ + ": sprite \"" + def.name + "\": " + e.what(), false);
      }
    }
    spriteSheet.push_back(std::move(sprite));
  }
}

// The first call builds the index and logs each hole once; later calls only search. A miss returns
// null without a log, which operator[] adds.
std::shared_ptr<engine::Sprite> AbAtlas::GetSprite(const std::string& sheetName) {
  if (!dictBuilt_) {
    dictBuilt_ = true;
    for (const auto& sprite : spriteSheet) {
      if (!sprite) {
        LOG::Error("图集里有sprite丢失，请更新：" + name_, false);
        continue;
      }
      mSheetDict.try_emplace(sprite->name(), sprite);  // the first of a name wins
    }
  }
  auto it = mSheetDict.find(sheetName);
  return it == mSheetDict.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> AbAtlas::operator[](const std::string& sheetName) {
  auto sprite = GetSprite(sheetName);
  if (!sprite) LOG::Error("找不到图片:" + sheetName + ",图集:" + name_, false);
  return sprite;
}

// A miss is logged and passes a null sprite to the image. The material flag has no effect.
void AbAtlas::SetSprite(engine::Image* image, const std::string& spriteName, bool /*applyMaterial*/, bool NativeSize) {
  if (!image) return;
  image->SetSprite((*this)[spriteName]);
  if (NativeSize) image->SetNativeSize();
}

void AbAtlas::SetSprite(engine::SpriteRenderer* renderer, const std::string& sptName, bool /*applyMaterial*/) {
  if (renderer) renderer->SetSprite((*this)[sptName]);
}

UVDetail AbAtlas::GetUV(const std::string& name) { return UVDetail::Create((*this)[name]); }

// Sizes and pivot are in thousandths of a pixel, truncated: a width of 0.75 gives 750, and a pivot
// at 999.9 gives 999.
UVDetail UVDetail::Create(const std::shared_ptr<engine::Sprite>& sprite) {
  UVDetail d;
  if (!sprite) return d;
  d.Name = sprite->name();
  const engine::RectF& r = sprite->rect();
  d.width = static_cast<int>(r.width * 1000);
  d.height = static_cast<int>(r.height * 1000);
  d.x = static_cast<int>(sprite->pivot().x * r.width * 1000);
  d.y = static_cast<int>(sprite->pivot().y * r.height * 1000);
  // Texture coordinates run from the bottom-left; the rect is counted from the top-left.
  const float W = static_cast<float>(sprite->texture()->Width()), H = static_cast<float>(sprite->texture()->Height());
  // For a rect of x 2, y 0, width 0.75, height 2 on an 8 x 4 sheet, u runs from 0.25 to 0.34375
  // and v from 0.5 to 1.
  const engine::Vector2 uvs[4] = {{r.x / W, 1 - r.y / H},
                                  {(r.x + r.width) / W, 1 - r.y / H},
                                  {r.x / W, 1 - (r.y + r.height) / H},
                                  {(r.x + r.width) / W, 1 - (r.y + r.height) / H}};
  float minU = uvs[0].x, maxU = uvs[0].x, minV = uvs[0].y, maxV = uvs[0].y;
  for (const auto& uv : uvs) {
    minU = std::min(minU, uv.x);
    maxU = std::max(maxU, uv.x);
    minV = std::min(minV, uv.y);
    maxV = std::max(maxV, uv.y);
  }
  d.uvBL = {minU, minV};
  d.uvBR = {maxU, minV};
  d.uvTL = {minU, maxV};
  d.uvTR = {maxU, maxV};
  return d;
}

namespace content {
void RegisterAtlasTypes() {
  engine::RegisterComponentType<AbAtlas>("AbAtlas", engine::Field("texture", &AbAtlas::texture),
                                         engine::Field("spriteSheet", &AbAtlas::sheetDefs));
  engine::RegisterComponentType<CUIGrey>("CUIGrey");
}
}  // namespace content
