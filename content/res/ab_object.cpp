/*
 * Turns bundle bytes or built-in resources into typed AbObjects. DecodeBundleAsset picks a decoder
 * by file extension and passes its result through Checked, which records byte payloads and tests
 * the type. LoadBuiltinObject lets BuiltinKindFor probe for a resource kind and derives the
 * object's type from that kind and the wanted type. Both report failure as a null result with the
 * reason in `error`.
 */
#include "content/res/ab_object.h"

#include <exception>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/template/template.h"

EngineType EngineTypeFor(enResType kind) {
  switch (kind) {
    case enResType::ePrefab: return EngineType::Template;
    case enResType::eAudio: return EngineType::AudioClip;
    case enResType::eText: return EngineType::TextAsset;
    case enResType::eTexture2D: return EngineType::Texture2D;
    case enResType::eSprite: return EngineType::Sprite;
    case enResType::eFont: return EngineType::Font;
    case enResType::eScriptableObject: return EngineType::ScriptableObject;
    case enResType::eShader: return EngineType::Shader;
    case enResType::eMaterial: return EngineType::Material;
    // Kinds not listed become Object, which AbObject::Is accepts for whatever was loaded, so they
    // get no type check.
    default: return EngineType::Object;
  }
}

const char* EngineTypeName(EngineType type) {
  switch (type) {
    case EngineType::Object: return "Object";
    case EngineType::Template: return "Template";
    case EngineType::AudioClip: return "AudioClip";
    case EngineType::TextAsset: return "TextAsset";
    case EngineType::Texture2D: return "Texture2D";
    case EngineType::Sprite: return "Sprite";
    case EngineType::Font: return "Font";
    case EngineType::ScriptableObject: return "ScriptableObject";
    case EngineType::Shader: return "Shader";
    case EngineType::Material: return "Material";
  }
  return "";
}

// The relations run one way. A ScriptableObject passes as TextAsset but not the reverse, and a
// picture created as Texture2D is refused as Sprite even though its sprite is filled in.
bool AbObject::Is(EngineType wanted) const {
  if (wanted == EngineType::Object) return true;
  // A sprite's picture answers for a texture too; data objects are read as text as well.
  if (wanted == EngineType::Texture2D) return texture != nullptr;
  if (wanted == EngineType::TextAsset) return type == EngineType::TextAsset || type == EngineType::ScriptableObject;
  return type == wanted;
}

namespace {

std::string Extension(std::string_view name) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  // A dot before the last slash belongs to a folder: "ui/v1.2/readme" has its dot at 5 and its
  // slash at 7, so there is no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  std::string ext(name.substr(dot + 1));
  // Lowers ASCII letters only, so "Icon.PNG" gives "png" and the comparisons in DecodeBundleAsset
  // can stay lower case.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext;
}

std::shared_ptr<AbObject> Make(std::string_view name, EngineType type) {
  auto obj = std::make_shared<AbObject>();
  obj->name = std::string(name);
  obj->type = type;
  return obj;
}

// Templates and pictures carry no bytes and get no record here. Needs type and name set
// beforehand, since both go into the record; types other than audio and data count as text.
void RecordBytes(AbObject& obj) {
  if (!obj.bytes) return;
  const engine::LoadedKind kind = obj.type == EngineType::AudioClip          ? engine::LoadedKind::Audio
                                  : obj.type == EngineType::ScriptableObject ? engine::LoadedKind::Data
                                                                             : engine::LoadedKind::Text;
  obj.record.emplace(kind, obj.name, obj.bytes->size());
}

// A null object passes through with `error` untouched. On a type mismatch the object is dropped
// when this returns, and the caller sees only the message.
std::shared_ptr<const AbObject> Checked(std::shared_ptr<AbObject> obj, EngineType wanted, std::string& error) {
  if (obj) RecordBytes(*obj);
  if (obj && !obj->Is(wanted)) {
    error = "对象类型不符:" + obj->name + " is " + EngineTypeName(obj->type) + ", not " + EngineTypeName(wanted);
    return nullptr;
  }
  return obj;
}

}  // namespace

// `bytes` must not be null, as the template and picture branches dereference it directly. An
// extension without a branch of its own is kept as text instead of being refused.
std::shared_ptr<const AbObject> DecodeBundleAsset(std::string_view assetName, EngineType wanted,
                                                  std::shared_ptr<const std::string> bytes, std::string& error) {
  const std::string ext = Extension(assetName);
  std::shared_ptr<AbObject> obj;
  try {
    if (ext == "prefab" || ext == "json") {
      obj = Make(assetName, EngineType::Template);
      obj->prefab = engine::Template::Parse(*bytes, std::string(assetName), std::string(assetName));
    } else if (ext == "png") {
      std::vector<std::uint8_t> data(bytes->begin(), bytes->end());
      auto texture = engine::Texture::LoadFromMemory(data, std::string(assetName));
      if (!texture) {
        error = "图片无法解码:" + std::string(assetName);
        return nullptr;
      }
      // Both texture and sprite are filled in whichever type is chosen. Texture2D is used only on
      // request; a request for AudioClip, say, gets a Sprite here, which Checked then rejects.
      obj = Make(assetName, wanted == EngineType::Texture2D ? EngineType::Texture2D : EngineType::Sprite);
      obj->texture = texture;
      obj->sprite = engine::Sprite::Create(texture);
      // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so "gem.png" stays whole
      // while "ui/icons/gem.png" becomes "gem.png".
      obj->sprite->SetName(std::string(assetName.substr(assetName.find_last_of('/') + 1)));
    } else if (ext == "wav" || ext == "ogg") {
      obj = Make(assetName, EngineType::AudioClip);
      // Hands over the shared pointer without copying the data; `bytes` is null from here on.
      obj->bytes = std::move(bytes);
    } else if (ext == "asset") {
      obj = Make(assetName, EngineType::ScriptableObject);
      obj->bytes = std::move(bytes);
    } else {
      obj = Make(assetName, EngineType::TextAsset);
      obj->bytes = std::move(bytes);
    }
  } catch (const std::exception& e) {
    // Decoder exceptions end here as text, so callers need only test for null.
    error = e.what();
    return nullptr;
  }
  return Checked(std::move(obj), wanted, error);
}

// Returns nothing for types without a built-in form, such as Font or Shader. Otherwise the first
// kind that exists at the path wins: with Object wanted, a path that is both a template and a
// sprite yields Template.
std::optional<engine::ResourceKind> BuiltinKindFor(std::string_view path, EngineType wanted) {
  using engine::ResourceKind;
  std::vector<ResourceKind> kinds;
  switch (wanted) {
    case EngineType::Object:
      kinds = {ResourceKind::Template, ResourceKind::Sprite, ResourceKind::Audio,
               ResourceKind::Text,     ResourceKind::Binary, ResourceKind::TileMap};
      break;
    case EngineType::Template: kinds = {ResourceKind::Template}; break;
    case EngineType::AudioClip: kinds = {ResourceKind::Audio}; break;
    case EngineType::TextAsset:
    // Text is tried before binary, so a path available as both loads as text.
    case EngineType::ScriptableObject: kinds = {ResourceKind::Text, ResourceKind::Binary}; break;
    case EngineType::Texture2D:
    case EngineType::Sprite: kinds = {ResourceKind::Sprite}; break;
    default: return std::nullopt;
  }
  for (ResourceKind k : kinds)
    if (engine::Resources::Exists(path, k)) return k;
  return kinds.front();  // the load then reports the missing file
}

std::shared_ptr<const AbObject> LoadBuiltinObject(std::string_view path, EngineType wanted, std::string& error) {
  using engine::ResourceKind;
  using engine::Resources;
  const std::optional<ResourceKind> found = BuiltinKindFor(path, wanted);
  if (!found) {
    error = std::string("内置资源没有此类型:") + EngineTypeName(wanted);
    return nullptr;
  }
  const ResourceKind kind = *found;
  try {
    switch (kind) {
      case ResourceKind::Template: {
        auto t = engine::Template::Load(path);
        // A null load leaves the switch and reaches the not-found message at the end of the
        // function; the other cases do the same.
        if (!t) break;
        auto obj = Make(path, EngineType::Template);
        obj->prefab = std::move(t);
        return obj;
      }
      case ResourceKind::Sprite: {
        auto s = engine::Sprite::Load(path);
        if (!s) break;
        // Same rule as for a decoded png: Texture2D only on request, otherwise Sprite.
        auto obj = Make(path, wanted == EngineType::Texture2D ? EngineType::Texture2D : EngineType::Sprite);
        obj->texture = s->texture();
        obj->sprite = std::move(s);
        return obj;
      }
      // Takes audio, text, binary and tile map kinds. Those other than audio become TextAsset
      // unless ScriptableObject was wanted, so a tile map found through an Object request is
      // delivered as text.
      default: {
        auto r = Resources::Load(path, kind);
        if (!r) break;
        auto obj = Make(path, kind == ResourceKind::Audio ? EngineType::AudioClip
                              : wanted == EngineType::ScriptableObject ? EngineType::ScriptableObject
                                                                       : EngineType::TextAsset);
        // Copies the content into a string owned by the object, so it does not rely on `r` after
        // the return.
        obj->bytes = std::make_shared<const std::string>(r->bytes);
        // Called directly because this path does not go through Checked.
        RecordBytes(*obj);
        return obj;
      }
    }
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  error = "内置资源不存在:" + std::string(path);
  return nullptr;
}
