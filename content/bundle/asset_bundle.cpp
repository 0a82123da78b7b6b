/*
 * Opens zip archives held in memory as asset bundles and reads single entries from them.
 * FromMemory checks and indexes the names once; ReadEntry reopens the same bytes for each read and
 * finds the entry by its stored index, so no zip handle is kept between calls. LoadAsset passes
 * what ReadEntry returns to the decoder for the wanted type. After Unload, reads fail with an
 * error.
 */
#include "content/bundle/asset_bundle.h"

#include <zip.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "engine/base/file_text.h"

std::uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    // zlib takes the length as a uInt, which can be narrower than size_t, so long input goes in
    // pieces of at most 1 GiB: 2.5 GiB runs as 1, 1 and 0.5.
    const uInt chunk = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
    crc = crc32(crc, p, chunk);
    p += chunk;
    left -= chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash is seen: for "a/" the second part starts at 2,
  // the length, and is refused as empty.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

namespace {

struct ZipCloser {
  void operator()(zip_t* z) const {
    // The archive is only read, so it is discarded; zip_close is the call that would write
    // changes.
    if (z) zip_discard(z);
  }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

ZipPtr OpenZip(const std::string& bytes, std::string& error) {
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The 0 tells libzip not to free the buffer, and it makes no copy, so bytes must outlive the
  // returned handle.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
  if (!src) {
    error = zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    return nullptr;
  }
  zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
  if (!z) {
    error = zip_error_strerror(&zerr);
    // A failed open leaves the source with the caller, while a successful one hands it to the
    // archive, so it is freed only here.
    zip_source_free(src);
    zip_error_fini(&zerr);
    return nullptr;
  }
  zip_error_fini(&zerr);
  return ZipPtr(z);
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromMemory(std::string bytes, const std::string& source, std::string& error) {
  auto bundle = std::make_shared<AssetBundle>();
  bundle->source_ = source;
  bundle->bytes_ = std::make_shared<const std::string>(std::move(bytes));
  std::string why;
  ZipPtr z = OpenZip(*bundle->bytes_, why);
  if (!z) {
    error = "bundle不是可读的zip文件:" + source + ": " + why;
    return nullptr;
  }
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* raw = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!raw) {
      error = "bundle条目名无法读取:" + source;
      return nullptr;
    }
    std::string name(raw);
    // Skipped before the name check, which would refuse the trailing slash. Archive indexes can
    // therefore differ from positions in names_: with a folder at 0, the first file is names_[0]
    // but has index 1.
    if (!name.empty() && name.back() == '/') continue;  // folder entries carry nothing
    if (!IsSafeRelativeName(name)) {
      error = "bundle条目名不安全:" + source + ": " + name;
      return nullptr;
    }
    if (!bundle->entries_.emplace(name, static_cast<std::uint64_t>(i)).second) {
      error = "bundle条目重复:" + source + ": " + name;
      return nullptr;
    }
    bundle->names_.push_back(std::move(name));
  }
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::FromFile(const std::filesystem::path& file, std::string& error) {
  engine::WholeFile read = engine::ReadWholeFile(file);
  if (!read) {
    error = (read.missing ? "bundle文件无法打开:" : "bundle文件读取失败:") + read.error;
    return nullptr;
  }
  return FromMemory(std::move(read.bytes), file.string(), error);
}

std::shared_ptr<const std::string> AssetBundle::ReadEntry(std::string_view name, std::string& error) const {
  // Unload has released bytes_, so this test must come before the archive is opened.
  if (unloaded_) {
    error = "bundle已卸载:" + source_;
    return nullptr;
  }
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) {
    error = "bundle中没有资源:" + std::string(name) + " (" + source_ + ")";
    return nullptr;
  }
  std::string why;
  ZipPtr z = OpenZip(*bytes_, why);
  if (!z) {
    error = "bundle不是可读的zip文件:" + source_ + ": " + why;
    return nullptr;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z.get(), it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    error = "bundle条目无法读取:" + std::string(name) + " (" + source_ + ")";
    return nullptr;
  }
  zip_file_t* f = zip_fopen_index(z.get(), it->second, 0);
  if (!f) {
    error = "bundle条目无法读取:" + std::string(name) + " (" + source_ + ")";
    return nullptr;
  }
  std::string out;
  // The declared size is outside data: read in pieces instead of trusting it for one buffer.
  char buf[65536];
  zip_int64_t got;
  while ((got = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(got));
  // zip_fread gives 0 at the end of the entry and a negative value on an error; comparing the
  // total with the declared size also catches an entry that ends early.
  const bool failed = got < 0;
  zip_fclose(f);
  if (failed || out.size() != st.size) {
    error = "bundle条目已损坏:" + std::string(name) + " (" + source_ + ")";
    return nullptr;
  }
  return std::make_shared<const std::string>(std::move(out));
}

std::shared_ptr<const AbObject> AssetBundle::LoadAsset(std::string_view name, EngineType type, std::string& error) const {
  auto bytes = ReadEntry(name, error);
  if (!bytes) return nullptr;
  return DecodeBundleAsset(name, type, std::move(bytes), error);
}

// Afterwards byteSize is 0 and Contains is false, while source_ is kept for the error that
// ReadEntry reports.
void AssetBundle::Unload() {
  unloaded_ = true;
  bytes_.reset();
  entries_.clear();
  names_.clear();
}
