// Runs the built game executable as a child process and checks what it says and leaves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_options.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::MatchesRegex;

namespace {

// The exit code stays at -1 when the child was ended by a signal, so a crash cannot pass for a
// status of 0.
struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that does not exist reads as an empty string, which lets a test poll for output the child
// has yet to write.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Empty lines inside the text are kept, but a final newline adds no extra entry: "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

// Gives each test its own scratch folder, named after the process and the test so that parallel
// runs do not collide. Run() is Start() followed by Wait(); a test that must act on the live
// process calls the two itself with the same tag.
class RedblueRun : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("redblue_app_" + std::to_string(::getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left behind, since stored progress
    // would change how the game starts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  RunResult Run(const std::vector<std::string>& args, const std::string& tag, const std::string& workDir = "") {
    return Wait(Start(args, tag, workDir), tag);
  }

  // Starts the executable with stdout and stderr going to files named after `tag`.
  pid_t Start(const std::vector<std::string>& args, const std::string& tag, const std::string& workDir = "") {
    const auto outPath = dir / (tag + ".out");
    const auto errPath = dir / (tag + ".err");
    // Built before the fork, so the child has only the pointer array left to prepare. The first
    // entry serves both as the path to execute and as the program's own name.
    std::vector<std::string> argvText{REDBLUE_EXECUTABLE};
    argvText.insert(argvText.end(), args.begin(), args.end());
    pid_t pid = fork();
    if (pid == 0) {
      // The child leaves through _exit on failure, so the test program's exit handlers and
      // buffered output do not run a second time. Status 126 means the folder could not be
      // entered, 127 that the executable could not be started.
      if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) ::_exit(126);
      int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      // No display: the run must not depend on the machine it runs on.
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      // execv wants a null-terminated array of mutable pointers; these point into argvText, which
      // stays alive until the new program replaces this one.
      std::vector<char*> argvPtrs;
      for (auto& a : argvText) argvPtrs.push_back(a.data());
      argvPtrs.push_back(nullptr);
      ::execv(argvPtrs[0], argvPtrs.data());
      ::_exit(127);
    }
    return pid;
  }

  RunResult Wait(pid_t pid, const std::string& tag) {
    const auto outPath = dir / (tag + ".out");
    const auto errPath = dir / (tag + ".err");
    RunResult r;
    int status = 0;
    // A signal delivered to the test process can interrupt the wait, so it is repeated until the
    // child has really been collected; only then are its output files complete.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    return r;
  }

  // The log lines of one severity whose text starts with `prefix`, prefix removed.
  static std::vector<std::string> Logged(const std::string& err, const std::string& severity,
                                         const std::string& prefix) {
    std::vector<std::string> out;
    // With "INFO" and "CreateInstance:" the line "[INFO] CreateInstance:EventRouter" yields
    // "EventRouter". The head must stand at the start of the line, so text quoted later in a
    // message does not match.
    const std::string head = "[" + severity + "] " + prefix;
    for (const auto& line : Lines(err))
      if (line.rfind(head, 0) == 0) out.push_back(line.substr(head.size()));
    return out;
  }

  std::filesystem::path dir;
};

}  // namespace

TEST_F(RedblueRun, HeadlessRunStartsAndTearsDownTheFrameworkInOrder) {
  const auto data = dir / "data";
  RunResult r = Run({"--headless", "--frames", "120", "--data-dir", data.string()}, "run");
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // The order has to equal the startUp list in ComposeGameSystem, and the next check does the same
  // for tearDown.
  EXPECT_THAT(Logged(r.err, "INFO", "CreateInstance:"),
              ElementsAre("GameHttpNet", "CTextManager", "EventRouter", "CTimerManager", "AbAtlasMgr",
                          "UGUI.CUIManager", "CGameStateMgr", "CGameObjectPool", "UniGameLib.VostraSceneMgr",
                          "GameDataMgr"));
  EXPECT_THAT(Logged(r.err, "INFO", "DestroyInstance:"),
              ElementsAre("EventRouter", "CTimerManager", "AbAtlasMgr", "CGameStateMgr", "UGUI.CUIManager",
                          "CGameObjectPool", "UniGameLib.VostraSceneMgr", "GameDataMgr", "CTextManager",
                          "GameHttpNet"));
  EXPECT_THAT(Logged(r.err, "INFO", "setTargetFrameRate:"), ElementsAre("60"));
  EXPECT_THAT(Logged(r.err, "INFO", "OnApplicationQuit:"),
              ElementsAre(MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{2}_[0-9]{2}_[0-9]{2}")));
  // One empty entry means the line was logged exactly once with nothing after the prefix. It is
  // written at error severity even in a good run, so tests cannot simply demand a log without
  // errors.
  EXPECT_THAT(Logged(r.err, "ERROR", "InitGameSystem TearDown"), ElementsAre(""));

  // In this order: created, prepared, frames, quit, torn down, destroyed.
  std::vector<std::string> milestones;
  // Collects the matched prefixes in the order they appear, so a milestone that is missing,
  // repeated or out of place fails the comparison below.
  for (const auto& line : Lines(r.err)) {
    for (const char* m : {"[INFO] CreateInstance:GameDataMgr", "[INFO] setTargetFrameRate:", "[INFO] OnApplicationQuit:",
                          "[ERROR] InitGameSystem TearDown", "[INFO] DestroyInstance:GameHttpNet"})
      if (line.rfind(m, 0) == 0) milestones.push_back(m);
  }
  EXPECT_THAT(milestones, ElementsAre("[INFO] CreateInstance:GameDataMgr", "[INFO] setTargetFrameRate:",
                                      "[INFO] OnApplicationQuit:", "[ERROR] InitGameSystem TearDown",
                                      "[INFO] DestroyInstance:GameHttpNet"));

  // Every line on stderr is also in the log file under the writable path.
  const std::string file = ReadAll(data / "redblue.log");
  for (const auto& line : Lines(r.err)) {
    // Log lines begin with a bracketed severity; messages printed straight to stderr, such as
    // main's "redblue: ..." lines, do not and are passed over.
    if (line.rfind("[", 0) == 0) {
      EXPECT_NE(file.find(line), std::string::npos) << line;
    }
  }
}

TEST_F(RedblueRun, TwoRunsReachTheSameStateFrameForFrame) {
  // Both runs use the same folder, so the second starts from what the first one stored; the traced
  // lines must not depend on that.
  const std::vector<std::string> args = {"--headless", "--frames", "120", "--trace-state", "--data-dir",
                                         (dir / "data").string()};
  RunResult a = Run(args, "a");
  RunResult b = Run(args, "b");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  const auto lines = Lines(a.out);
  std::size_t frames = 0, timers = 0, calls = 0;
  for (const auto& l : lines) {
    // Each comparison adds 0 or 1, so the three sums count lines by their opening words.
    frames += l.rfind("frame=", 0) == 0;
    timers += l.rfind("timer fired", 0) == 0;
    calls += l.rfind("hub call", 0) == 0;
  }
  EXPECT_EQ(frames, 120u);
  // 120 frames: the 250 ms probe timer fires every 16 frames of 16 ms (7 times), the 0.5 s
  // probe call every 30 frames of 1/60 s (4 times).
  EXPECT_EQ(timers, 7u);
  EXPECT_EQ(calls, 4u);
  // Compared as separate lines, so a failure points to the first frame where the runs part.
  EXPECT_THAT(Lines(b.out), ElementsAreArray(lines));
}

TEST_F(RedblueRun, ScreenshotOfTheLastFrame) {
  const auto shot = dir / "shot.png";
  RunResult r = Run({"--headless", "--frames", "3", "--screenshot", shot.string(), "--data-dir", (dir / "d").string()},
                    "shot");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string png = ReadAll(shot);
  // An assertion, because the signature check below needs eight bytes to look at; a missing
  // screenshot reads as empty and stops here.
  ASSERT_GE(png.size(), 8u);
  // Only the PNG signature is compared, not the picture. The explicit length of 8 takes exactly
  // the signature bytes.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(RedblueRun, WithoutADisplayTheGameRunsHeadlessAndSaysSo) {
  // --headless is left out on purpose: Start() removes both display variables, so main has to fall
  // back by itself.
  RunResult r = Run({"--frames", "2", "--data-dir", (dir / "d").string()}, "nodisplay");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("no display found; running headless"), std::string::npos);
  EXPECT_THAT(Logged(r.err, "ERROR", "InitGameSystem TearDown"), ElementsAre(""));
}

// Calls the parser directly, without a child process or the fixture's folder.
TEST(AppOptions, ArgumentsAndTheirErrors) {
  auto ok = app::ParseArguments(
      {"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--screenshot", "s.png", "--replay", "l.replay"});
  EXPECT_TRUE(ok.error.empty());
  EXPECT_TRUE(ok.options.headless);
  // Comparing the optional with a number also fails when it is unset, so no separate check is
  // needed.
  EXPECT_EQ(ok.options.frames, 120);
  EXPECT_EQ(ok.options.dataDir, "/tmp/x");
  EXPECT_EQ(ok.options.screenshot, "s.png");
  EXPECT_EQ(ok.options.replay, "l.replay");
  // Covers a missing value, text in place of a number, a negative count and an unknown name. Each
  // entry must leave an error; the wording is not checked here.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--data-dir"}, {"--replay"}, {"--what"}})
    EXPECT_FALSE(app::ParseArguments(bad).error.empty()) << bad[0];
}

TEST_F(RedblueRun, BadArgumentsEndWithUsage) {
  // Needs no data folder, because main returns 2 before it sets any path or starts the engine.
  RunResult r = Run({"--frames", "x"}, "bad");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("usage: redblue"), std::string::npos);
}

TEST_F(RedblueRun, StartUpAsksTheDesktopHostAndTheNextRunReadsWhatThisOneStored) {
  const auto data = dir / "data";
  RunResult first = Run({"--headless", "--frames", "600", "--data-dir", data.string()}, "first");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.err.find("[INFO] 开始===="), std::string::npos);

  // The start-up record's device and attribution queries reach the host, which logs them.
  const std::string host = ReadAll(data / "host-events.log");
  for (const char* query : {"query mobileId = ", "query appVersion = 1", "query lang = ", "query installDays = "})
    EXPECT_NE(host.find(query), std::string::npos) << query;
  // Ten seconds: the loading screen, then the main screen.
  const auto loading = host.find("statEvent event=show_gameloading_page");
  const auto home = host.find("statEvent event=show_home_page");
  EXPECT_NE(loading, std::string::npos) << host;
  EXPECT_NE(home, std::string::npos) << host;
  // Offsets in the event file stand for time, as events logged later come further down.
  EXPECT_LT(loading, home);

  // The first run stored the application version it first saw.
  const auto settings = data / "settings.json";
  std::string stored = ReadAll(settings);
  const std::string firstSeen = "\"FistGetAppVersion\": 1";
  // Has to hold before the edit below: replace() throws when the text was not found.
  ASSERT_NE(stored.find(firstSeen), std::string::npos) << stored;

  // As if an older version had been installed first: the next run must keep what is stored
  // instead of taking itself for a new install.
  stored.replace(stored.find(firstSeen), firstSeen.size(), "\"FistGetAppVersion\": 7");
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before the second run reads it.
  std::ofstream(settings, std::ios::binary | std::ios::trunc) << stored;
  RunResult second = Run({"--headless", "--frames", "10", "--data-dir", data.string()}, "second");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // This build reports version 1, so a 7 that survives shows the stored value was kept and not
  // written afresh.
  EXPECT_NE(ReadAll(settings).find("\"FistGetAppVersion\": 7"), std::string::npos) << ReadAll(settings);
}

TEST_F(RedblueRun, HelpPrintsTheUsageAndAnUnknownOptionIsNamed) {
  RunResult help = Run({"--help"}, "help");
  EXPECT_EQ(help.exitCode, 0);
  // rfind with position 0 tests for a prefix: the usage must be the very first thing on stdout.
  EXPECT_EQ(help.out.rfind("usage: redblue", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");

  // --headless is accepted, then parsing stops at --colour, so "red" is never examined and the
  // message names the option itself.
  RunResult unknown = Run({"--headless", "--colour", "red"}, "unknown");
  EXPECT_EQ(unknown.exitCode, 2);
  // For a bad argument the usage goes to stderr, which keeps stdout empty for scripts that read
  // it.
  EXPECT_EQ(unknown.out, "");
  EXPECT_NE(unknown.err.find("unknown argument \"--colour\""), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("usage: redblue"), std::string::npos);
}

TEST_F(RedblueRun, TheAssetsAreFoundFromAnyWorkingFolder) {
  const auto elsewhere = dir / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // Neither the root folder nor a new empty one holds any assets, so a path taken relative to the
  // working folder would fail in both.
  for (const std::string& workDir : {std::string("/"), elsewhere.string()}) {
    SCOPED_TRACE(workDir);
    RunResult r = Run({"--headless", "--frames", "60", "--data-dir", (dir / "d").string()}, "where", workDir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A resource that cannot be found is looked for in the log as well, so the test does not rest
    // on the exit status alone.
    EXPECT_EQ(r.err.find("no template resource"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[INFO] 开始===="), std::string::npos) << r.err;
  }
}

TEST_F(RedblueRun, SigtermEndsTheRunThroughTheQuitHooks) {
  const std::string tag = "term";
  // At 60 frames per second of game time this limit is far beyond what the test waits for, so the
  // run can end only through the signal.
  pid_t pid = Start({"--headless", "--frames", "100000000", "--data-dir", (dir / "d").string()}, tag);
  // Once the frames run (the loading state is entered in them), the signal is the driver's.
  bool running = false;
  // Polls every 10 ms for up to 6000 rounds, about a minute, and stops as soon as the marker
  // appears.
  for (int i = 0; i < 6000 && !running; ++i) {
    running = ReadAll(dir / (tag + ".err")).find("开始====") != std::string::npos;
    if (!running) ::usleep(10000);
  }
  ASSERT_TRUE(running) << ReadAll(dir / (tag + ".err"));
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  RunResult r = Wait(pid, tag);
  // A status of 0 shows that the signal was handled: its default action would kill the process and
  // Wait() would report -1.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("[INFO] quitting on TERM"), std::string::npos);
  // The quit hook must run once, not once for the signal and again for the end of the run.
  EXPECT_THAT(Logged(r.err, "INFO", "OnApplicationQuit:"), testing::SizeIs(1));
  EXPECT_THAT(Logged(r.err, "ERROR", "InitGameSystem TearDown"), ElementsAre(""));
  EXPECT_THAT(Logged(r.err, "INFO", "DestroyInstance:"), testing::SizeIs(10));
}

TEST_F(RedblueRun, AnUnusableWritableFolderIsReportedOnceAndTheGameStillRuns) {
  // A regular file that blocks the folder in both cases: the first names it directly, the second a
  // path beneath it.
  std::ofstream(dir / "plain") << "x";
  struct Case {
    const char* what;
    std::filesystem::path data;
    const char* cause;
  };
  // Root may write anywhere, but not into a regular file nor below one.
  const std::vector<Case> cases = {
      {"a file in its place", dir / "plain", "is a regular file, not a folder"},
      {"below a file", dir / "plain" / "data", "cannot be created: Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = Run({"--headless", "--frames", "30", "--data-dir", c.data.string()}, "unusable");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string folder = c.data.string() + "/";
    // A single expected element also checks that the problem is logged just once over the 30
    // frames. The folder is reported with a trailing slash, hence the one added to it above.
    EXPECT_THAT(Logged(r.err, "ERROR", "the writable folder "),
                ElementsAre(folder + " " + c.cause + "; progress will not be saved"));
    EXPECT_THAT(Logged(r.err, "ERROR", "the log file "),
                ElementsAre(MatchesRegex(".*/redblue.log cannot be opened: Not a directory")));
    EXPECT_THAT(Logged(r.err, "INFO", "DestroyInstance:"), testing::SizeIs(10));
  }
  // The file in the way must come through both runs untouched, neither replaced by a folder nor
  // written to.
  EXPECT_EQ(ReadAll(dir / "plain"), "x");
}

TEST_F(RedblueRun, TheLogAndHostEventFilesAreOwnerOnly) {
  const auto data = dir / "data";
  RunResult r = Run({"--headless", "--frames", "30", "--data-dir", data.string()}, "modes");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // All three files are there after 30 frames; stat() failing on one of them ends the test.
  for (const char* name : {"redblue.log", "host-events.log", "settings.json"}) {
    SCOPED_TRACE(name);
    struct stat st {};
    ASSERT_EQ(::stat((data / name).c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}
