// Remote stores over a loopback HTTP server: a signed manifest, bundles checked by their
// digest and kept in the local cache, and whatever fails a check refused and never cached.

#include <httplib.h>

#include <chrono>
#include <thread>

#include "content/bundle/digest.h"
#include "content/res/tests/res_fixture.h"

namespace restest {
namespace {

// The loop variable is unsigned because a negative char, shifted right, would index before the
// start of the digits.
std::string Hex(const std::string& raw) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : raw) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Serves the store folder over HTTP from a second thread and points the loader's static settings
// at it, with a new key pair for each test. Request handlers run outside the test's thread, so the
// two counters they share with it are atomic.
class RemoteStoreTest : public ResFixture {
 protected:
  void SetUp() override {
    ResFixture::SetUp();
    // Comes before the settings below, which it would otherwise wipe out.
    AbUtility::ResetForTesting();
    GameDataMgr::CreateInstance();
    GameDataMgr::Instance()->ResourceType = 1;
    server_.Get(R"(/resources/ab/ZembraAndroid/ui/([0-9a-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests_;
      // While failuresLeft_ is above zero, each request uses one up and gets status 500, so a test
      // can set exactly how many downloads fail.
      if (failuresLeft_ > 0) {
        --failuresLeft_;
        res.status = 500;
        return;
      }
      const fs::path file = store() / req.matches[1].str();
      if (!fs::exists(file)) {
        res.status = 404;
        return;
      }
      res.set_content(ReadBytes(file), "application/octet-stream");
    });
    // Bound before the thread starts, so the port is already known when the address is put
    // together below.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    AbUtility::hosts.devServer = "http://127.0.0.1:" + std::to_string(port_);
    AbUtility::s_cacheDir = (root_ / "cache").string() + "/";
    auto [priv, pub] = bundlepack::GenerateEd25519KeyPair();
    privateKey_ = priv;
    AbResBundle::s_manifestPublicKeyHex = Hex(pub);
    AbUtility::loadType = enLoadType::eWeb;
  }
  void TearDown() override {
    // stop makes the listening call return, so the join can finish. The thread has to be joined
    // before its std::thread member is destroyed, or the program would terminate.
    server_.stop();
    if (thread_.joinable()) thread_.join();
    // The key is static and would otherwise stay set for later tests.
    AbResBundle::s_manifestPublicKeyHex.clear();
    GameDataMgr::DestroyInstance();
    ResFixture::TearDown();
  }

  // An empty signingKey publishes the same store unsigned and without digests.
  void Publish(const std::string& signingKey) {
    bundlepack::WriteStore({{"assets/bundle/ui.ab", {{"assets/bundle/ui/a.txt", "remote words"}}, {}}}, store(),
                           {signingKey});
  }

  // Frames until done, with a bounded wait for the worker threads in between.
  template <class Pred>
  void RunUntil(Pred done) {
    // At most 2000 rounds with a 5 ms pause, so at least ten seconds pass before it gives up. The
    // caller has to check the result, since running out of rounds is not reported.
    for (int i = 0; i < 2000 && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::optional<bool> DownloadManifest() {
    std::optional<bool> result;
    ABSystem::ui().LoadBundleConfig([&](bool ok) { result = ok; });
    RunUntil([&] { return result.has_value(); });
    return result;
  }
  std::shared_ptr<CAsset> LoadText() {
    auto h = work().LoadAsync(AbTag::Null, enResType::eText, "assets/bundle/ui/a.txt", nullptr);
    if (h) RunUntil([&] { return h->IsDone(true); });
    return h;
  }
  std::size_t CachedFiles() const {
    std::error_code ec;
    // A cache folder that was never created counts as empty.
    if (!fs::exists(root_ / "cache", ec)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(root_ / "cache"), fs::directory_iterator()));
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<int> failuresLeft_{0};
  std::string privateKey_;
};

TEST_F(RemoteStoreTest, ASignedStoreLoadsAndItsBundlesAreCached) {
  Publish(privateKey_);
  EXPECT_EQ(DownloadManifest(), std::optional<bool>(true));
  EXPECT_TRUE(AnyStartsWith(log_.Infos(), "加载服务端的配置"));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "加载配置成功:"));
  auto h = LoadText();
  ASSERT_TRUE(h && h->resTextAsset());
  EXPECT_EQ(*h->resTextAsset(), "remote words");
  // One file: the bundle is cached, the manifest is not.
  EXPECT_EQ(CachedFiles(), 1u);
  // Released and swept, the bundle comes back from the cache without a request.
  int owner = 0;
  h->Retain(&owner);
  h->Release(&owner, true);
  for (int i = 0; i < 3; ++i) Sweep();
  ASSERT_TRUE(work().bundleCache.empty());
  const int before = requests_;
  auto again = LoadText();
  ASSERT_TRUE(again && again->resTextAsset());
  // The count was taken after the first load, so an equal number means that no request reached the
  // server.
  EXPECT_EQ(requests_, before);
}

TEST_F(RemoteStoreTest, ManifestsThatFailTheSignatureCheckAreRefused) {
  // A well-formed key whose public half is never configured, so its signature is genuine but
  // belongs to the wrong publisher.
  auto [otherPriv, otherPub] = bundlepack::GenerateEd25519KeyPair();
  struct Case {
    const char* what;
    std::string signingKey;
    const char* line;
  } cases[] = {
      {"unsigned", "", "the manifest is not signed"},
      {"signed by another key", otherPriv, "signature does not match"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    Publish(c.signingKey);
    EXPECT_EQ(DownloadManifest(), std::optional<bool>(false));
    EXPECT_TRUE(AnyContains(log_.Errors(), c.line));
    // The log line alone is not enough: a refused manifest must not be installed either.
    EXPECT_FALSE(work().resConfig);
  }
  // No key configured: nothing remote is trusted.
  AbResBundle::s_manifestPublicKeyHex.clear();
  // The same correctly signed store that loads in the test above, so the empty key is the only
  // reason for the refusal.
  Publish(privateKey_);
  EXPECT_EQ(DownloadManifest(), std::optional<bool>(false));
  EXPECT_TRUE(AnyContains(log_.Errors(), "no publisher key"));
}

TEST_F(RemoteStoreTest, ABundleFailingItsDigestIsRefusedAndNotCached) {
  Publish(privateKey_);
  ASSERT_EQ(DownloadManifest(), std::optional<bool>(true));
  // This is the row the loader itself checks against, so changing its digest affects the next
  // load.
  auto row = work().resConfig->GetConfigItemByAbName("assets/bundle/ui.ab");
  // Same CRC, different digest: only the signed digest catches this file.
  row->sha256 = std::string(64, '0');
  auto h = LoadText();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->resObject, nullptr);
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "bundle校验失败(SHA-256):"));
  // Checking comes before caching; a refused download must leave nothing that a later load could
  // pick up.
  EXPECT_EQ(CachedFiles(), 0u);
  // A damaged cache file is not used either.
  row->sha256 = Sha256Hex(ReadBytes(store() / row->fileHashName));
  fs::create_directories(root_ / "cache");
  // Placed at the path where the loader looks for this row's cached file, so the next load meets
  // it.
  WriteText(AbUtility::CacheFile(*row), "damaged");
  int owner = 0;
  h->Retain(&owner);
  h->Release(&owner, true);
  for (int i = 0; i < 3; ++i) Sweep();
  auto again = LoadText();
  ASSERT_TRUE(again && again->resTextAsset());
  // The damaged file was replaced by a newly downloaded copy, not just passed over.
  EXPECT_EQ(ReadBytes(AbUtility::CacheFile(*row)), ReadBytes(store() / row->fileHashName));
}

TEST_F(RemoteStoreTest, DownloadErrorsCountTowardsTheRetryLimits) {
  Publish(privateKey_);
  // Two failures stay below the five attempts a manifest gets, so the third request succeeds.
  failuresLeft_ = 2;
  EXPECT_EQ(DownloadManifest(), std::optional<bool>(true));
  EXPECT_EQ(CountStartsWith(log_.Errors(), "加载错误:HTTP 500"), 2);
  // The most a bundle can survive: a tenth error would be final, but here the tenth request is
  // answered.
  failuresLeft_ = 9;
  auto h = LoadText();
  ASSERT_TRUE(h && h->resTextAsset()) << "nine errors, then the bundle";
  EXPECT_EQ(CountStartsWith(log_.Errors(), "下载错误:HTTP 500"), 9);
}

}  // namespace
}  // namespace restest
