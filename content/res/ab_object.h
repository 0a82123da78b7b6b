#pragma once
// What a load hands back: one engine object of the engine type a kind asks for. The
// typed views of an asset handle read it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/res/res_type.h"
#include "engine/resources/loaded_objects.h"
#include "engine/resources/resources.h"

namespace engine {
class Template;
class Sprite;
class Texture;
}

// The engine type asked for each loadable kind.
enum class EngineType { Object, Template, AudioClip, TextAsset, Texture2D, Sprite, Font, ScriptableObject, Shader, Material };

// eObject, eAtlas and eScene ask for any object. Not defined for eInvalid and eMax.
EngineType EngineTypeFor(enResType kind);
const char* EngineTypeName(EngineType type);

class AbObject {
 public:
  std::string name;
  EngineType type = EngineType::Object;  // what the object is (never Object itself)
  std::shared_ptr<const engine::Template> prefab;
  std::shared_ptr<engine::Sprite> sprite;
  std::shared_ptr<engine::Texture> texture;
  std::shared_ptr<const std::string> bytes;  // text, sound and data objects
  // The engine's entry of a text, sound or data object (templates and pictures have their
  // own).
  std::optional<engine::LoadedObjectRecord> record;

  // Whether the object answers a request for that engine type.
  bool Is(EngineType wanted) const;
};

// Decodes a file of a bundle by its name's extension as the engine type asked for.
// Null, with `error` set, when the bytes are not that kind of object or do not decode.
std::shared_ptr<const AbObject> DecodeBundleAsset(std::string_view assetName, EngineType wanted,
                                                  std::shared_ptr<const std::string> bytes, std::string& error);

// The resource kind a built-in load of path takes for the engine type asked for: for any
// object, the first kind the store holds at that path. Empty when none fits.
std::optional<engine::ResourceKind> BuiltinKindFor(std::string_view path, EngineType wanted);

// The built-in resource at path as the engine type asked for (logs a missing one).
std::shared_ptr<const AbObject> LoadBuiltinObject(std::string_view path, EngineType wanted, std::string& error);
