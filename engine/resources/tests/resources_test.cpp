/*
 * Checks how a resource path and a kind are turned into a file and its bytes, using real files in
 * a temporary folder. Each test writes its files first and then calls SetRoot, since the index
 * reflects the folder as it was when built. Lookups go through Resolve, Load, Exists or LoadAsync,
 * and failed loads are judged both by their null result and by the errors they log. The log is
 * therefore cleared before some checks, so that earlier errors cannot satisfy them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "engine/frame/tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::ResourceKind;
using engine::Resources;
using testing::HasSubstr;

// A resource folder written afresh for each test.
class ResourcesTest : public enginetest::EngineTest {
 protected:
  fs::path root;
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The folder is only named and emptied here; the first Write creates it.
    root = fs::temp_directory_path() / ("redblue_resources_" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp: the folder goes first, then the base fixture.
    fs::remove_all(root);
    EngineTest::TearDown();
  }
  void Write(const std::string& rel, const std::string& content) {
    fs::path p = root / rel;
    fs::create_directories(p.parent_path());
    // Binary mode stores the bytes unchanged, so sizes and zero bytes compare exactly. The
    // temporary stream is closed at the end of the statement, so the file is complete before the
    // test goes on.
    std::ofstream(p, std::ios::binary) << content;
  }
  std::string Rel(const fs::path& p) const { return fs::relative(p, root).generic_string(); }
};

// One path can name several files, and the kind decides between them: Level_1 gives the .tmx as a
// TileMap and the .json as a Template. Where two files suit the same kind, as with Bgm_01, the
// .wav is expected over the .ogg.
TEST_F(ResourcesTest, KindPicksTheFileAndCaseDoesNotMatter) {
  Write("LevelPreb/Level_1.tmx", "map");
  Write("LevelPreb/level_1.json", "{}");
  Write("UI/Btn.png", "png");
  Write("UI/Btn.sprite.json", "{\"pivot\":[0.5,0.5]}");
  Write("music/Bgm_01.ogg", "ogg");
  Write("music/Bgm_01.wav", "wav");
  // The explicit length keeps the leading zero byte; built from the bare literal, the string would
  // end there and be empty.
  Write("Data/t_Lang.bytes", std::string("\0\1\2", 3));
  Write("Data/readme.txt", "hello");
  Write("Data/x.meta", "ignored");
  Write("Ölbild/Äpfel.txt", "umlaut");
  Resources::SetRoot(root);

  struct Case {
    const char* path;
    ResourceKind kind;
    const char* file;  // "" when nothing is found
    const char* meta;
  } cases[] = {
      {"levelpreb/LEVEL_1", ResourceKind::TileMap, "LevelPreb/Level_1.tmx", ""},
      {"LevelPreb/Level_1", ResourceKind::Template, "LevelPreb/level_1.json", ""},
      {"ui/btn", ResourceKind::Sprite, "UI/Btn.png", "UI/Btn.sprite.json"},
      {"UI/Btn", ResourceKind::Template, "", ""},  // a sprite's metadata is no template
      {"Music/bgm_01", ResourceKind::Audio, "music/Bgm_01.wav", ""},
      {"Data/t_lang", ResourceKind::Binary, "Data/t_Lang.bytes", ""},
      {"data/README", ResourceKind::Text, "Data/readme.txt", ""},
      {"Data/x", ResourceKind::Text, "", ""},
      {"./UI//Btn", ResourceKind::Sprite, "UI/Btn.png", "UI/Btn.sprite.json"},
      {"UI\\Btn", ResourceKind::Sprite, "UI/Btn.png", "UI/Btn.sprite.json"},
      {"ölbild/äPFEL", ResourceKind::Text, "Ölbild/Äpfel.txt", ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.path);
    auto found = Resources::Resolve(tc.path, tc.kind);
    if (!*tc.file) {
      EXPECT_FALSE(found);
      // Cleared after Resolve and before Load, so the error found below must come from this Load.
      engine::LogStore::Instance().ClearRecent();
      EXPECT_EQ(Resources::Load(tc.path, tc.kind), nullptr);
      EXPECT_TRUE(ErrorContains(tc.path));
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(Rel(found->file), tc.file);
    EXPECT_EQ(found->meta.empty() ? "" : Rel(found->meta), tc.meta);
    auto loaded = Resources::Load(tc.path, tc.kind);
    ASSERT_TRUE(loaded);
    // The resource keeps the path as the caller spelled it, so "levelpreb/LEVEL_1" is not replaced
    // by the file's own spelling.
    EXPECT_EQ(loaded->path, tc.path);
    EXPECT_EQ(loaded->bytes.size(), fs::file_size(found->file));
  }
  EXPECT_EQ(Resources::Load("Data/t_Lang", ResourceKind::Binary)->bytes, std::string("\0\1\2", 3));
  EXPECT_THAT(Resources::Load("UI/Btn", ResourceKind::Sprite)->metaBytes, HasSubstr("pivot"));

  // The index is built once: a new file is seen after a rebuild.
  Write("Data/late.txt", "late");
  EXPECT_FALSE(Resources::Exists("Data/late", ResourceKind::Text));
  Resources::RebuildIndex();
  EXPECT_TRUE(Resources::Exists("data/LATE", ResourceKind::Text));
}

TEST_F(ResourcesTest, FilesDifferingOnlyInCaseAreReportedNotGuessed) {
  // These two writes make two files only on a case-sensitive file system, which this test needs.
  Write("A/Foo.png", "one");
  Write("a/foo.png", "two");
  Write("a/foo.txt", "text");  // another kind: no clash
  Resources::SetRoot(root);
  // The clash is reported while the root is being set, before anything asks for the path.
  EXPECT_TRUE(ErrorContains("differ only in letter case"));
  // The pair is listed once, in lower case and with its extension.
  EXPECT_THAT(Resources::AmbiguousPaths(), testing::ElementsAre("a/foo.png"));

  engine::LogStore::Instance().ClearRecent();
  EXPECT_FALSE(Resources::Resolve("a/FOO", ResourceKind::Sprite));
  EXPECT_EQ(Resources::Load("a/FOO", ResourceKind::Sprite), nullptr);
  // The two failed calls above leave one error between them, and it names both candidate files.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("ambiguous"));
  EXPECT_THAT(Errors()[0], HasSubstr("A/Foo.png"));
  EXPECT_THAT(Errors()[0], HasSubstr("a/foo.png"));
  EXPECT_TRUE(Resources::Load("A/FOO", ResourceKind::Text));
}

TEST_F(ResourcesTest, AsyncLoadSpreadsOverFrames) {
  std::string big(600 * 1024, 'x');
  // One differing byte makes the position of the data matter; a file of equal bytes would still
  // match if its pieces were put together in the wrong order.
  big[12345] = 'y';
  Write("Data/Big.bytes", big);
  Resources::SetRoot(root);

  int completions = 0;
  auto req = Resources::LoadAsync("data/big", ResourceKind::Binary, [&](Resources::LoadRequest& r) {
    ++completions;
    EXPECT_TRUE(r.resource());
  });
  std::vector<float> progress;
  // The limit of 20 frames turns a load that never finishes into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 20 && !req->isDone(); ++i) {
    Frames(1);
    progress.push_back(req->progress());
  }
  ASSERT_TRUE(req->isDone());
  // One value is recorded per frame, so three values mean the 614,400 bytes took at least three
  // frames.
  EXPECT_GE(progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(req->resource());
  EXPECT_EQ(req->resource()->bytes, big);

  // A missing file still completes the request, with a null resource and a logged error, so
  // callers waiting on isDone() are not left hanging.
  auto missing = Resources::LoadAsync("Data/None", ResourceKind::Binary);
  Frames(2);
  EXPECT_TRUE(missing->isDone());
  EXPECT_EQ(missing->resource(), nullptr);
  EXPECT_TRUE(ErrorContains("Data/None"));
}

TEST_F(ResourcesTest, MissingRootGivesAnEmptyIndex) {
  Resources::SetRoot(root / "nowhere");
  EXPECT_FALSE(Resources::Exists("anything", ResourceKind::Text));
  // The literal reads ./\A\\B//c/ once unescaped: the leading "./" goes, backslashes become
  // slashes, repeated and trailing slashes are dropped, and letters are lowered.
  EXPECT_EQ(Resources::NormalizePath("./\\A\\\\B//c/"), "a/b/c") << "one form for every spelling";
}

}  // namespace
