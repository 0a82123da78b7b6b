/*
 * Exercises ReadWholeFile on real file-system objects: regular files, links, a FIFO, a device, a
 * directory and paths that lead nowhere. Each test gets its own temporary directory from the
 * fixture, and expected errors are compared with the path in front, as callers see them.
 */
#include "engine/base/file_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string.
    std::string pattern = (fs::temp_directory_path() / "whole-file-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override {
    // With an error code, remove_all reports a file-system failure here instead of throwing out of
    // the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(WholeFileTest, ReadsRegularFilesAndFilesOfUnknownSize) {
  // The explicit length keeps the embedded zero byte; without it the string would end after "one".
  std::ofstream(dir_ / "a.txt", std::ios::binary) << std::string("one\0two", 7);
  fs::create_symlink(dir_ / "a.txt", dir_ / "link");
  for (const char* name : {"a.txt", "link"}) {
    WholeFile f = ReadWholeFile(dir_ / name);
    ASSERT_TRUE(f) << f.error;
    EXPECT_EQ(f.bytes, std::string("one\0two", 7));
  }
  // The process file system reports no size; the reader reads to the end all the same.
  WholeFile status = ReadWholeFile("/proc/self/status");
  ASSERT_TRUE(status) << status.error;
  EXPECT_THAT(status.bytes, HasSubstr("Pid:"));
}

TEST_F(WholeFileTest, RefusesWhatIsNoRegularFileNamingIt) {
  struct Case {
    const char* what;
    // Creates the object inside the test's directory, if one is needed, and returns the path to
    // read.
    std::function<fs::path(const fs::path&)> make;
    const char* error;
    bool missing;
  };
  const std::vector<Case> cases = {
      {"missing", [](const fs::path& d) { return d / "none"; }, "cannot be read: No such file or directory", true},
      {"below a file",
       [](const fs::path& d) {
         // The temporary stream closes at the end of this statement, so the file is in place
         // before a path through it is returned.
         std::ofstream(d / "plain") << "x";
         return d / "plain" / "f";
       },
       "cannot be read: Not a directory", true},
      {"dangling link",
       [](const fs::path& d) {
         fs::create_symlink(d / "gone", d / "dangling");
         return d / "dangling";
       },
       "cannot be read: No such file or directory", true},
      {"FIFO",
       [](const fs::path& d) {
         ::mkfifo((d / "pipe").c_str(), 0600);
         return d / "pipe";
       },
       "is a FIFO, not a regular file", false},
      {"link to a FIFO",
       [](const fs::path& d) {
         ::mkfifo((d / "pipe2").c_str(), 0600);
         // stat follows the link, so the error names the kind of the target but the path of the
         // link.
         fs::create_symlink(d / "pipe2", d / "to-pipe");
         return d / "to-pipe";
       },
       "is a FIFO, not a regular file", false},
      {"endless device", [](const fs::path&) { return fs::path("/dev/zero"); }, "is a character device, not a regular file",
       false},
      {"directory", [](const fs::path& d) { return d; }, "is a directory, not a regular file", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path p = c.make(dir_);
    WholeFile f = ReadWholeFile(p);
    EXPECT_FALSE(f);
    EXPECT_EQ(f.error, p.string() + " " + c.error);
    // Only paths that lead to nothing count as missing; an existing object of the wrong kind does
    // not.
    EXPECT_EQ(f.missing, c.missing);
    EXPECT_TRUE(f.bytes.empty());
  }
}

TEST_F(WholeFileTest, StopsAtTheLimit) {
  std::ofstream(dir_ / "big", std::ios::binary) << std::string(2048, 'x');
  // The limit is inclusive: 2048 bytes pass at 2048, and at 2047 the size from stat is enough to
  // refuse the file before it is opened.
  EXPECT_TRUE(ReadWholeFile(dir_ / "big", 2048));
  WholeFile over = ReadWholeFile(dir_ / "big", 2047);
  EXPECT_EQ(over.error, (dir_ / "big").string() + " is 2048 bytes, more than the limit of 2047 bytes");
  // A file of no reported size is stopped while it is read.
  WholeFile proc = ReadWholeFile("/proc/self/status", 16);
  // The reported size of 0 passes the first check, so the refusal comes from the read loop, whose
  // message cannot give the file's size.
  EXPECT_THAT(proc.error, HasSubstr("is more than the limit of 16 bytes"));
  EXPECT_TRUE(proc.bytes.empty());
}

}  // namespace
}  // namespace engine
