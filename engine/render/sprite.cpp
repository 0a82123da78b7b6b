/*
 * Makes sprites from a texture or a resource path and reads the sprite fields of templates. Load
 * decodes the picture, lays the metadata's values over the defaults and hands the result to
 * Create, so files and direct callers meet the same checks; what Create throws, Load turns into an
 * error line and null. Loaded sprites are shared through a cache that is emptied when the resource
 * index version changes.
 */
#include "engine/render/sprite.h"

#include <map>
#include <mutex>

#include "engine/base/host_state.h"
#include "engine/log/log_store.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

void LogError(const std::string& text) { LogStore::Instance().Add(LogSeverity::Error, text); }

// Weak pointers let a sprite die with its last holder. An expired entry stays in the map until its
// key is loaded again or the cache is cleared.
struct Cache {
  std::uint64_t indexVersion = 0;
  std::map<std::string, std::weak_ptr<Sprite>> sprites;
};

Cache& SpriteCache() {
  return HostState::Get().Of<Cache>();
}

// Reads the numbers of a JSON list into out; false when it is not a list of `count`
// numbers.
bool ReadNumbers(const nlohmann::json& v, float* out, std::size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const RectF* rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  if (!texture) throw std::invalid_argument("sprite: no texture");
  // The negated comparison also refuses NaN, which a plain "<= 0" test would let through.
  if (!(pixelsPerUnit > 0)) throw std::invalid_argument("sprite: pixels per unit must be positive");
  RectF r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  if (rect) {
    // Touching the far edge is allowed: on a texture 4 pixels wide, x = 2 with width 2 passes and
    // width 3 throws.
    if (rect->x < 0 || rect->y < 0 || rect->width <= 0 || rect->height <= 0 ||
        rect->x + rect->width > texture->Width() || rect->y + rect->height > texture->Height())
      throw std::invalid_argument("sprite: rect outside the texture");
    r = *rect;
  }
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = r;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit;
  s->border_ = border;
  s->SetName("");
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
  Cache& cache = SpriteCache();
  if (cache.indexVersion != Resources::IndexVersion()) {
    cache.sprites.clear();
    cache.indexVersion = Resources::IndexVersion();
  }
  // The normalized path is the key, so two spellings of one path share a sprite. The sprite's
  // resourcePath keeps the spelling of the call that loaded it.
  const std::string key = Resources::NormalizePath(resourcePath);
  if (auto it = cache.sprites.find(key); it != cache.sprites.end())
    if (auto s = it->second.lock()) return s;

  auto res = Resources::Load(resourcePath, ResourceKind::Sprite);
  if (!res) return nullptr;
  auto texture = Texture::LoadFromMemory(std::vector<std::uint8_t>(res->bytes.begin(), res->bytes.end()),
                                         res->file.string());
  if (!texture) return nullptr;

  RectF rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  float ppu = kDefaultPixelsPerUnit;
  if (!res->metaBytes.empty()) {
    const std::string metaName = res->meta.string();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json meta = nlohmann::json::parse(res->metaBytes, nullptr, false);
    if (meta.is_discarded() || !meta.is_object()) {
      LogError("sprite: " + metaName + " is not a JSON object");
      return nullptr;
    }
    for (auto it = meta.begin(); it != meta.end(); ++it) {
      float f[4] = {0, 0, 0, 0};
      bool ok = true;
      if (it.key() == "rect") {
        // A failed read may leave f partly filled; the !ok check below returns before the rect is
        // used.
        ok = ReadNumbers(it.value(), f, 4);
        rect = {f[0], f[1], f[2], f[3]};
      } else if (it.key() == "pivot") {
        ok = ReadNumbers(it.value(), f, 2);
        pivot = {f[0], f[1]};
      } else if (it.key() == "border") {
        ok = ReadNumbers(it.value(), f, 4);
        border = {f[0], f[1], f[2], f[3]};
      } else if (it.key() == "pixelsPerUnit") {
        ok = it.value().is_number();
        if (ok) ppu = it.value().get<float>();
      } else {
        LogError("sprite: " + metaName + ": unknown key \"" + it.key() + "\"");
        return nullptr;
      }
      if (!ok) {
        LogError("sprite: " + metaName + ": bad value of \"" + it.key() + "\"");
        return nullptr;
      }
    }
  }
  std::shared_ptr<Sprite> sprite;
  try {
    sprite = Create(texture, &rect, pivot, ppu, border);
  } catch (const std::invalid_argument& e) {
    LogError(std::string(e.what()) + " (" + res->file.string() + ")");
    return nullptr;
  }
  sprite->resourcePath_ = std::string(resourcePath);
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
  // the name.
  sprite->SetName(std::string(resourcePath.substr(resourcePath.find_last_of('/') + 1)));
  cache.sprites[key] = sprite;
  return sprite;
}

void FieldCodec<std::shared_ptr<Sprite>>::Read(const nlohmann::json& v, std::shared_ptr<Sprite>& out,
                                               FieldContext& ctx) {
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  if (!v.is_string()) throw FieldValueError("expected a sprite path, got " + detail::JsonKindName(v));
  const std::string path = v.get<std::string>();
  if (path.empty()) {
    out = nullptr;
    return;
  }
  if (!Resources::Exists(path, ResourceKind::Sprite)) throw FieldValueError("no sprite resource \"" + path + "\"");
  // Validation ends at the existence check: the picture is not decoded and out is left as it was.
  if (ctx.validating()) return;
  out = Sprite::Load(path);
  if (!out) throw FieldValueError("sprite \"" + path + "\" cannot be loaded");
}

}  // namespace engine
