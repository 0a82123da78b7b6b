/*
 * Exercises the process-wide log store: what an entry keeps, how secrets are masked in memory and
 * in the log file, and adding from several threads at once. The tests share that one store, so
 * each clears the recent entries before it starts, takes out the secrets it added and turns the
 * stderr echo back on at its end.
 */
#include <unistd.h>

#include "engine/log/log_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

TEST(LogStore, EntriesKeepSeverityStackAndMaskSecrets) {
  auto& store = engine::LogStore::Instance();
  store.SetEchoToStderr(false);
  store.ClearRecent();
  // The process id in the name keeps test processes running side by side from writing to the same
  // file.
  auto path = std::filesystem::temp_directory_path() / ("redblue_log_store_test_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(path);
  store.OpenFile(path);
  store.AddSecret("tok-123456");
  store.Add(engine::LogSeverity::Warn, "user token=tok-123456 end", false);
  store.Add(engine::LogSeverity::Error, "with stack", true);
  store.OpenFile({});
  store.RemoveSecret("tok-123456");

  auto recent = store.Recent();
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0].severity, engine::LogSeverity::Warn);
  EXPECT_EQ(recent[0].message, "user token=*** end");
  EXPECT_TRUE(recent[0].callStack.empty());
  EXPECT_FALSE(recent[1].callStack.empty());
  EXPECT_LT(recent[0].sequence, recent[1].sequence);

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The file is checked apart from the recent entries, since a secret could be masked in one and
  // still reach the other.
  EXPECT_EQ(text.str().find("tok-123456"), std::string::npos);
  EXPECT_NE(text.str().find("[WARN] user token=*** end"), std::string::npos);
  store.SetEchoToStderr(true);
}

TEST(LogStore, RegisteredSecretsOfAnyLengthAreMasked) {
  struct Case {
    const char* secret;
    const char* text;
    const char* logged;
  };
  // Short values (a bank code) are masked where they stand as a word of their own, so
  // that ordinary words and numbers around them stay readable.
  const Case cases[] = {
      {"ACCT-99887766", "cash-out to ACCT-99887766.", "cash-out to ***."},
      {"BCA", "bank BCA, account x", "bank ***, account x"},
      {"BCA", "BCA", "***"},
      {"BCA", "code=BCA;", "code=***;"},
      {"014", "bank 014 at frame 1014", "bank *** at frame 1014"},
      {"7", "pin 7 in 2017", "pin *** in 2017"},
      {"abc", "abcd xabc abc", "abcd xabc ***"},
      {"", "nothing to mask", "nothing to mask"},
  };
  auto& store = engine::LogStore::Instance();
  store.SetEchoToStderr(false);
  for (const auto& c : cases) {
    store.ClearRecent();
    // The row with the empty secret must change nothing, although an empty string can be found at
    // every position of a text.
    store.AddSecret(c.secret);
    store.Add(engine::LogSeverity::Error, c.text);
    // Removed before the next row, because the rows share one store: "BCA" left behind would also
    // mask the texts of later rows that held it.
    store.RemoveSecret(c.secret);
    auto recent = store.Recent();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].message, c.logged) << c.secret;
    EXPECT_EQ(store.Mask(c.text), c.text) << "still masked after removal: " << c.secret;
  }
  store.SetEchoToStderr(true);
}

TEST(LogStore, AcceptsEntriesFromManyThreads) {
  auto& store = engine::LogStore::Instance();
  store.SetEchoToStderr(false);
  store.ClearRecent();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) store.Add(engine::LogSeverity::Info, "x");
    });
  // Joining first makes sure that all 8 x 200 = 1600 entries are in before they are counted.
  for (auto& th : threads) th.join();
  auto recent = store.Recent();
  EXPECT_EQ(recent.size(), 1600u);
  // Strictly rising numbers show both that no two threads got the same sequence and that the
  // entries are listed in that order.
  for (std::size_t i = 1; i < recent.size(); ++i)
    EXPECT_LT(recent[i - 1].sequence, recent[i].sequence);
  store.SetEchoToStderr(true);
}

}  // namespace
