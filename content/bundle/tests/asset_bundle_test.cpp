// Bundle files as they arrive: good, missing, corrupt, wrong CRC, truncated, and with
// entry names that try to leave their folder.

#include "content/bundle/asset_bundle.h"
#include "content/res/tests/res_fixture.h"

namespace restest {
namespace {

// Installs one bundle with a single 4000-byte text. row_ is the manifest's own shared row, so
// changing its CRC changes what the loader checks; good_ keeps the intact file for deriving
// damaged ones.
class BundleFileTest : public ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    PackAndInstall({{"assets/bundle/ui.ab", {{"assets/bundle/ui/a.txt", std::string(4000, 'a')}}, {}}});
    row_ = work().resConfig->GetConfigItemByAbName("assets/bundle/ui.ab");
    good_ = ReadBytes(store() / row_->fileHashName);
  }
  std::shared_ptr<AbResItem> row_;
  std::string good_;
};

TEST_F(BundleFileTest, OnlyAFileMatchingItsRowIsOpened) {
  std::string flipped = good_;
  // Changes one byte and keeps the length, so the checksum has to notice it. CRC-32 detects every
  // change confined to a single byte.
  flipped[flipped.size() / 2] ^= 0x55;
  const std::string traversing = bundlepack::ZipEntries({{"../../evil.txt", "x"}});
  // The cases fail at successive stages: no file, CRC mismatch, unreadable zip, unsafe entry name.
  // A half file appears twice: with the good file's CRC it stops at the checksum, with its own CRC
  // it passes that and fails as a zip.
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: no file
    std::optional<std::uint32_t> crc;  // the row's CRC (default: that of the bytes)
    const char* error;                 // empty: loads
  } cases[] = {
      {"good", good_, std::nullopt, ""},
      {"missing", std::nullopt, std::nullopt, "文件不存在或无法打开:"},
      {"corrupt", flipped, Crc32(good_), "bundle校验失败(CRC):"},
      {"wrong CRC in the row", good_, Crc32(good_) + 1, "bundle校验失败(CRC):"},
      {"truncated", good_.substr(0, good_.size() / 2), Crc32(good_), "bundle校验失败(CRC):"},
      {"truncated, CRC matching", good_.substr(0, good_.size() / 2), std::nullopt, "bundle不是可读的zip文件:"},
      {"not a zip", std::string("hello"), std::nullopt, "bundle不是可读的zip文件:"},
      {"entry leaving its folder", traversing, std::nullopt, "bundle条目名不安全:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed first so that the "missing" case really has no file and nothing of the previous case
    // is left.
    fs::remove(store() / row_->fileHashName);
    if (c.bytes) WriteText(store() / row_->fileHashName, *c.bytes);
    // An explicit CRC wins, then that of the bytes written, then 0 when there is no file.
    row_->crc = c.crc.value_or(c.bytes ? Crc32(*c.bytes) : 0);
    // Immediate and asynchronous loading must end in the same result and the same log lines.
    for (enLoadType type : {enLoadType::eFile, enLoadType::eWeb}) {
      AbUtility::loadType = type;
      log_.Clear();
      std::shared_ptr<CAsset> h;
      if (type == enLoadType::eFile) {
        h = work().LoadImme(AbTag::Null, enResType::eText, "assets/bundle/ui/a.txt");
      } else {
        h = work().LoadAsync(AbTag::Null, enResType::eText, "assets/bundle/ui/a.txt", nullptr);
        // Bounded, so a load that never finishes fails the assertion below instead of hanging the
        // test.
        for (int i = 0; i < 40 && !h->IsDone(true); ++i) Frames(1);
      }
      ASSERT_TRUE(h && h->IsDone(true));
      if (std::string(c.error).empty()) {
        ASSERT_TRUE(h->resTextAsset());
        EXPECT_EQ(h->resTextAsset()->size(), 4000u);
      } else {
        EXPECT_EQ(h->resObject, nullptr);
        EXPECT_EQ(h->strError, "加载bundle失败");
        EXPECT_TRUE(AnyContains(log_.Errors(), c.error)) << c.error;
        EXPECT_TRUE(AnyStartsWith(log_.Errors(), "加载bundle失败:加载bundle为空"));
      }
      // Release and sweep so the next case loads afresh.
      int owner = 0;
      h->Retain(&owner);
      h->Release(&owner, true);
      for (int i = 0; i < 3; ++i) Sweep();
      // A bundle still cached here would serve the next case without its file being read.
      EXPECT_TRUE(work().bundleCache.empty());
    }
  }
}

TEST_F(BundleFileTest, DownloadErrorsAreRetriedUpToTheTenth) {
  AbUtility::loadType = enLoadType::eWeb;
  fs::remove(store() / row_->fileHashName);
  auto h = work().LoadAsync(AbTag::Null, enResType::eText, "assets/bundle/ui/a.txt", nullptr);
  for (int i = 0; i < 40 && !h->IsDone(true); ++i) Frames(1);
  // Nine failures are logged as errors that will be retried; the tenth is logged as final, with
  // the count 10 in its text.
  EXPECT_EQ(CountStartsWith(log_.Errors(), "下载错误:"), 9);
  EXPECT_EQ(CountStartsWith(log_.Errors(), "下载失败:"), 1);
  const auto errors = log_.Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& l) { return l.rfind("下载失败:", 0) == 0 && l.find(",重试:+10\n") != std::string::npos; }));
  // The final failure has to bring this counter back to zero as well.
  EXPECT_EQ(AbTask::cur_bundle_async_num, 0);
}

TEST(SafeNames, RelativeNamesOnly) {
  for (const char* bad : {"", "/x", "a\\b", "..", "a/../b", "a//b", "./a", "a/"}) EXPECT_FALSE(IsSafeRelativeName(bad)) << bad;
  // "a..b" is accepted because the dots are only part of a segment; ".." is refused when it is the
  // whole segment.
  for (const char* good : {"a", "a/b.txt", "assets/bundle/ui/panel.prefab", "e0868074", "a..b"})
    EXPECT_TRUE(IsSafeRelativeName(good)) << good;
}

}  // namespace
}  // namespace restest
