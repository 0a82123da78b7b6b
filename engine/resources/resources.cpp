/*
 * Loads go through an index that maps a folded path without extension to the files sharing it; the
 * kind of the load then picks the extension. Build scans the root folder, on the first query or at
 * once from SetRoot and RebuildIndex. Find is the lookup behind Resolve, Load and LoadRequest, so
 * all three choose the same file. Load reads it in one go, while LoadAsync queues a request that
 * does the lookup in its first step and reads one piece in each later step.
 */
#include "engine/resources/resources.h"

#include <unicode/unistr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/base/file_text.h"
#include "engine/base/host_state.h"
#include "engine/device/paths.h"
#include "engine/log/log_store.h"

namespace engine {

namespace {

struct Entry {
  std::string ext;             // lower case, with the dot
  std::filesystem::path file;  // full path
  std::string relative;        // as on disk, for messages
};

struct Index {
  bool built = false;
  std::filesystem::path root;
  bool rootSet = false;
  std::unordered_map<std::string, std::vector<Entry>> entries;  // by folded path without extension
  std::vector<std::string> ambiguous;
  std::uint64_t version = 0;
};

Index& I() {
  return HostState::Get().Of<Index>();
}

// Checked longest first, so that "x.sprite.json" is not taken for a template.
const char* const kExtensions[] = {".sprite.json", ".json", ".png", ".wav", ".ogg", ".txt", ".bytes", ".tmx"};

std::vector<std::string> ExtensionsFor(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Template: return {".json"};
    case ResourceKind::Sprite: return {".png"};
    case ResourceKind::Audio: return {".wav", ".ogg"};
    case ResourceKind::Text:
    case ResourceKind::Binary: return {".txt", ".bytes"};
    case ResourceKind::TileMap: return {".tmx"};
  }
  return {};
}

// Unicode case folding, so that names beyond ASCII match too: "É" and "é" give the same key.
std::string Fold(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .foldCase()
      .toUTF8String(out);
  return out;
}

// Changes only A to Z and so keeps the byte count, which Build relies on when it cuts the
// extension off the original name; Fold can change the length.
std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The packaged data's resources/, wherever the executable was started from.
std::filesystem::path DefaultRoot() { return Paths::ReadonlyPath() / "resources"; }

void Build() {
  Index& idx = I();
  if (!idx.rootSet) {
    idx.root = DefaultRoot();
    idx.rootSet = true;
  }
  idx.entries.clear();
  idx.ambiguous.clear();
  // Set before the folder check, so a missing folder gives one warning and an empty index instead
  // of a new scan at each lookup.
  idx.built = true;
  ++idx.version;
  std::error_code ec;
  if (!std::filesystem::is_directory(idx.root, ec)) {
    LogStore::Instance().Add(LogSeverity::Warn, "Resources: no resource folder at " + idx.root.string());
    return;
  }
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(idx.root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());  // a stable order for messages
  for (const auto& file : files) {
    std::string rel = std::filesystem::relative(file, idx.root, ec).generic_string();
    if (ec) continue;
    std::string lower = AsciiLower(rel);
    for (const char* ext : kExtensions) {
      if (!EndsWith(lower, ext)) continue;
      // For "Icons/Hero.Sprite.JSON" the 12 bytes of ".sprite.json" come off the 22, leaving
      // "Icons/Hero" and the key "icons/hero".
      std::string key = Resources::NormalizePath(std::string_view(rel).substr(0, rel.size() - std::strlen(ext)));
      idx.entries[key].push_back({ext, file, rel});
      break;
    }
  }
  // Sharing a key is normal, as hero.png and hero.sprite.json do. Only files with the same
  // extension clash, such as Hero.png and hero.PNG, since ext is stored in lower case.
  for (auto& [key, list] : idx.entries) {
    std::map<std::string, std::vector<std::string>> byExt;
    for (const auto& e : list) byExt[e.ext].push_back(e.relative);
    for (const auto& [ext, names] : byExt) {
      if (names.size() < 2) continue;
      std::string joined;
      for (const auto& n : names) joined += (joined.empty() ? "" : ", ") + n;
      idx.ambiguous.push_back(key + ext);
      LogStore::Instance().Add(LogSeverity::Error,
                               "Resources: files differ only in letter case: " + joined);
    }
  }
  // entries is unordered, so sorting gives AmbiguousPaths a steady order.
  std::sort(idx.ambiguous.begin(), idx.ambiguous.end());
}

void EnsureBuilt() {
  if (!I().built) Build();
}

enum class Lookup { Found, Missing, Ambiguous };

// The entry of one extension; Ambiguous when several files differ only in case.
Lookup FindExt(const std::vector<Entry>& list, const std::string& ext, const Entry** out, std::string* names) {
  const Entry* hit = nullptr;
  int count = 0;
  for (const auto& e : list) {
    if (e.ext != ext) continue;
    ++count;
    if (names) *names += (names->empty() ? "" : ", ") + e.relative;
    hit = &e;
  }
  if (count == 0) return Lookup::Missing;
  if (count > 1) return Lookup::Ambiguous;
  *out = hit;
  return Lookup::Found;
}

Lookup Find(std::string_view path, ResourceKind kind, ResourceFile& file, std::string& names) {
  EnsureBuilt();
  auto it = I().entries.find(Resources::NormalizePath(path));
  if (it == I().entries.end()) return Lookup::Missing;
  for (const auto& ext : ExtensionsFor(kind)) {
    const Entry* e = nullptr;
    // Cleared for each extension, so on Ambiguous it names only the clashing files.
    names.clear();
    Lookup r = FindExt(it->second, ext, &e, &names);
    if (r == Lookup::Missing) continue;
    // A clash ends the search; going on to the next extension would hide it.
    if (r == Lookup::Ambiguous) return r;
    file.path = std::string(path);
    file.kind = kind;
    file.file = e->file;
    file.meta.clear();
    // Missing leaves meta empty, but a clash between two .sprite.json files fails the whole
    // sprite.
    if (kind == ResourceKind::Sprite) {
      const Entry* meta = nullptr;
      names.clear();
      Lookup m = FindExt(it->second, ".sprite.json", &meta, &names);
      if (m == Lookup::Ambiguous) return m;
      if (m == Lookup::Found) file.meta = meta->file;
    }
    return Lookup::Found;
  }
  return Lookup::Missing;
}

bool ReadWhole(const std::filesystem::path& file, std::string& out) {
  WholeFile read = ReadWholeFile(file);
  if (!read) return false;
  out = std::move(read.bytes);
  return true;
}

void LogLookupFailure(std::string_view path, ResourceKind kind, Lookup r, const std::string& names) {
  if (r == Lookup::Ambiguous)
    LogStore::Instance().Add(LogSeverity::Error, "Resources: \"" + std::string(path) + "\" (" +
                                                     ResourceKindName(kind) + ") is ambiguous: " + names);
  else
    LogStore::Instance().Add(LogSeverity::Error, std::string("Resources: no ") + ResourceKindName(kind) +
                                                     " resource \"" + std::string(path) + "\"");
}

}  // namespace

// Dropping the length needs null-terminated names, as the literals in EnumNames<ResourceKind> and
// "?" are.
const char* ResourceKindName(ResourceKind kind) { return EnumName(kind, "?").data(); }

// Makes both the index keys and the lookup keys, so a change here affects the two alike.
// "\UI\\Icons/" becomes "/UI//Icons/", then "UI/Icons/", "UI/Icons" and at last "ui/icons". Inner
// "." and ".." parts stay in the key.
std::string Resources::NormalizePath(std::string_view path) {
  std::string s(path);
  std::replace(s.begin(), s.end(), '\\', '/');
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '/' && (out.empty() || out.back() == '/')) continue;  // no leading or doubled slashes
    out += c;
  }
  while (out.rfind("./", 0) == 0) out.erase(0, 2);
  if (!out.empty() && out.back() == '/') out.pop_back();
  return Fold(out);
}

void Resources::SetRoot(const std::filesystem::path& root) {
  I().root = root;
  // Keeps Build from putting the default root back.
  I().rootSet = true;
  Build();
}

std::filesystem::path Resources::Root() {
  EnsureBuilt();
  return I().root;
}

void Resources::RebuildIndex() { Build(); }

std::uint64_t Resources::IndexVersion() {
  EnsureBuilt();
  return I().version;
}

std::optional<ResourceFile> Resources::Resolve(std::string_view path, ResourceKind kind) {
  ResourceFile file;
  std::string names;
  if (Find(path, kind, file, names) != Lookup::Found) return std::nullopt;
  return file;
}

std::shared_ptr<const LoadedResource> Resources::Load(std::string_view path, ResourceKind kind) {
  ResourceFile file;
  std::string names;
  Lookup r = Find(path, kind, file, names);
  if (r != Lookup::Found) {
    LogLookupFailure(path, kind, r, names);
    return nullptr;
  }
  auto res = std::make_shared<LoadedResource>();
  static_cast<ResourceFile&>(*res) = file;
  // A sprite whose .sprite.json exists but cannot be read fails as a whole instead of loading
  // without it.
  if (!ReadWhole(file.file, res->bytes) || (!file.meta.empty() && !ReadWhole(file.meta, res->metaBytes))) {
    LogStore::Instance().Add(LogSeverity::Error, "Resources: cannot read " + file.file.string());
    return nullptr;
  }
  return res;
}

std::vector<std::string> Resources::AmbiguousPaths() {
  EnsureBuilt();
  return I().ambiguous;
}

// ---- asynchronous loads ----

namespace {
constexpr std::uint64_t kChunk = 256 * 1024;  // bytes read per frame
}

Resources::LoadRequest::LoadRequest(std::string path, ResourceKind kind) : path_(std::move(path)), kind_(kind) {}

// The first step only resolves the file and takes its size; each later step reopens it, seeks to
// read_ and appends up to kChunk bytes. A 600 KiB file takes 4 steps: the lookup, then 256, 256
// and 88 KiB. Failure is reported by returning true with result_ null.
bool Resources::LoadRequest::DoStep() {
  if (stage_ == 0) {
    ++stage_;
    ResourceFile file;
    std::string names;
    Lookup r = Find(path_, kind_, file, names);
    if (r != Lookup::Found) {
      LogLookupFailure(path_, kind_, r, names);
      return true;
    }
    std::error_code ec;
    size_ = std::filesystem::file_size(file.file, ec);
    if (ec) {
      LogStore::Instance().Add(LogSeverity::Error, "Resources: cannot read " + file.file.string());
      return true;
    }
    // From now on resource() returns this object while it is still being filled, so users must
    // wait for isDone().
    result_ = std::make_shared<LoadedResource>();
    static_cast<ResourceFile&>(*result_) = file;
    // Kept so that an index rebuilt between steps does not move the load to another file.
    file_ = file;
    SetProgress(0.05f);
    return false;
  }
  std::ifstream in(file_->file, std::ios::binary);
  if (!in) {
    LogStore::Instance().Add(LogSeverity::Error, "Resources: cannot read " + file_->file.string());
    result_.reset();
    return true;
  }
  in.seekg(static_cast<std::streamoff>(read_));
  std::uint64_t want = std::min<std::uint64_t>(kChunk, size_ - read_);
  std::string piece(want, '\0');
  in.read(piece.data(), static_cast<std::streamsize>(want));
  piece.resize(static_cast<std::size_t>(in.gcount()));
  read_ += piece.size();
  result_->bytes += piece;
  // An empty file has size_ 0 and ends here after reading nothing, so the division below never
  // sees 0.
  if (piece.size() < want || read_ >= size_) {
    if (!file_->meta.empty() && !ReadWhole(file_->meta, result_->metaBytes)) {
      LogStore::Instance().Add(LogSeverity::Error, "Resources: cannot read " + file_->meta.string());
      result_.reset();
    }
    return true;
  }
  // Climbs from 0.05 towards 0.95: 256 of 600 KiB gives 0.434. Finish sets the final 1.
  SetProgress(0.05f + 0.9f * static_cast<float>(read_) / static_cast<float>(size_));
  return false;
}

std::shared_ptr<Resources::LoadRequest> Resources::LoadAsync(std::string_view path, ResourceKind kind,
                                                             std::function<void(LoadRequest&)> done) {
  auto req = std::make_shared<LoadRequest>(std::string(path), kind);
  // done runs after a failure too, and not from inside this call, because even the lookup waits
  // for the first step. The cast holds since this handler is registered on a LoadRequest.
  if (done) req->OnCompleted([done](AsyncOperation& op) { done(static_cast<LoadRequest&>(op)); });
  AsyncOperation::Schedule(req);
  return req;
}

}  // namespace engine
