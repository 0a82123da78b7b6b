/*
 * Runs CFileManager against real files and checks return values, failure reports and error log
 * lines together. The fixture gives each of its tests a fresh temporary folder, redirects the
 * static failure callback into a vector and empties the shared log, so a test can tell a quiet
 * negative answer from a reported failure. CFileManager, the log, the engine paths and the host
 * bridge hold process-wide state, so tests must put back what they change; TearDown covers the
 * callback, both kinds of paths and the buffer lock. The path rules are plain string work and run
 * from a table without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file/file_manager.h"
#include "core/bridge/desktop_host.h"
#include "engine/device/paths.h"
#include "engine/log/log_store.h"

namespace fs = std::filesystem;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Op = CFileManager::enFileOperation;

// One call of the failure callback. The strings are copies, because the callback receives
// references, and the exception is reduced to whether there was one.
struct Report {
  std::string path;
  std::string text;
  Op kind;
  bool hasError;
};

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Reads through the standard library rather than CFileManager, so checks on writes do not depend
// on the reader under test. A file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first, since ofstream does not. Opening truncates, so a second Put on
// one path replaces the content, and the temporary stream closes at the end of the statement,
// before the next read.
void Put(const fs::path& p, const std::string& content) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/redblue-file-XXXXXX";
    root = mkdtemp(pattern);
    // The delegate is static but the lambda captures this fixture. Without the reset in TearDown,
    // a later failure would push into a destroyed vector.
    CFileManager::s_delegateOnOperateFileFail =
        [this](const std::string& path, const std::string& text, Op kind, std::exception_ptr ex) {
          reports.push_back({path, text, kind, static_cast<bool>(ex)});
        };
    engine::LogStore::Instance().ClearRecent();
  }
  void TearDown() override {
    CFileManager::ResetFailureDelegate();
    CFileManager::ResetCachedPaths();
    engine::Paths::Reset();
    // The lock flag outlives the test. If it stayed set, the next test to lock the buffer would
    // find an extra assertion line in its log.
    if (CFileManager::IsFileBufferLocked()) CFileManager::UnLockFileBuffer();
    fs::remove_all(root);
  }
  std::string P(const std::string& rel) const { return (root / rel).string(); }
  // Keeps only lines of Error severity, so other logging does not disturb tests that expect an
  // exact list.
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const auto& e : engine::LogStore::Instance().Recent())
      if (e.severity == engine::LogSeverity::Error) lines.push_back(e.message);
    return lines;
  }

  fs::path root;
  std::vector<Report> reports;
};

TEST_F(FileManagerTest, AnEmptyReadFailsThreeTimesThenReportsOnce) {
  // An empty file and a missing one both return an empty vector; the report is what sets them
  // apart. No exception was thrown here, the empty result itself counts as the failed try, hence
  // hasError is false.
  Put(P("empty.bin"), "");
  EXPECT_TRUE(CFileManager::ReadFile(P("empty.bin")).empty());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].path, P("empty.bin"));
  EXPECT_EQ(reports[0].text, "File.ReadAllBytes() Exception, TryCount = 3");
  EXPECT_EQ(reports[0].kind, Op::ReadFile);
  EXPECT_FALSE(reports[0].hasError);
}

TEST_F(FileManagerTest, ChecksBeforeTheTriesAnswerWithoutAReport) {
  fs::create_directories(P("dir"));
  EXPECT_TRUE(CFileManager::ReadFile(P("missing")).empty());
  // The lock is taken while the arguments are evaluated, so it must be released below even though
  // nothing was read.
  EXPECT_EQ(CFileManager::ReadFile(P("missing"), CFileManager::LockFileBuffer(), 16), 0u);
  CFileManager::UnLockFileBuffer();
  // Deleting what is absent, or creating what exists, counts as success because the wanted state
  // already holds.
  EXPECT_TRUE(CFileManager::DeleteFile(P("missing")));
  EXPECT_TRUE(CFileManager::DeleteDirectory(P("missing-dir")));
  EXPECT_TRUE(CFileManager::CreateDirectory(P("dir")));
  EXPECT_EQ(CFileManager::GetFileLength(P("missing")), 0);
  EXPECT_THAT(reports, IsEmpty());
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(FileManagerTest, FailedOperationsReportTheirKindTextAndError) {
  Put(P("plain"), "x");  // a file where a folder is expected
  struct Case {
    const char* what;
    std::function<bool()> act;
    const char* text;
    Op kind;
  };
  // "plain" is a regular file, so nothing can be created beneath it, whatever the user's rights.
  // In the ranged case offset 2 plus length 5 asks for 7 bytes of a 4-byte input. The actions are
  // lambdas so that each runs inside the loop, after the reports are cleared.
  const std::vector<Case> cases = {
      {"write under a file", [&] { return CFileManager::WriteFile(P("plain/a.bin"), Bytes("data")); },
       "File.WriteAllBytes() Exception, TryCount = 3", Op::WriteFile},
      {"ranged write out of range",
       [&] { return CFileManager::WriteFile(P("ranged.bin"), Bytes("data"), 2, 5); },
       "FileStream.Write() Exception, TryCount = 3", Op::WriteFile},
      {"directory under a file", [&] { return CFileManager::CreateDirectory(P("plain/sub")); },
       "Directory.CreateDirectory() Exception, TryCount = 3", Op::CreateDirectory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reports.clear();
    EXPECT_FALSE(c.act());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, c.text);
    EXPECT_EQ(reports[0].kind, c.kind);
    EXPECT_TRUE(reports[0].hasError);
  }
  // A write that failed leaves no file behind.
  EXPECT_FALSE(CFileManager::IsFileExist(P("ranged.bin")));
}

TEST_F(FileManagerTest, WritesReplaceTheFileAndReadBack) {
  // Longer than its replacement on purpose: writing over it without truncation would leave "newuch
  // longer old content".
  Put(P("out/a.bin"), "a much longer old content");
  ASSERT_TRUE(CFileManager::WriteFile(P("out/a.bin"), Bytes("new")));
  EXPECT_EQ(Slurp(P("out/a.bin")), "new");
  ASSERT_TRUE(CFileManager::WriteFile(P("out/a.bin"), Bytes("0123456789"), 3, 4));
  EXPECT_EQ(Slurp(P("out/a.bin")), "3456");
  EXPECT_EQ(CFileManager::ReadFile(P("out/a.bin")), Bytes("3456"));
  EXPECT_EQ(CFileManager::GetFileLength(P("out/a.bin")), 4);
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(FileManagerTest, AFailedWriteKeepsTheOldContent) {
  Put(P("keep.bin"), "old content");
  // Out of range: every try fails before anything is written.
  EXPECT_FALSE(CFileManager::WriteFile(P("keep.bin"), Bytes("data"), 2, 5));
  EXPECT_EQ(Slurp(P("keep.bin")), "old content");

  // A write the file system refuses halfway (the file size limit holds for root too).
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write return an error instead.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit drops, so even an unprivileged process may raise it again. The new content
  // has 20 bytes, so it crosses the limit of 4 partway.
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is stored and checked after the limit is restored, so that test output sent to a
  // file is not cut off by it.
  const bool written = CFileManager::WriteFile(P("keep.bin"), Bytes("a longer new content"));
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(Slurp(P("keep.bin")), "old content");
  // The first report comes from the out-of-range write above, the second from the limited one.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].text, "File.WriteAllBytes() Exception, TryCount = 3");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
}

TEST_F(FileManagerTest, BufferedReadFitsExactlyOrFailsWithTheAssertion) {
  Put(P("four.bin"), "abcd");
  Put(P("five.bin"), "abcde");
  std::vector<std::uint8_t> buffer(8, 0);
  EXPECT_EQ(CFileManager::ReadFile(P("four.bin"), buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "abcd");
  EXPECT_THAT(Errors(), IsEmpty());

  // Five bytes would fit the 8-byte vector, but the declared size of 4 decides. Each of the three
  // tries logs the assertion, while the callback fires once.
  EXPECT_EQ(CFileManager::ReadFile(P("five.bin"), buffer, 4), 0u);
  const std::string assertion = "Assert failed! FileLength is larger than buffer!!! FileLength = 5, BufferSize = 4";
  EXPECT_THAT(Errors(), ElementsAre(assertion, assertion, assertion));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, "File.ReadAllBytes() Exception, TryCount = 3");
  // The buffer beyond its declared size was not touched.
  EXPECT_EQ(buffer[4], 0);
}

TEST_F(FileManagerTest, DigestsAreUppercaseMd5) {
  struct Case {
    std::string text;
    const char* md5;
  };
  // The digest covers encoded bytes, so the last row depends on the encoding of the string
  // literal.
  const std::vector<Case> cases = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
      {"红蓝", "7F268155839199A28667881C8F0E5272"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CFileManager::GetMd5(c.text), c.md5);
    Put(P("digest.bin"), c.text);
    EXPECT_EQ(CFileManager::GetFileMd5(P("digest.bin")), c.md5);
  }
  // The empty file is digested, not reported as a failed read.
  EXPECT_THAT(reports, IsEmpty());
  // A missing file yields an empty string, distinct from the digest of empty content in the first
  // row.
  EXPECT_EQ(CFileManager::GetFileMd5(P("missing")), "");
}

TEST(FilePathTest, PathRules) {
  struct Case {
    std::string got;
    std::string want;
  };
  // CombinePath drops at most one slash from each side of the joint, so "a" and "//b" keep one
  // extra. A single value in CombinePaths still gets its trailing slash. In "a/../../x" the first
  // ".." cancels "a" and the second has nothing left to cancel, so it stays: "../x". A separator
  // or dot at index 0 does not split a name: "/Main" and ".hidden" come back whole.
  const std::vector<Case> cases = {
      {CFileManager::CombinePath("a", "b"), "a/b"},
      {CFileManager::CombinePath("a/", "/b"), "a/b"},
      {CFileManager::CombinePath("", "/b"), "b"},
      {CFileManager::CombinePath("a", "//b"), "a//b"},
      {CFileManager::CombinePaths({"a"}), "a/"},
      {CFileManager::CombinePaths({}), ""},
      {CFileManager::CombinePaths({"a", "b/", "c"}), "a/b/c"},
      {CFileManager::RelativeToAbsolutePath("a/b/../c/./d"), "a/c/d"},
      {CFileManager::RelativeToAbsolutePath("a\\b"), "a/b"},
      {CFileManager::RelativeToAbsolutePath("../x"), "../x"},
      // ".." takes back only a folder of the path itself, never climbs above a root.
      {CFileManager::RelativeToAbsolutePath("../../x"), "../../x"},
      {CFileManager::RelativeToAbsolutePath("a/../../x"), "../x"},
      {CFileManager::RelativeToAbsolutePath("a/b/../../.."), ".."},
      {CFileManager::RelativeToAbsolutePath("a//../b"), "b"},
      {CFileManager::RelativeToAbsolutePath("/a/../../x"), "/x"},
      {CFileManager::RelativeToAbsolutePath("/../../etc"), "/etc"},
      {CFileManager::RelativeToAbsolutePath("/a/.."), "/"},
      {CFileManager::RelativeToAbsolutePath(""), ""},
      {CFileManager::GetFullName("ui/forms/Main.txt"), "Main.txt"},
      {CFileManager::GetFullName("/Main"), "/Main"},
      {CFileManager::GetFullName("Main"), "Main"},
      {CFileManager::EraseExtension("Main.txt"), "Main"},
      {CFileManager::EraseExtension(".hidden"), ".hidden"},
      {CFileManager::EraseExtension("a.b.c"), "a.b"},
      {CFileManager::GetExtension("a.txt"), ".txt"},
      {CFileManager::GetExtension("a."), ""},
      {CFileManager::GetExtension(".a"), ""},
      {CFileManager::GetFullDirectory("a/b/c.txt"), "a/b"},
      {CFileManager::GetFullPathInResources("C:\\proj\\Assets\\Resources\\ui\\a.png"), "ui/a.png"},
      {CFileManager::GetFullPathInResources("C:/proj/ui/a.png"), ""},
      {CFileManager::GetFullPathInProject("/home/me/Project/src/a.cs"), "src/a.cs"},
      {CFileManager::GetLocalPathHeader(), "file://"},
  };
  // The index, counted from 0, identifies the failing row, since the table does not keep the call
  // that produced it.
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST_F(FileManagerTest, CachePathsFollowTheWritablePathOnFirstUse) {
  engine::Paths::SetWritablePath(root / "data");
  // Drops any path cached earlier in the process; otherwise GetCachePath could answer with that
  // one instead of the folder just set.
  CFileManager::ResetCachedPaths();
  const std::string cache = CFileManager::GetCachePath();
  EXPECT_EQ(fs::path(cache), fs::path(P("data")));
  EXPECT_EQ(CFileManager::GetCachePath("x.bin"), CFileManager::CombinePath(cache, "x.bin"));
  EXPECT_EQ(CFileManager::GetCachePathWithHeader("x.bin"), "file://" + CFileManager::CombinePath(cache, "x.bin"));
  EXPECT_EQ(CFileManager::GetIFSExtractPath(), CFileManager::CombinePath(cache, "Resources"));
  // Kept once read.
  engine::Paths::SetWritablePath(root / "other");
  EXPECT_EQ(CFileManager::GetCachePath(), cache);
}

TEST_F(FileManagerTest, ReadsPackagedFilesFromTheReadOnlyPath) {
  Put(P("assets/Data/table.bytes"), "rows");
  engine::Paths::SetReadonlyPath(root / "assets");
  EXPECT_EQ(CFileManager::ReadRawFile("Data/table.bytes"), Bytes("rows"));
  EXPECT_EQ(fs::path(CFileManager::GetStreamingAssetsPathWithHeader("Data/table.bytes")),
            root / "assets" / "Data/table.bytes");
  EXPECT_ANY_THROW(CFileManager::ReadRawFile("Data/missing.bytes"));
  // Outside the packaged data: refused, as the host refuses it.
  Put(P("secret.txt"), "secret");
  // The file exists one level above "assets", so a refusal cannot be mistaken for a missing file.
  // In "Data/../../secret.txt" the first ".." cancels "Data" and the second leaves the packaged
  // folder; the last spelling does the same with backslashes.
  for (const std::string& outside : {P("secret.txt"), std::string("../secret.txt"), std::string("Data/../../secret.txt"),
                                     std::string("Data\\..\\..\\secret.txt")}) {
    SCOPED_TRACE(outside);
    EXPECT_THROW(CFileManager::ReadRawFile(outside), std::invalid_argument);
  }
  // A FIFO would block the read forever: it is refused, naming what it is.
  ASSERT_EQ(::mkfifo(P("assets/Data/pipe.bytes").c_str(), 0600), 0);
  // Caught by hand because the message is inspected; reaching the line after the read means
  // nothing was thrown.
  try {
    CFileManager::ReadRawFile("Data/pipe.bytes");
    ADD_FAILURE() << "a FIFO was read";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("is a FIFO"));
  }
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(FileManagerTest, WithAHostPackagedFilesComeThroughIt) {
  Put(P("host-assets/Data/table.bytes"), "host rows");
  Put(P("host-assets/Data/empty.bytes"), "");
  // The host gets its own asset folder with different content, so "host rows" shows that the read
  // went through it.
  bridge::DesktopHostOptions options;
  options.writablePath = root / "host-data";
  options.readonlyPath = root / "host-assets";
  engine::JavaBridge::SetCurrent(std::make_shared<bridge::DesktopHost>(options));
  std::vector<std::uint8_t> bytes = CFileManager::ReadRawFile("Data/table.bytes");
  // Unlike ReadFile, a packaged read accepts an empty file as a valid result.
  std::vector<std::uint8_t> empty = CFileManager::ReadRawFile("Data/empty.bytes");
  // A file the host lacks raises, as the direct read does; it never reads as an empty one.
  bool missingRaised = false;
  try {
    CFileManager::ReadRawFile("Data/missing.bytes");
  } catch (const std::exception&) {
    missingRaised = true;
  }
  // The current host is global, so it is removed before the stored results are checked.
  engine::JavaBridge::SetCurrent(nullptr);
  EXPECT_EQ(bytes, Bytes("host rows"));
  EXPECT_THAT(empty, IsEmpty());
  EXPECT_TRUE(missingRaised);
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(FileManagerTest, ClearDirectoryKeepsTheFolderOrOnlyWhatMatches) {
  for (const char* f : {"a.txt", "b.json", "sub/c.txt", "keep/d.txt", "drop_me/e.txt"}) Put(P("dir/") + f, "x");
  // Filters are matched against the full path, temporary folder included. A filter such as "file"
  // would match every entry here through the name of the root.
  std::vector<std::string> extensions = {".json"};
  std::vector<std::string> folders = {"drop_"};
  EXPECT_TRUE(CFileManager::ClearDirectory(P("dir"), &extensions, &folders));
  EXPECT_TRUE(CFileManager::IsFileExist(P("dir/a.txt")));
  EXPECT_FALSE(CFileManager::IsFileExist(P("dir/b.json")));
  EXPECT_TRUE(CFileManager::IsDirectoryExist(P("dir/keep")));
  EXPECT_FALSE(CFileManager::IsDirectoryExist(P("dir/drop_me")));

  // Without filters everything left goes, "sub" and "keep" included, but the folder itself stays.
  EXPECT_TRUE(CFileManager::ClearDirectory(P("dir")));
  EXPECT_TRUE(CFileManager::IsDirectoryExist(P("dir")));
  EXPECT_TRUE(fs::is_empty(P("dir")));
  // A folder that cannot be listed gives false without a report, whereas DeleteDirectory on a
  // missing folder succeeds.
  EXPECT_FALSE(CFileManager::ClearDirectory(P("nowhere")));
  EXPECT_FALSE(CFileManager::ClearDirectory(P("nowhere"), &extensions, nullptr));
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(FileManagerTest, FilteredClearDirectoryFailsWhenADeletionFails) {
  // Nobody, root included, can delete the files and folders of the process file system.
  const std::vector<std::string> files = {"/status"};
  const std::vector<std::string> folders = {"/fdinfo"};
  EXPECT_FALSE(CFileManager::ClearDirectory("/proc/self", &files, nullptr));
  EXPECT_FALSE(CFileManager::ClearDirectory("/proc/self", nullptr, &folders));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].kind, Op::DeleteFile);
  EXPECT_EQ(reports[1].kind, Op::DeleteDirectory);
}

TEST_F(FileManagerTest, TheSharedBufferHasOneHolder) {
  std::span<std::uint8_t> first = CFileManager::LockFileBuffer();
  EXPECT_EQ(first.size(), CFileManager::c_fileBufferSize);
  EXPECT_THAT(Errors(), IsEmpty());
  // The second lock is logged, not refused, so both spans share the same memory.
  std::span<std::uint8_t> second = CFileManager::LockFileBuffer();
  EXPECT_EQ(second.data(), first.data());
  EXPECT_THAT(Errors(), ElementsAre("Assert failed! Buffer has been locked!!!"));
  // The lock is a flag and not a count: one unlock frees the buffer after two locks.
  CFileManager::UnLockFileBuffer();
  EXPECT_FALSE(CFileManager::IsFileBufferLocked());
}

}  // namespace
