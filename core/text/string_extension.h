#pragma once
// StringExtension: the 31-multiplier string hashes that key the scene-object pool
// (case-insensitive form) and the text manager (case-sensitive form), file-name pieces and
// asset-path conversions.
//
// The hashes run over UTF-16 code units (a character outside the basic plane counts as its
// two surrogates), h = h * 31 + unit with 32-bit wrap-around, exactly as Java's
// String.hashCode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

class StringExtension {
 public:
  static inline const std::string asset_str = "Assets/";

  // A text of 30 or more code units is logged first ("字符串长度超出范围:" and the text), and
  // hashed all the same.
  static std::int32_t JavaHashCode(std::string_view s);
  static std::int32_t JavaHashCode(std::u16string_view s);
  // 'A' to 'Z' folded to lower case first (ASCII letters only); no length check.
  static std::int32_t JavaHashCodeIgnoreCase(std::string_view s);
  static std::int32_t JavaHashCodeIgnoreCase(std::u16string_view s);

  // Up to (not including) the last "."; unchanged without one.
  static std::string RemoveExtension(std::string_view s);
  // The text after the last "."; none without one.
  static std::optional<std::string> GetFileExtension(std::string_view s);
  static std::optional<std::string> GetFileExtensionUpper(std::string_view s);

  // "Assets/" + s without its first (data folder path length + 1) characters, "\" turned
  // into "/". std::out_of_range when s is shorter than that.
  static std::string FullPathToAssetPath(std::string_view s);
  // The data folder path + "/" + s without "Assets/"; none when s does not start so.
  static std::optional<std::string> AssetPathToFullPath(std::string_view s);

  // The names from the root of the object's hierarchy down to it, joined by "."; "<null>"
  // for no object.
  static std::string GetHierarchyName(const engine::SceneObject* obj);

  // The engine's data folder path, without a trailing "/".
  static std::string DataFolderPath();
};
