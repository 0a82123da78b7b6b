#pragma once
// The standard folders of the application on this machine.
//
//   writable   persistent data: the explicit setter (--data-dir), else $REDBLUE_DATA_DIR,
//              else $XDG_DATA_HOME/redblue, else ~/.local/share/redblue
//   read-only  packaged data: the explicit setter, else $REDBLUE_ASSETS_DIR, else the
//              assets/ found from the executable (see AssetsNear); never the working folder
//   cache      temporary cache: $XDG_CACHE_HOME/redblue, else ~/.cache/redblue
//   pictures   the user's pictures folder: $XDG_PICTURES_DIR, else the entry of
//              user-dirs.dirs under $XDG_CONFIG_HOME (or ~/.config), else ~/Pictures
//
// The writable and cache folders are created when asked for and missing; the pictures
// folder is left to whoever writes there. All functions are thread-safe.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Paths {
 public:
  static constexpr const char* kAppFolder = "redblue";

  static std::filesystem::path WritablePath();
  // Why `folder` cannot hold the writable data, in words ("is a regular file, not a
  // folder", "cannot be created: Not a directory"), or empty when it can. Creates it when
  // missing.
  static std::string WritableProblem(const std::filesystem::path& folder);
  static void SetWritablePath(const std::filesystem::path& path);

  static std::filesystem::path ReadonlyPath();
  static void SetReadonlyPath(const std::filesystem::path& path);
  // The packaged data of the executable at this path: in its folder or the nearest folder
  // above, an assets/ folder (a build tree finds the checkout's) or share/redblue/assets
  // (an installed <prefix>/bin/redblue); when none exists, assets/ beside the executable.
  static std::filesystem::path AssetsNear(const std::filesystem::path& executable);

  static std::filesystem::path TemporaryCachePath();
  static std::filesystem::path PicturesPath();

  // The user's home folder: $HOME, else the password database's entry.
  static std::filesystem::path HomePath();

  // Drops the explicit settings, so the environment decides again (tests).
  static void Reset();

  // The pictures folder named by the text of a user-dirs.dirs file, or empty when it
  // names none. "$HOME" in the value is replaced by `home`.
  static std::filesystem::path PicturesFromUserDirs(std::string_view userDirsText,
                                                    const std::filesystem::path& home);
};

}  // namespace engine
