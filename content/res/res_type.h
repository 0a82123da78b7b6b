#pragma once
// Resource kinds and reference tags shared by every load. The kind's enumerator name is
// part of every cache key, so the names are fixed.

#include <optional>
#include <string>
#include <string_view>

enum class enResType : int {
  eInvalid = 0,
  eObject = 1,
  ePrefab = 2,
  eAudio = 3,
  eText = 4,
  eTexture2D = 5,
  eSprite = 6,
  eFont = 7,
  eScriptableObject = 8,
  eAtlas = 9,
  eScene = 10,
  eShader = 11,
  eMaterial = 12,
  eMax = 13,
};

// "ePrefab" for ePrefab; "" for a value outside the enumeration.
const char* ResTypeName(enResType type);
std::optional<enResType> ResTypeFromName(std::string_view name);
// Kinds 1 to 12.
bool IsLoadable(enResType type);

// Reference tags: each tag string is itself the referencer of the assets in its set.
// Null is no tag (std::nullopt where a tag is optional; the empty text adds nothing).
struct AbTag {
  static inline const std::string Null;
  static inline const std::string Debug = "Debug";
  static inline const std::string Game = "Game";
  static inline const std::string Global = "Global";
  static inline const std::string Map = "Map";
  static inline const std::string Atlas = "Atlas";
  static inline const std::string Lua = "Lua";
  static inline const std::string Cat = "Cat";
  static inline const std::string DialogDisplay = "DialogDisplay";
};
