// The manifest reader, bundle locations and the manifest download from the bundle folder.

#include "content/res/tests/res_fixture.h"

namespace restest {
namespace {

// Splices extra in just before the row's closing brace, so it must be empty or start with a comma.
// Row(R"(, "crc": -1)") gives a row with "crc" twice, 7 and then -1.
std::string Row(const std::string& extra) {
  return R"({"abConfItems": [{"filename": "assets/bundle/a.ab", "fileHashName": "aa11", "crc": 7,
            "assetNames": ["assets/bundle/a/x.prefab"])" + extra + "}]}";
}

// Apart from the two broken documents, each refused case replaces one field of a row that is
// accepted as it stands, so that field alone can be the cause.
TEST(ManifestReader, RefusesDocumentsWhoseNamesCannotBeTrusted) {
  struct Case {
    const char* what;
    std::string json;
    const char* reason;  // empty: accepted
  } cases[] = {
      {"good", Row(""), ""},
      {"abType by name", Row(R"(, "abType": "ePrefab")"), ""},
      {"not JSON", "{\"abConfItems\": [", "not JSON"},
      {"no rows", "{}", "abConfItems is missing"},
      {"absolute stored name", Row(R"(, "fileHashName": "/etc/passwd")"), "unsafe fileHashName"},
      {"climbing stored name", Row(R"(, "fileHashName": "../../x")"), "unsafe fileHashName"},
      {"inner climb", Row(R"(, "fileHashName": "a/../../x")"), "unsafe fileHashName"},
      {"backslash", Row(R"(, "fileHashName": "..\\x")"), "unsafe fileHashName"},
      {"query in stored name", Row(R"(, "fileHashName": "x?y")"), "unsafe fileHashName"},
      {"negative crc", Row(R"(, "crc": -1)"), "crc"},
      {"crc over 32 bits", Row(R"(, "crc": 4294967296)"), "crc"},
      {"bad digest", Row(R"(, "sha256": "xyz")"), "sha256"},
      {"asset names not texts", Row(R"(, "assetNames": [1])"), "assetNames"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // Later keys of a JSON object win, so the extra fields replace the row's own.
    auto config = AbResConfig::Parse(c.json, "e0868074", error);
    if (std::string(c.reason).empty()) {
      ASSERT_TRUE(config) << error;
      EXPECT_EQ(config->abConfItems.size(), 1u);
    } else {
      EXPECT_FALSE(config);
      // The message has to name the document, by the name handed to Parse, as well as the reason.
      EXPECT_NE(error.find("e0868074"), std::string::npos) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
  // Both rows are valid alone and differ in bundle name, stored name and CRC. Only the shared
  // asset is wrong: a look-up by asset name could not tell which bundle to open.
  const std::string twice = R"({"abConfItems": [
      {"filename": "assets/bundle/a.ab", "fileHashName": "h1", "crc": 1, "assetNames": ["assets/x"]},
      {"filename": "assets/bundle/b.ab", "fileHashName": "h2", "crc": 2, "assetNames": ["assets/x"]}]})";
  std::string error;
  EXPECT_FALSE(AbResConfig::Parse(twice, "m", error));
  EXPECT_NE(error.find("asset listed in two rows: assets/x"), std::string::npos);
}

TEST(ManifestReader, LookUpsAndTheirLogLines) {
  testing_support::LogCapture log;
  std::string error;
  // 4294967295 is the largest 32-bit value, one below the 4294967296 refused above. It has to come
  // through without turning negative or being cut.
  auto config = AbResConfig::Parse(Row(R"(, "crc": 4294967295)"), "m", error);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->abConfItems[0]->crc, 4294967295u);
  EXPECT_TRUE(config->GetConfigItemByAssetName("assets/bundle/a/x.prefab"));
  EXPECT_FALSE(config->GetConfigItemByAssetName("assets/bundle/a/X.prefab")) << "names compare exactly";
  EXPECT_TRUE(config->GetConfigItemByAbName("assets/bundle/a.ab"));
  EXPECT_FALSE(config->GetConfigItemByAbName("assets/bundle/none.ab"));
  // Several look-ups were made, but the line about building the map appears once.
  EXPECT_EQ(CountStartsWith(log.Infos(), "创建abFileMap(1)耗时"), 1);
  // A look-up that misses returns nothing and also logs an error with the name asked for.
  EXPECT_TRUE(AnyStartsWith(log.Errors(), "asset资源未打进包:assets/bundle/a/X.prefab"));
  EXPECT_TRUE(AnyStartsWith(log.Errors(), "ab资源包不存在:assets/bundle/none.ab"));
  // The document form reads back the same.
  auto again = AbResConfig::Parse(config->ToJson(), "m", error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->abConfItems[0]->assetNames, config->abConfItems[0]->assetNames);
}

class LocationTest : public ResFixture {};

TEST_F(LocationTest, AddressesByEnvironment) {
  std::string error;
  // 3000000000 is above 2147483647, so a CRC handled as a signed 32-bit number would show up as
  // negative in the address.
  auto config = AbResConfig::Parse(Row(R"(, "crc": 3000000000)"), "m", error);
  // The context is set before Init is called on the manifest.
  config->bundleContext = &work();
  config->Init();
  GameDataMgr::CreateInstance();
  struct Case {
    int env;
    std::string version;
    std::string expected;
  } cases[] = {
      {0, "", "/data/ab/ZembraAndroid/ui/aa11"},
      {2, "", "https://test.redblue.invalid/resources/ab/ZembraAndroid/ui/aa11?3000000000"},
      {4, "7", "https://cdn.redblue.invalid/resources/ab/ZembraAndroid/ui/aa117?"},
  };
  // Remote addresses end in "?", the version and the CRC with nothing between them: an empty
  // version gives "?3000000000" and version "7" gives "?73000000000". The local address has no
  // such ending.
  for (const auto& c : cases) {
    // The base location and the version callback are static, so they would otherwise carry over
    // from the previous case.
    AbUtility::ResetForTesting();
    GameDataMgr::Instance()->ResourceType = c.env;
    if (c.env == 0) AbUtility::SetBaseLocation("/data/ab/ZembraAndroid/");
    // The version is captured by value, so the stored callback does not depend on the loop
    // variable.
    AbUtility::s_resVersion = [v = c.version] { return v; };
    // A copy for each case, so that a change to the item cannot reach the next one.
    AbResItem item = *config->abConfItems[0];
    if (c.env == 4)
      EXPECT_EQ(item.abFilePath(), "https://cdn.redblue.invalid/resources/ab/ZembraAndroid/ui/aa11?73000000000");
    else
      EXPECT_EQ(item.abFilePath(), c.expected);
  }
  AbUtility::ResetForTesting();
  GameDataMgr::Instance()->ResourceType = 5;
  // There is no base address for this resource type, and the result must say so instead of falling
  // back to another environment.
  EXPECT_FALSE(AbUtility::abUri());
  GameDataMgr::DestroyInstance();
  // Normalizing both lower-cases the name and turns the backslash into a slash.
  EXPECT_EQ(AbUtility::NormalizerAbName("Assets\\Bundle/UI.ab"), "assets/bundle/ui.ab");
}

class ManifestDownloadTest : public ResFixture {
 protected:
  // LoadBundleConfig answers through the callback, so frames are run until it has. An empty result
  // means no answer within ten frames, which the tests can tell apart from a reported false.
  std::optional<bool> Download() {
    std::optional<bool> result;
    ABSystem::ui().LoadBundleConfig([&](bool ok) { result = ok; });
    for (int i = 0; i < 10 && !result; ++i) Frames(1);
    return result;
  }
};

TEST_F(ManifestDownloadTest, LocalManifestIsReadFromTheBundleFolder) {
  // The store is written without a signing key; a manifest read from the local folder is expected
  // to load without a signature.
  bundlepack::WriteStore({{"assets/bundle/ui.ab", {{"assets/bundle/ui/p.prefab", PrefabJson("P")}}, {}}}, store());
  EXPECT_EQ(Download(), std::optional<bool>(true));
  ASSERT_TRUE(work().resConfig);
  EXPECT_EQ(work().resConfig->bundleContext, &work());
  EXPECT_TRUE(AnyStartsWith(log_.Infos(), "加载本地配置"));
  // The success line is looked for among the errors because that is the level it is logged at.
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "加载配置成功:"));
  // Loading a prefab shows that the manifest is in use, not merely parsed.
  auto h = work().LoadImme(AbTag::Null, enResType::ePrefab, "assets/bundle/ui/p.prefab");
  EXPECT_TRUE(h && h->resPrefab());
}

TEST_F(ManifestDownloadTest, FailuresInstallNothing) {
  // Missing: five attempts, then false.
  EXPECT_EQ(Download(), std::optional<bool>(false));
  // Each failed attempt logs its own line, so the count is the number of attempts.
  EXPECT_EQ(CountStartsWith(log_.Errors(), "加载错误:"), 5);
  EXPECT_FALSE(work().resConfig);

  // Each of these files is a readable zip, so the failure comes from its contents: no manifest
  // entry, "abConfItems" holding a number instead of an array, or a stored name that climbs out of
  // the folder.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* line;
  } cases[] = {
      {"no manifest inside", {{"other.txt", "x"}}, "加载配置失败:"},
      {"broken manifest", {{"abresconfig.json", "{\"abConfItems\": 3}"}}, "加载配置失败:清单无效:"},
      {"traversing manifest", {{"abresconfig.json", Row(R"(, "fileHashName": "../../../etc/passwd")")}},
       "加载配置失败:清单无效:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    WriteText(store() / "e0868074", bundlepack::ZipEntries(c.entries));
    EXPECT_EQ(Download(), std::optional<bool>(false));
    EXPECT_TRUE(AnyStartsWith(log_.Errors(), c.line));
    // A refused manifest must leave none installed, not even part of one.
    EXPECT_FALSE(work().resConfig);
  }
  // Here the archive itself cannot be read, so the logged reason is about the zip and not about
  // the manifest.
  WriteText(store() / "e0868074", "not a zip at all");
  log_.Clear();
  EXPECT_EQ(Download(), std::optional<bool>(false));
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "加载配置失败:bundle不是可读的zip文件:"));
}

}  // namespace
}  // namespace restest
