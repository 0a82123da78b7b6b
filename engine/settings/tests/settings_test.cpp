/*
 * Checks Settings through its public methods and the real files it writes: kinds of value, key
 * order, broken files, refused text, failed writes, threads and sudden kills. Each test makes a
 * temporary folder of its own, and many open the same file a second time, since only a fresh
 * object shows what reached the disk. The log store is shared by the whole process, so the tests
 * that look for errors clear it first. The kill test forks writers that continue one known
 * sequence of writes, and works out from the stored keys how far that sequence got.
 */
#include "engine/settings/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "engine/device/paths.h"
#include "engine/log/log_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns a fresh folder and removes it with all its contents on destruction. Declared ahead of the
// Settings objects in a test, it is destroyed after them.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the trailing X characters in place, so the pattern has to be a writable
    // string rather than a literal.
    std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The error_code form does not report failure by throwing, which inside a destructor would end
    // the test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Reads bytes unchanged. A file that cannot be opened gives an empty string, the same as an empty
// file.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

bool LoggedError(const std::string& part) {
  for (const auto& e : LogStore::Instance().Recent())
    if (e.severity == LogSeverity::Error && e.message.find(part) != std::string::npos) return true;
  return false;
}

// Directory iteration has no defined order, so the names are sorted to make them comparable with a
// fixed list.
std::vector<fs::path> FolderEntries(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Settings, ValuesReadBackByKindAndSurviveReopening) {
  TempFolder dir;
  // The "nested" folder does not exist yet, so this also relies on Open creating it.
  const fs::path file = dir.path() / "nested" / "settings.json";
  {
    auto s = Settings::Open(file);
    s->SetInt("GameLevel", 7);
    // 0.25 has an exact binary form, so the trip through double and JSON text returns the same
    // float and exact comparison works.
    s->SetFloat("volume", 0.25f);
    s->SetString("userToken", "tok-123");
    s->SetString("Localization_Type", "中文");
    s->SetInt("negative", -42);
  }
  auto s = Settings::Open(file);

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // A key read as another kind than it holds reads as the default, like a missing key.
  const Case cases[] = {
      {"GameLevel", 7, 0.0f, ""},          {"volume", 0, 0.25f, ""},  {"userToken", 0, 0.0f, "tok-123"},
      {"Localization_Type", 0, 0.0f, "中文"}, {"negative", -42, 0.0f, ""}, {"missing", 0, 0.0f, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(s->GetInt(c.key), c.asInt);
    EXPECT_EQ(s->GetFloat(c.key), c.asFloat);
    EXPECT_EQ(s->GetString(c.key), c.asString);
  }
  EXPECT_EQ(s->GetInt("missing", 5), 5);
  EXPECT_EQ(s->GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(s->GetString("missing", "dflt"), "dflt");
  EXPECT_EQ(s->GetString("GameLevel", "dflt"), "dflt");
  EXPECT_TRUE(s->HasKey("volume"));
  EXPECT_FALSE(s->HasKey("missing"));

  // The same number as another kind is a new value, not "unchanged".
  s->SetInt("kind", 3);
  // JSON compares 3 and 3.0 as equal, so SetValue also compares the kinds. Were this write
  // skipped, GetInt below would return 3 instead of its default of -1.
  s->SetFloat("kind", 3.0f);
  EXPECT_EQ(s->GetInt("kind", -1), -1);
  EXPECT_EQ(Settings::Open(file)->GetFloat("kind"), 3.0f);
}

TEST(Settings, KeysKeepTheirFirstWrittenOrderThroughChangesDeletesAndReloads) {
  TempFolder dir;
  const fs::path file = dir.path() / "settings.json";
  {
    auto s = Settings::Open(file);
    s->SetInt("zeta", 1);
    s->SetInt("alpha", 2);
    s->SetString("mid", "x");
    s->SetInt("zeta", 3);  // a change keeps the place
    s->DeleteKey("alpha");
    s->SetInt("alpha", 4);  // deleted and written again: now last
    // The order goes zeta, alpha, mid; then zeta, mid after the delete; then alpha is appended at
    // the end.
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"zeta", "mid", "alpha"}));
  }
  auto s = Settings::Open(file);
  EXPECT_EQ(s->Keys(), (std::vector<std::string>{"zeta", "mid", "alpha"}));
  EXPECT_EQ(s->GetInt("zeta"), 3);

  s->DeleteAll();
  EXPECT_TRUE(Settings::Open(file)->Keys().empty());
}

TEST(Settings, FileIsOwnerOnlyAndLeavesNoTemporaryBehind) {
  TempFolder dir;
  const fs::path file = dir.path() / "settings.json";
  auto s = Settings::Open(file);
  s->SetString("userToken", "secret-token");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mode is that of the temporary file, created with 0600; the rename carries it over to the
  // final name.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<fs::path>{"settings.json"});
}

TEST(Settings, BrokenFileIsKeptAsideReportedAndDefaultsApply) {
  // The second and fourth texts are valid JSON but not objects; the others, the empty text among
  // them, do not parse at all. Both ways must end in the same set-aside path.
  const char* broken[] = {"{\"GameLevel\": 3,", "[1, 2, 3]", "", "\"just text\"", "\x01\x02 binary"};
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    TempFolder dir;
    const fs::path file = dir.path() / "settings.json";
    WriteFile(file, text);
    LogStore::Instance().ClearRecent();

    auto s = Settings::Open(file);
    EXPECT_TRUE(s->Keys().empty());
    EXPECT_EQ(s->GetInt("GameLevel"), 0);
    ASSERT_FALSE(s->SetAsidePath().empty());
    EXPECT_EQ(s->SetAsidePath().parent_path(), dir.path());
    // rfind with position 0 can match only at the start, so this is a prefix test; the time stamp
    // after it varies.
    EXPECT_EQ(s->SetAsidePath().filename().string().rfind("settings.json.broken-", 0), 0u);
    EXPECT_EQ(ReadFile(s->SetAsidePath()), text);  // kept as it was, for inspection
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(LoggedError(s->SetAsidePath().string()));

    // The next write makes a good file again; the broken one stays aside.
    s->SetInt("GameLevel", 2);
    // The setter writes before it returns, so a second object can read the value while the first
    // is still open.
    EXPECT_EQ(Settings::Open(file)->GetInt("GameLevel"), 2);
    EXPECT_TRUE(fs::exists(s->SetAsidePath()));
  }
}

// Count of error lines containing `part`.
int ErrorsWith(const std::string& part) {
  int n = 0;
  for (const auto& e : LogStore::Instance().Recent())
    n += e.severity == LogSeverity::Error && e.message.find(part) != std::string::npos;
  return n;
}

// Nested(3) gives "[[[]]]". Wrapped in an object, the result has depth + 1 levels.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Settings, WhatIsNoRegularFileOrTooLargeOrTooDeepIsSetAsideNamingWhy) {
  struct Case {
    const char* what;
    // Returns nothing because gtest's ASSERT macros can be used only in functions that return
    // void.
    std::function<void(const fs::path& file, const fs::path& dir)> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      // Reading a FIFO would wait for a writer forever; an endless device would fill memory.
      {"a FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is a FIFO"},
      {"a link to a FIFO",
       [](const fs::path& f, const fs::path& d) {
         // The pipe lies beside the link. Setting aside renames the link itself, so the pipe stays
         // where it is.
         ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
         fs::create_symlink(d / "pipe", f);
       },
       "is a FIFO"},
      {"a link to an endless device", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
       "is a character device"},
      {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, "is a directory"},
      {"a link to a folder", [](const fs::path& f, const fs::path& d) { fs::create_directory_symlink(d, f); },
       "is a directory"},
      {"too large",
       [](const fs::path& f, const fs::path&) {
         // The padding alone equals the limit and the JSON around it adds 8 bytes. The text is
         // otherwise valid, so only its size can cause the refusal.
         WriteFile(f, "{\"a\": 1" + std::string(Settings::kMaxFileSize, ' ') + "}");
       },
       "more than the limit of 4 MiB"},
      {"nested too deep",
       [](const fs::path& f, const fs::path&) { WriteFile(f, "{\"a\": " + Nested(Settings::kMaxDepth) + "}"); },
       "nests deeper than 200 levels"},
      {"very deep", [](const fs::path& f, const fs::path&) { WriteFile(f, "{\"a\": " + Nested(200000) + "}"); },
       "nests deeper than 200 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const fs::path file = dir.path() / "settings.json";
    c.make(file, dir.path());
    LogStore::Instance().ClearRecent();

    auto s = Settings::Open(file);
    EXPECT_TRUE(s->Keys().empty());
    ASSERT_FALSE(s->SetAsidePath().empty());
    // Load puts the reason and the new path into one log line, so exactly one error may name the
    // reason.
    EXPECT_EQ(ErrorsWith(std::string(c.reason)), 1);
    EXPECT_TRUE(LoggedError(s->SetAsidePath().string()));
    s->SetInt("GameLevel", 2);
    // symlink_status does not follow links, so this fails if the write had gone through a link
    // instead of putting a regular file in its place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(Settings::Open(file)->GetInt("GameLevel"), 2);
  }
}

TEST(Settings, ADeepButAllowedValueKeepsTheFileSmall) {
  // 200 levels in all (the object itself is one), each array holding many numbers: written
  // pretty-printed, every number would get a line indented by its depth.
  std::string deep;
  // Adds 199 arrays. The parser counts the outer object as depth 0, so the innermost array is at
  // 199, just under the limit of 200; one more would be refused.
  for (int i = 1; i < Settings::kMaxDepth; ++i) deep += "[";
  std::string numbers;
  for (int i = 0; i < 5000; ++i) numbers += (i ? ",1" : "1");
  deep += numbers + std::string(Settings::kMaxDepth - 1, ']');
  TempFolder dir;
  const fs::path file = dir.path() / "settings.json";
  const std::string text = "{\"deep\": " + deep + "}";
  WriteFile(file, text);
  auto s = Settings::Open(file);
  ASSERT_TRUE(s->SetAsidePath().empty());
  s->SetInt("GameLevel", 1);
  // The rewrite adds 23 bytes here: 2 for the line break and indent before "deep" less none
  // removed, and 21 for the new key's line and the closing lines, less the old closing brace and
  // one space's worth of layout.
  EXPECT_LT(fs::file_size(file), text.size() + 64);
  auto again = Settings::Open(file);
  EXPECT_EQ(again->Keys(), (std::vector<std::string>{"deep", "GameLevel"}));
  EXPECT_EQ(ReadFile(file), "{\n  \"deep\": " + deep + ",\n  \"GameLevel\": 1\n}\n");
}

TEST(Settings, TextThatIsNotUtf8IsRefusedAndLaterWritesStillWork) {
  TempFolder dir;
  const fs::path file = dir.path() / "settings.json";
  auto s = Settings::Open(file);
  s->SetString("name", "ok");
  LogStore::Instance().ClearRecent();
  // The bytes 0xff and 0xfe cannot occur anywhere in UTF-8 text.
  const std::string bad = "player\xff\xfe";
  s->SetString("name", bad);
  s->SetString(bad, "value");
  s->SetInt(bad, 3);
  // One error for each refused call: a bad value, a bad key with a text, and a bad key with an
  // integer.
  EXPECT_EQ(ErrorsWith("is not valid UTF-8 text; not stored"), 3);
  EXPECT_EQ(s->GetString("name"), "ok");
  EXPECT_EQ(s->Keys(), std::vector<std::string>{"name"});
  s->SetString("nick", "红蓝");
  // Every write serializes all the values, so one bad text held in memory would make this save
  // fail too.
  EXPECT_TRUE(s->Save());
  auto reread = Settings::Open(file);
  EXPECT_TRUE(reread->SetAsidePath().empty());
  EXPECT_EQ(reread->GetString("nick"), "红蓝");
  EXPECT_EQ(reread->GetString("name"), "ok");
}

TEST(Settings, AWriteFailureThatRepeatsIsReportedOnce) {
  TempFolder dir;
  WriteFile(dir.path() / "plain", "x");
  auto s = Settings::Open(dir.path() / "plain" / "settings.json");
  // Drops whatever opening logged, so that the count below covers the writes alone.
  LogStore::Instance().ClearRecent();
  // Each value differs from the one in memory, so all five calls attempt a write. The error text
  // names the folder and not the temporary file, so it stays equal and is logged once.
  for (int i = 0; i < 5; ++i) s->SetInt("GoldNumber", i);
  EXPECT_EQ(ErrorsWith("settings: cannot"), 1);
}

TEST(Settings, FailedWriteIsReportedAndTheValueStaysInMemory) {
  // A path below a regular file cannot be created, not even by root.
  TempFolder dir;
  WriteFile(dir.path() / "plain", "x");
  auto s = Settings::Open(dir.path() / "plain" / "settings.json");
  LogStore::Instance().ClearRecent();
  s->SetInt("GoldNumber", 10);
  // SetValue stores the value before it tries to write, so a failed write does not undo it.
  EXPECT_EQ(s->GetInt("GoldNumber"), 10);
  EXPECT_TRUE(LoggedError("settings: cannot"));
  EXPECT_FALSE(s->Save());
}

TEST(Settings, WritesFromSeveralThreadsAllLand) {
  TempFolder dir;
  const fs::path file = dir.path() / "settings.json";
  auto s = Settings::Open(file);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop changes it; the settings pointer can
    // be taken by reference because the threads are joined before it goes away.
    threads.emplace_back([&s, t] {
      for (int i = 0; i < 10; ++i) {
        s->SetInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
        (void)s->GetInt("t0_0");
      }
    });
  }
  for (auto& th : threads) th.join();
  auto reread = Settings::Open(file);
  // Four threads write ten keys each, none shared. Every write replaces the whole file, so a write
  // made from an outdated set of values would lose keys.
  EXPECT_EQ(reread->Keys().size(), 40u);
  EXPECT_EQ(reread->GetInt("t3_9"), 9);
}

TEST(Settings, InstanceLivesUnderTheWritablePath) {
  TempFolder dir;
  Paths::SetWritablePath(dir.path() / "data");
  // The path is read only when the instance is opened, so an instance left from earlier has to be
  // dropped after the path changes.
  Settings::ResetInstance();
  Settings::Instance().SetInt("NowUseLevel", 4);
  EXPECT_EQ(Settings::Instance().FilePath(), dir.path() / "data" / "settings.json");
  // Destroys the object in memory, so the value read next must come from the file.
  Settings::ResetInstance();
  EXPECT_EQ(Settings::Instance().GetInt("NowUseLevel"), 4);
  // Drops the instance while the folder still exists, so later users of it do not keep a path into
  // a removed folder.
  Settings::ResetInstance();
  Paths::Reset();
}

// The kill test's writer: write number i (from 1) sets slot "k<i % 7>", an integer for odd
// i and a long text for even i, so the state after any number of writes is known.
constexpr int kSlots = 7;

std::string SlotKey(int slot) { return "k" + std::to_string(slot); }
// The leading number lets a reader recover i, and the rest can be rebuilt from it. Blob(28) is
// "28:" followed by 3000 times 'c', as 28 % 26 is 2.
std::string Blob(int i) { return std::to_string(i) + ":" + std::string(3000, static_cast<char>('a' + i % 26)); }

// The number of writes `s` holds the result of, or nothing when it is no such state.
std::optional<int> WritesHeld(const Settings& s) {
  int n = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::string key = SlotKey(slot);
    if (!s.HasKey(key)) continue;
    // Stored integers are write numbers from 1 up, so -1 can only mean that the slot holds another
    // kind of value.
    int v = s.GetInt(key, -1);
    if (v < 0) {
      std::string text = s.GetString(key);
      // atoi stops at the colon. Rebuilding the whole text from that number then exposes a text
      // that was cut or altered.
      v = std::atoi(text.c_str());
      if (text != Blob(v)) return std::nullopt;
    }
    n = std::max(n, v);
  }
  std::vector<std::string> order;
  // Keys keep the place of their first write: after 3 writes the order is k1, k2, k3, and from the
  // seventh on it is k1 to k6, then k0. With no writes both lists are empty and the result is 0.
  for (int i = 1; i <= std::min(n, kSlots); ++i) order.push_back(SlotKey(i % kSlots));
  if (s.Keys() != order) return std::nullopt;
  for (int slot = 0; slot < kSlots; ++slot) {
    // For n = 10, slot 3 gives 10 and slot 5 gives 5. For n = 2, slot 5 gives -2, a slot not yet
    // written. Adding kSlots keeps the remainder from being negative when slot is greater than n.
    int latest = n - ((n - slot) % kSlots + kSlots) % kSlots;  // the last i <= n with i % 7 == slot
    const std::string key = SlotKey(slot);
    if (latest < 1) {
      if (s.HasKey(key)) return std::nullopt;
    } else if (latest % 2 == 1 ? s.GetInt(key, -1) != latest : s.GetString(key) != Blob(latest)) {
      return std::nullopt;
    }
  }
  return n;
}

// Writes until killed; tells `started` once its first write is done.
[[noreturn]] void RunWriter(const fs::path& file, int from, int started) {
  LogStore::Instance().SetEchoToStderr(false);
  auto s = Settings::Open(file);
  // Continues the sequence, so `from` must be the number of writes the file already holds;
  // otherwise WritesHeld would reject the state.
  for (int i = from + 1;; ++i) {
    if (i % 2 == 1) {
      s->SetInt(SlotKey(i % kSlots), i);
    } else {
      s->SetString(SlotKey(i % kSlots), Blob(i));
    }
    // The byte goes out only after the setter has returned, so the parent may then demand that
    // this write survived. _exit leaves without running the test program's own exit work.
    if (i == from + 1 && write(started, "x", 1) != 1) _exit(1);
  }
}

TEST(Settings, KilledWriterLeavesTheOldOrTheNewStateNeverAMix) {
  TempFolder dir;
  const fs::path file = dir.path() / "settings.json";
  // The fixed seed repeats the same delays from run to run, though scheduling still moves the
  // exact moment of the kill.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> delayUs(0, 6000);
  int writes = 0;
  for (int round = 0; round < 200; ++round) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // RunWriter does not return, so the child cannot go on into the parent's part of the loop.
    if (child == 0) RunWriter(file, writes, started[1]);
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // instead of blocking forever.
    close(started[1]);
    // Every other round lets the first write finish, so the sequence surely moves on;
    // the others may kill the writer anywhere, even while it opens the file.
    char byte;
    if (round % 2 == 0) {
      ASSERT_EQ(read(started[0], &byte, 1), 1);
    }
    usleep(static_cast<useconds_t>(delayUs(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Reaping has to come before Open: a process not yet waited for still answers kill(pid, 0),
    // and its temporary file would be kept as a live writer's.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Closed only once the child is gone; earlier, the child's write to the pipe could raise
    // SIGPIPE and end it by another signal than the one checked next.
    close(started[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    if (fs::exists(file)) {
      // The raw file is parsed before Open, which would move a broken one aside.
      auto parsed = nlohmann::json::parse(ReadFile(file), nullptr, false);
      ASSERT_FALSE(parsed.is_discarded()) << "round " << round;
    }
    auto s = Settings::Open(file);
    ASSERT_TRUE(s->SetAsidePath().empty()) << "round " << round;
    std::optional<int> held = WritesHeld(*s);
    ASSERT_TRUE(held.has_value()) << "round " << round << ": a state no sequence of writes gives";
    // The writer may have finished many writes before the kill, so this is a lower bound: one more
    // than before if the first was awaited, otherwise no fewer.
    ASSERT_GE(*held, writes + (round % 2 == 0 ? 1 : 0)) << "round " << round << ": a finished write was lost";
    // The next writer continues from what was actually found on disk.
    writes = *held;
  }
  // Opening cleared what the killed writers left half-made.
  Settings::Open(file);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<fs::path>{"settings.json"});
}

}  // namespace
}  // namespace engine
