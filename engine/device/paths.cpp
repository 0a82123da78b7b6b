/*
 * Works out where the application keeps its data, packaged assets, cache and pictures, going from
 * an explicit setting or environment variable down to a fixed fallback. The explicit settings and
 * the result of the asset search share one state behind a mutex, while the environment is read
 * again on each call that gets that far. The cache and pictures lookups keep nothing and take no
 * lock.
 */
#include "engine/device/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/base/file_text.h"
#include "engine/base/host_state.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An empty optional means "not set" and lets the lookup fall through to the environment.
struct PathState {
  std::mutex mutex;
  std::optional<fs::path> writable;
  std::optional<fs::path> readonly;
  std::optional<fs::path> foundAssets;  // the search result, kept once made
};

PathState& State() {
  return HostState::Get().Of<PathState>();
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// XDG base folders count only when absolute; a relative one is to be ignored.
std::optional<fs::path> XdgFolder(const char* name) {
  std::string v = Env(name);
  if (v.empty() || v[0] != '/') return std::nullopt;
  return fs::path(v);
}

// The error-code overload keeps a failed creation from throwing. The path comes back either way;
// WritableProblem is the call that puts a failure into words.
fs::path Created(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  return p;
}

// An unreadable file reads as empty: a missing fact is as good as none.
std::string ReadText(const fs::path& p) { return ReadWholeFile(p).bytes; }

// The kernel's /proc/self/exe link names the running binary however it was started, which argv[0]
// does not promise.
fs::path FindAssets() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return Paths::AssetsNear(ec ? fs::path() : exe);
}

}  // namespace

// The entry's strings live in the local buffer, so pw_dir has to be turned into a path before
// returning. getpwuid_r also returns 0 when the user has no entry and then leaves `found` null,
// hence both checks.
fs::path Paths::HomePath() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return "/tmp";
}

// The folder is created on each call, so one deleted while the program runs comes back at the next
// request. The setter's and REDBLUE_DATA_DIR's paths are used as they stand; kAppFolder is added
// only below the shared base folders.
fs::path Paths::WritablePath() {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.writable) return Created(*s.writable);
  std::string overridden = Env("REDBLUE_DATA_DIR");
  if (!overridden.empty()) return Created(overridden);
  if (auto data = XdgFolder("XDG_DATA_HOME")) return Created(*data / kAppFolder);
  return Created(HomePath() / ".local" / "share" / kAppFolder);
}

std::string Paths::WritableProblem(const fs::path& given) {
  // "data/" names the folder "data": a file there must be seen as a file.
  const fs::path folder = given.has_filename() ? given : given.parent_path();
  std::error_code ec;
  // status() follows symbolic links, so a link to a folder passes as a folder.
  const fs::file_status st = fs::status(folder, ec);
  if (fs::exists(st) && !fs::is_directory(st)) return "is " + FileKindName(folder) + ", not a folder";
  if (!fs::exists(st)) {
    fs::create_directories(folder, ec);
    if (ec) return "cannot be created: " + ec.message();
  }
  // On a folder, write permission alone is not enough to make files in it: execute permission is
  // what allows reaching its entries.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::string("is not writable: ") + std::strerror(errno);
  return {};
}

void Paths::SetWritablePath(const fs::path& path) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.writable = path;
}

// The environment is asked before the kept search result, so a change to REDBLUE_ASSETS_DIR counts
// at the next call even after a search.
fs::path Paths::ReadonlyPath() {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.readonly) return *s.readonly;
  std::string overridden = Env("REDBLUE_ASSETS_DIR");
  if (!overridden.empty()) return overridden;
  // The search walks the disk, so it runs once. Its answer is kept even when it is the fallback;
  // Reset() makes the next call search again.
  if (!s.foundAssets) s.foundAssets = FindAssets();
  return *s.foundAssets;
}

// For /opt/game/bin/redblue it tries /opt/game/bin/assets, /opt/game/bin/share/redblue/assets,
// then /opt/game/assets, /opt/game/share/redblue/assets, and so on up to the root.
fs::path Paths::AssetsNear(const fs::path& executable) {
  std::error_code ec;
  const fs::path start = executable.parent_path();
  for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
    // A build tree inside the checkout, or a folder holding the binary and its data.
    if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
    // An installed layout: <prefix>/bin/redblue with <prefix>/share/redblue/assets.
    const fs::path shared = dir / "share" / kAppFolder / "assets";
    if (fs::is_directory(shared, ec)) return shared;
    // The parent of "/" is "/" again, so without this break an absolute path would loop forever. A
    // relative path ends by becoming empty.
    if (dir == dir.root_path()) break;
  }
  return start / "assets";
}

void Paths::SetReadonlyPath(const fs::path& path) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.readonly = path;
}

fs::path Paths::TemporaryCachePath() {
  if (auto cache = XdgFolder("XDG_CACHE_HOME")) return Created(*cache / kAppFolder);
  return Created(HomePath() / ".cache" / kAppFolder);
}

fs::path Paths::PicturesPath() {
  const fs::path home = HomePath();
  std::string direct = Env("XDG_PICTURES_DIR");
  if (!direct.empty()) return direct;
  fs::path config = XdgFolder("XDG_CONFIG_HOME").value_or(home / ".config");
  fs::path fromFile = PicturesFromUserDirs(ReadText(config / "user-dirs.dirs"), home);
  if (!fromFile.empty()) return fromFile;
  return home / "Pictures";
}

void Paths::Reset() {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.writable.reset();
  s.readonly.reset();
  s.foundAssets.reset();
}

// With home /home/u, the line XDG_PICTURES_DIR="$HOME/Art" gives the value $HOME/Art once
// unquoted, then the rest /Art, then /home/u/Art.
fs::path Paths::PicturesFromUserDirs(std::string_view text, const fs::path& home) {
  static constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  std::istringstream lines{std::string(text)};
  std::string line;
  std::string value;
  bool found = false;
  while (std::getline(lines, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line.compare(start, kKey.size(), kKey) != 0) continue;
    value = line.substr(start + kKey.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
    found = true;  // a later line wins, as when the file is sourced by a shell
  }
  if (!found) return {};
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);

  std::string unescaped;
  // A backslash is dropped and the character after it kept; one at the very end stays, having
  // nothing to escape.
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      unescaped += value[++i];
    } else {
      unescaped += value[i];
    }
  }
  std::string rest;
  if (unescaped.rfind("${HOME}", 0) == 0) {
    rest = unescaped.substr(7);
  } else if (unescaped.rfind("$HOME", 0) == 0) {
    rest = unescaped.substr(5);
  } else if (!unescaped.empty() && unescaped[0] == '/') {
    return unescaped;
  } else {
    rest = "/" + unescaped;
  }
  // An empty value has reached the last branch and left "/" in `rest`; without this return it
  // would come out as the home folder.
  if (unescaped.empty()) return {};
  while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
  // Joining an absolute path would discard `home`, which is why the leading slashes had to go
  // first. A value of "$HOME/" leaves nothing and means home itself.
  return rest.empty() ? home : home / rest;
}

}  // namespace engine
