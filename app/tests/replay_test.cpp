// Plays the shipped replays headless through the built game executable: each must win its
// level, the same replay must play the same frames every time, and bad or hopeless
// replays must end cleanly with their outcome.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Played {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Replays : public testing::Test {
 protected:
  void SetUp() override {
    // Parameterised names hold a "/", which must not become a folder of its own.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("redblue_replay_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Played Play(const std::vector<std::string>& extra) {
    const fs::path out = dir_ / "out", err = dir_ / "err";
    std::vector<std::string> args{REDBLUE_EXECUTABLE, "--headless"};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(o, 1);
      ::dup2(e, 2);
      ::unsetenv("DISPLAY");
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
  }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p;
  }

  fs::path dir_;
};

// Every shipped level has a replay that wins it; levels are numbered without gaps. One test
// per level, so each stays well inside the test time limit under the sanitizers.
std::vector<int> ShippedLevels() {
  const fs::path maps = fs::path(REDBLUE_SOURCE_DIR) / "assets/resources/levelpreb";
  std::vector<int> levels;
  while (fs::exists(maps / ("level_" + std::to_string(levels.size() + 1) + ".tmx"))) {
    levels.push_back(static_cast<int>(levels.size()) + 1);
  }
  return levels;
}

class ShippedReplay : public Replays, public testing::WithParamInterface<int> {};

TEST_P(ShippedReplay, WinsItsLevel) {
  const int level = GetParam();
  const fs::path replay = fs::path(REDBLUE_SOURCE_DIR) / "assets/replays" / ("level_" + std::to_string(level) + ".replay");
  ASSERT_TRUE(fs::exists(replay)) << replay;
  const Played p = Play({"--replay", replay.string()});
  EXPECT_EQ(p.exitCode, 0) << p.out << p.err;
  EXPECT_TRUE(std::regex_match(p.out, std::regex("won level " + std::to_string(level) + " in [0-9]+ frames\n")))
      << p.out;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedReplay, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Every level the game counts (PlayerDataManger::MaxLevel) ships, and so is played above.
TEST_F(Replays, AllTwentyLevelsShip) { EXPECT_EQ(ShippedLevels().size(), 20u); }

TEST_F(Replays, TheSameReplayPlaysTheSameFrames) {
  const std::string replay = (fs::path(REDBLUE_SOURCE_DIR) / "assets/replays/level_1.replay").string();
  const Played first = Play({"--replay", replay, "--trace-state"});
  const Played second = Play({"--replay", replay, "--trace-state"});
  ASSERT_EQ(first.exitCode, 0) << first.out;
  EXPECT_GT(first.out.size(), 1000u);
  EXPECT_EQ(first.out, second.out);
}

// Blue jumps onto level 20's magnet, whose reward comes from a simulated advertisement: the
// frames, the moment the showing ends and the coins the magnet gathers are the same on every
// run, however fast it goes (a screenshot run draws every frame in software, far slower).
TEST_F(Replays, AReplayThatWatchesARewardedAdvertisementPlaysTheSameFramesFastOrSlow) {
  const fs::path replay = Write("magnet.replay",
                                "@level 20\n0 key_down LeftArrow\n6 key_down UpArrow\n9 key_up UpArrow\n"
                                "30 key_up LeftArrow\n");
  struct Run {
    std::string out;
    std::string showingEnd;
    std::string gold;
  };
  auto play = [&](const std::string& name, std::vector<std::string> extra) {
    const fs::path data = dir_ / name;
    std::vector<std::string> args{"--replay", replay.string(), "--frames", "1181", "--trace-state", "--data-dir",
                                  data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const Played p = Play(args);
    Run r{p.out, "", ""};
    std::smatch m;
    const std::string events = ReadAll(data / "host-events.log");
    if (std::regex_search(events, m, std::regex(".*rewardAD finished entrance=add_strength_ads.*"))) r.showingEnd = m[0];
    const std::string settings = ReadAll(data / "settings.json");
    if (std::regex_search(settings, m, std::regex("\"GoldNumber\": *([0-9]+)"))) r.gold = m[1];
    return r;
  };
  const Run first = play("first", {});
  ASSERT_NE(first.showingEnd, "") << "the magnet's showing never ended";
  ASSERT_NE(first.gold, "") << "no coin was gathered";
  EXPECT_NE(first.gold, "0");
  EXPECT_NE(first.out.find("frame=600 "), std::string::npos) << first.out;

  const std::pair<const char*, std::vector<std::string>> again[] = {
      {"second", {}},
      {"drawn", {"--screenshot", (dir_ / "drawn.png").string()}},
  };
  for (const auto& [name, extra] : again) {
    SCOPED_TRACE(name);
    const Run r = play(name, extra);
    EXPECT_EQ(r.showingEnd, first.showingEnd);
    EXPECT_EQ(r.gold, first.gold);
    EXPECT_TRUE(r.out == first.out) << "the per-frame digests differ";
  }
}

TEST_F(Replays, AReplayThatDoesNotFinishTheLevelIsNotWon) {
  struct Case {
    const char* text;
    const char* outcome;
  };
  const Case cases[] = {
      // Nothing pressed: the level is placed and time runs out.
      {"@level 1\n", "not won level 1 after 600 frames\n"},
      // Blue alone at its door: one door open is no win.
      {"@level 1\n0 key_down RightArrow\n241 key_up RightArrow\n", "not won level 1 after 842 frames\n"},
      // A level that does not exist is never placed.
      {"@level 99\n0 key_down RightArrow\n", "not won level 99 after 0 frames\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Played p = Play({"--replay", Write("hopeless.replay", c.text).string()});
    EXPECT_EQ(p.exitCode, 1) << p.err;
    EXPECT_EQ(p.out, c.outcome);
  }
}

TEST_F(Replays, ABadReplayIsRefusedBeforeTheGameStarts) {
  const std::pair<const char*, const char*> cases[] = {
      {"0 key_down RightArrow\n", "no \"@level N\" line names the level"},
      {"@level three\n", "\"@level three\" is not a level number"},
      {"@level 0\n", "\"@level 0\" is not a level number"},
      {"@level 1\n5 jump\n", "bad.replay:2: unknown event"},
  };
  for (const auto& [text, what] : cases) {
    SCOPED_TRACE(text);
    const fs::path file = Write("bad.replay", text);
    const Played p = Play({"--replay", file.string()});
    EXPECT_EQ(p.exitCode, 2);
    EXPECT_NE(p.err.find(what), std::string::npos) << p.err;
    EXPECT_NE(p.err.find(file.string()), std::string::npos) << p.err;
    EXPECT_EQ(p.out, "");
  }
  const Played missing = Play({"--replay", (dir_ / "none.replay").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("none.replay"), std::string::npos) << missing.err;
}

}  // namespace
