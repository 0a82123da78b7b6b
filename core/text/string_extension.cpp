/*
 * Hashes texts by their UTF-16 code units, takes file names apart at the last dot, and maps paths
 * between the data folder and the "Assets/" form. UTF-8 input that is pure ASCII is hashed byte by
 * byte, and other input is converted first, so both string forms of a text give the same key. The
 * path conversions all build on the data folder path without its trailing slash. Missing results
 * come back as an empty optional, except that a path too short to convert throws.
 */
#include "core/text/string_extension.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <vector>

#include "core/log/log.h"
#include "core/text/utf16.h"
#include "engine/device/paths.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr std::size_t kLongHashText = 30;

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

template <class Units, class Fold>
std::int32_t Hash(const Units& units, Fold fold) {
  // Unsigned, so the wrap-around is defined.
  std::uint32_t h = 0;
  // Going through the unsigned type keeps a negative char from being sign-extended. For "Ab" the
  // plain hash is 65 * 31 + 98 = 2113; with folding it is 97 * 31 + 98 = 3105, the same as for
  // "ab".
  for (auto c : units) h = h * 31u + fold(static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<decltype(c)>>(c)));
  return static_cast<std::int32_t>(h);
}

std::uint32_t Same(std::uint32_t c) { return c; }
std::uint32_t FoldAscii(std::uint32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

}  // namespace

std::int32_t StringExtension::JavaHashCode(std::string_view s) {
  if (IsAscii(s)) {
    if (s.size() >= kLongHashText) LOG::Error("字符串长度超出范围:" + std::string(s), true);
    return Hash(s, Same);
  }
  // The UTF-16 overload makes its own length check, in code units rather than bytes, so a long
  // text is logged once on either path.
  return JavaHashCode(core::ToUtf16(s));
}

std::int32_t StringExtension::JavaHashCode(std::u16string_view s) {
  if (s.size() >= kLongHashText) LOG::Error("字符串长度超出范围:" + core::ToUtf8(s), true);
  return Hash(s, Same);
}

std::int32_t StringExtension::JavaHashCodeIgnoreCase(std::string_view s) {
  // ASCII bytes are their own code units, so the usual template path needs no conversion.
  if (IsAscii(s)) return Hash(s, FoldAscii);
  return JavaHashCodeIgnoreCase(core::ToUtf16(s));
}

std::int32_t StringExtension::JavaHashCodeIgnoreCase(std::u16string_view s) { return Hash(s, FoldAscii); }

std::string StringExtension::RemoveExtension(std::string_view s) {
  // Only the last dot counts: "a.tar.gz" becomes "a.tar".
  const auto dot = s.rfind('.');
  return std::string(dot == std::string_view::npos ? s : s.substr(0, dot));
}

std::optional<std::string> StringExtension::GetFileExtension(std::string_view s) {
  const auto dot = s.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // A text that ends in a dot gives an empty extension, which is not the same as none.
  return std::string(s.substr(dot + 1));
}

std::optional<std::string> StringExtension::GetFileExtensionUpper(std::string_view s) {
  std::optional<std::string> ext = GetFileExtension(s);
  if (!ext) return ext;
  // Every letter, not only ASCII ones, one character at a time (simple case mapping, so a
  // character never turns into two).
  const std::u16string units = core::ToUtf16(*ext);
  std::u16string upper;
  upper.reserve(units.size());
  for (std::size_t i = 0; i < units.size();) {
    UChar32 c;
    // U16_NEXT moves i past one or two units and yields the whole character, so a surrogate pair
    // is mapped as one letter.
    U16_NEXT(units.data(), i, units.size(), c);
    const UChar32 u = u_toupper(c);
    if (U_IS_BMP(u)) {
      upper.push_back(static_cast<char16_t>(u));
    } else {
      // A character outside the basic plane must be split into its two surrogates again.
      upper.push_back(static_cast<char16_t>(U16_LEAD(u)));
      upper.push_back(static_cast<char16_t>(U16_TRAIL(u)));
    }
  }
  return core::ToUtf8(upper);
}

std::string StringExtension::DataFolderPath() {
  std::string path = engine::Paths::ReadonlyPath().generic_string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string StringExtension::FullPathToAssetPath(std::string_view s) {
  // The extra 1 covers the slash after the folder. With the folder "/game/data" the cut is 11, and
  // "/game/data/ui/a.png" becomes "Assets/ui/a.png". Only the length is used and the prefix is not
  // compared, so the caller must pass a path inside that folder.
  const std::size_t cut = DataFolderPath().size() + 1;
  if (s.size() < cut) throw std::out_of_range("path shorter than the data folder path");
  std::string out = asset_str + std::string(s.substr(cut));
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::optional<std::string> StringExtension::AssetPathToFullPath(std::string_view s) {
  if (s.substr(0, asset_str.size()) != asset_str) return std::nullopt;
  return DataFolderPath() + "/" + std::string(s.substr(asset_str.size()));
}

std::string StringExtension::GetHierarchyName(const engine::SceneObject* obj) {
  if (!obj) return "<null>";
  std::vector<const engine::SceneObject*> chain;
  // Parents are reached from the object upwards, so the chain is collected leaf first and read
  // backwards below.
  for (const engine::Transform* t = &obj->transform(); t; t = t->parent()) chain.push_back(t->sceneObject());
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += ".";
    out += (*it)->name();
  }
  return out;
}
