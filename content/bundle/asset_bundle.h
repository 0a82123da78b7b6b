#pragma once
// An asset bundle: a zip archive whose entries are the bundle's assets, named by their
// full lower-case asset names. It is opened from bytes in memory (read from a file or
// received over the network) and kept in memory while loaded; integrity is checked by the
// CRC-32 of the whole file against the manifest row before it is opened.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/res/ab_object.h"

class AssetBundle {
 public:
  // Null with `error` naming `source` and what is wrong when the bytes are no readable zip
  // archive, or an entry name is unsafe (absolute, with "\\" or a ".." part) or repeated.
  static std::shared_ptr<AssetBundle> FromMemory(std::string bytes, const std::string& source, std::string& error);
  // Reads the whole file first; a missing or unreadable file is an error naming it.
  static std::shared_ptr<AssetBundle> FromFile(const std::filesystem::path& file, std::string& error);

  const std::string& source() const { return source_; }
  // The size of the archive it holds in memory.
  std::uint64_t byteSize() const { return bytes_ ? bytes_->size() : 0; }
  // The entry names in archive order.
  const std::vector<std::string>& assetNames() const { return names_; }
  bool Contains(std::string_view name) const { return entries_.count(std::string(name)) != 0; }
  // The bytes of one entry; null with `error` when absent or unreadable.
  std::shared_ptr<const std::string> ReadEntry(std::string_view name, std::string& error) const;
  // The entry decoded as the engine type asked for; null with `error`.
  std::shared_ptr<const AbObject> LoadAsset(std::string_view name, EngineType type, std::string& error) const;

  // Forgets the archive; objects already taken from it stay valid (they own their data).
  void Unload();
  bool unloaded() const { return unloaded_; }

 private:
  std::string source_;
  std::shared_ptr<const std::string> bytes_;
  std::vector<std::string> names_;
  std::map<std::string, std::uint64_t> entries_;  // name -> index in the archive
  bool unloaded_ = false;
};

// CRC-32 (zlib) of the bytes.
std::uint32_t Crc32(std::string_view bytes);

// A name that may be used below a folder: not empty, not absolute, no "\\", no "." or ".."
// part and no empty part.
bool IsSafeRelativeName(std::string_view name);
