/*
 * Checks how Paths picks the data, cache, pictures and assets folders. The fixture gives each test
 * a fresh temporary home with the overriding variables cleared, and a guard puts the environment
 * back afterwards. Tests then add one source at a time, environment variable, config file or
 * setter, and compare the answer with a path under that home. Two tables work on plain inputs
 * instead: the text of a user-dirs file, and folder layouts searched from an executable's path.
 */
#include "engine/device/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  // An empty optional unsets the variable. The old value is saved only on the first call for a
  // name, so a loop that sets the same variable for each table row still restores what was there
  // before the test.
  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = getenv(name.c_str());
      // Copies the text, because a later setenv or unsetenv may invalidate the pointer from
      // getenv. A stored nullopt means the variable was unset and has to be unset again.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "paths-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer of a std::string
    // and not a literal.
    home_ = mkdtemp(pattern.data());
    // Clears variables that may be set on the developer's machine; otherwise the expected defaults
    // would depend on who runs the test.
    for (const char* name : {"REDBLUE_DATA_DIR", "REDBLUE_ASSETS_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"})
      env_.Set(name, std::nullopt);
    env_.Set("HOME", home_.string());
    Paths::Reset();
  }
  void TearDown() override {
    Paths::Reset();
    std::error_code ec;
    // With an error_code, remove_all reports a failure there instead of throwing out of TearDown.
    fs::remove_all(home_, ec);
  }

  fs::path home_;
  // Its destructor runs when gtest destroys the fixture, after TearDown, so the test's HOME is
  // still set during the clean-up.
  EnvGuard env_;
};

TEST_F(PathsTest, WritablePathFollowsSetterThenEnvironmentThenXdg) {
  struct Case {
    const char* name;
    std::optional<std::string> dataDir;     // REDBLUE_DATA_DIR
    std::optional<std::string> xdgData;     // XDG_DATA_HOME, relative to home when not absolute
    std::optional<std::string> explicitly;  // SetWritablePath, relative to home
    std::string expected;                   // relative to home
  };
  const Case cases[] = {
      {"default", std::nullopt, std::nullopt, std::nullopt, ".local/share/redblue"},
      {"xdg", std::nullopt, "/xdg", std::nullopt, "xdg/redblue"},
      {"relative xdg is ignored", std::nullopt, "relative", std::nullopt, ".local/share/redblue"},
      {"environment beats xdg", "/env-data", "/xdg", std::nullopt, "env-data"},
      {"setter beats everything", "/env-data", "/xdg", "/flag-data", "flag-data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paths::Reset();
    // substr(1) drops the leading slash, since joining an absolute path with operator/ would
    // discard home_. "/env-data" thus becomes env-data inside the temporary home.
    env_.Set("REDBLUE_DATA_DIR", c.dataDir ? std::optional<std::string>((home_ / c.dataDir->substr(1)).string())
                                           : std::nullopt);
    // Only values starting with a slash are moved under home_. "relative" reaches the variable
    // unchanged, which is what lets that row check that it is ignored.
    env_.Set("XDG_DATA_HOME", !c.xdgData ? std::nullopt
                              : (*c.xdgData)[0] == '/'
                                  ? std::optional<std::string>((home_ / c.xdgData->substr(1)).string())
                                  : c.xdgData);
    if (c.explicitly) Paths::SetWritablePath(home_ / c.explicitly->substr(1));
    const fs::path got = Paths::WritablePath();
    EXPECT_EQ(got, home_ / c.expected);
    EXPECT_TRUE(fs::is_directory(got));  // created when missing
  }
}

TEST_F(PathsTest, CacheAndPicturesFolders) {
  EXPECT_EQ(Paths::TemporaryCachePath(), home_ / ".cache" / "redblue");
  EXPECT_TRUE(fs::is_directory(home_ / ".cache" / "redblue"));
  // There is no Reset before the next check, so the answer has to follow the changed environment
  // within one test.
  env_.Set("XDG_CACHE_HOME", (home_ / "c").string());
  EXPECT_EQ(Paths::TemporaryCachePath(), home_ / "c" / "redblue");

  EXPECT_EQ(Paths::PicturesPath(), home_ / "Pictures");
  fs::create_directories(home_ / ".config");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before PicturesPath reads it.
  std::ofstream(home_ / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(Paths::PicturesPath(), home_ / "Bilder");
  env_.Set("XDG_PICTURES_DIR", "/srv/pictures");
  EXPECT_EQ(Paths::PicturesPath(), fs::path("/srv/pictures"));
}

TEST(PathsUserDirs, PicturesEntryOfUserDirsFile) {
  const fs::path home = "/home/ana";
  struct Case {
    const char* text;
    fs::path expected;
  };
  // Besides plain entries, the rows fix these rules: both $HOME and ${HOME} expand, a carriage
  // return after the value is dropped, leading blanks are allowed, escaped quotes are unescaped,
  // "$HOME/" gives the home without a trailing slash, and the last of two entries wins. A
  // commented or absent entry gives an empty path.
  const Case cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
      {"XDG_PICTURES_DIR=\"${HOME}/Images\"", "/home/ana/Images"},
      {"XDG_PICTURES_DIR=\"/data/photos\"\r\n", "/data/photos"},
      {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"", "/home/ana/My \"Pics\""},
      {"XDG_PICTURES_DIR=\"$HOME/\"", "/home/ana"},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"", "/home/ana/b"},
      {"# XDG_PICTURES_DIR=\"$HOME/commented\"\n", ""},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Paths::PicturesFromUserDirs(c.text, home), c.expected) << c.text;
}

TEST_F(PathsTest, ReadonlyPathFollowsSetterThenEnvironmentThenTheAssetsFolder) {
  const fs::path repoAssets = fs::path(REDBLUE_SOURCE_DIR) / "assets";
  // Checked only where the source tree has its assets folder. It must come first, as the variable
  // and the setter below each override it.
  if (fs::is_directory(repoAssets)) {
    // A build tree inside the repository finds the repository's assets/.
    EXPECT_EQ(Paths::ReadonlyPath(), repoAssets);
  }
  env_.Set("REDBLUE_ASSETS_DIR", "/opt/redblue/assets");
  EXPECT_EQ(Paths::ReadonlyPath(), fs::path("/opt/redblue/assets"));
  Paths::SetReadonlyPath(home_ / "packaged");
  EXPECT_EQ(Paths::ReadonlyPath(), home_ / "packaged");
}

TEST_F(PathsTest, AssetsAreFoundFromTheExecutableInEveryLayout) {
  struct Case {
    const char* layout;
    std::vector<const char*> folders;
    const char* executable;
    const char* found;
  };
  // In "the nearest wins", a/b/share/redblue/assets hangs off the parent of the executable's
  // folder, while a/assets lies one level further up. In "beside the binary" both candidates hang
  // off the same folder and the plain assets one is preferred. The last row expects a path even
  // though no such folder exists.
  const std::vector<Case> cases = {
      {"build tree in a checkout", {"repo/assets", "repo/build/release/app"}, "repo/build/release/app/redblue",
       "repo/assets"},
      {"installed", {"usr/share/redblue/assets", "usr/bin"}, "usr/bin/redblue", "usr/share/redblue/assets"},
      {"beside the binary", {"game/assets", "game/share/redblue/assets"}, "game/redblue", "game/assets"},
      {"the nearest wins", {"a/assets", "a/b/share/redblue/assets", "a/b/bin"}, "a/b/bin/redblue",
       "a/b/share/redblue/assets"},
      {"none: beside the binary", {"lonely/bin"}, "lonely/bin/redblue", "lonely/bin/assets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    // Each layout gets its own root, so folders made for one row cannot satisfy another.
    const fs::path root = home_ / c.layout;
    for (const char* f : c.folders) fs::create_directories(root / f);
    EXPECT_EQ(Paths::AssetsNear(root / c.executable), root / c.found);
  }
}

}  // namespace
}  // namespace engine
