/*
 * Converts resource kinds to their enumerator names and back through one table indexed by the
 * enum's value, so the table's order must follow the enumeration.
 */
#include "content/res/res_type.h"

namespace {
constexpr const char* kNames[] = {"eInvalid", "eObject", "ePrefab", "eAudio", "eText",
                                  "eTexture2D", "eSprite", "eFont", "eScriptableObject",
                                  "eAtlas", "eScene", "eShader", "eMaterial", "eMax"};
}

const char* ResTypeName(enResType type) {
  const int i = static_cast<int>(type);
  // The check precedes the index: -1 or 14 gives the empty text, while eMax (13) still has a name.
  if (i < 0 || i > static_cast<int>(enResType::eMax)) return "";
  return kNames[i];
}

std::optional<enResType> ResTypeFromName(std::string_view name) {
  for (int i = 0; i <= static_cast<int>(enResType::eMax); ++i)
    if (name == kNames[i]) return static_cast<enResType>(i);
  return std::nullopt;
}

bool IsLoadable(enResType type) {
  const int i = static_cast<int>(type);
  return i >= 1 && i <= 12;
}
