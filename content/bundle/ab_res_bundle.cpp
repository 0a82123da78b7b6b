/*
 * Fetches a manifest bundle, checks it and makes it the context's current manifest.
 * LoadBundleConfig builds the address and starts DownloadRoutine on the manager; the routine
 * fetches with retries, opens the bytes as an AssetBundle and passes it to InstallFrom, where
 * resConfig is replaced. The outcome travels back as one bool through the callback, while the
 * reasons go to the log. The manager must exist and the base location must be known before a load
 * can start.
 */
#include "content/bundle/ab_res_bundle.h"

#include "content/bundle/ab_res_config.h"
#include "content/bundle/ab_utility.h"
#include "content/bundle/asset_bundle.h"
#include "content/bundle/digest.h"
#include "content/loader/bundle_fetch.h"
#include "content/res/ab_mgr.h"
#include "core/log/log.h"

namespace {
// Turns each pair of digits into one byte: "fF" gives 15 * 16 + 15 = 255. An odd length or a
// foreign character yields an empty string, which the caller's 32-byte length check then refuses.
std::string FromHex(const std::string& hex) {
  std::string out;
  if (hex.size() % 2) return out;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return {};
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}
}  // namespace

void AbResBundle::LoadBundleConfig(const std::string& strAssetName, std::function<void(bool)> callback) {
  ABMgr* mgr = ABMgr::Instance();
  if (!mgr) {
    LOG::Error("资源管理器尚未创建,无法加载配置:" + strAssetName, true);
    if (callback) callback(false);
    return;
  }
  const std::optional<std::string> base = AbUtility::abUri();
  if (!base) {
    LOG::Error("资源环境没有地址:" + std::to_string(AbUtility::ResourceType()), true);
    if (callback) callback(false);
    return;
  }
  mgr->StartRoutine(DownloadRoutine(*base + rootPath + strAssetName, std::move(callback)));
}

// Address and callback are taken by value because they must live in the coroutine across its
// waits. Only the fetch is retried; bytes that arrive but do not open or install end the load with
// false.
engine::Routine AbResBundle::DownloadRoutine(std::string address, std::function<void(bool)> callback) {
  const bool remote = !AbUtility::IsLocalEnvironment();
  std::string bytes;
  bool ok = false;
  for (int attempt = 0; attempt < kManifestAttempts && !ok; ++attempt) {
    LOG::Error(address, false);
    LOG::Info("=====ConfigDownLoad=====>" + address, false);
    std::unique_ptr<BundleFetch> fetch = BundleFetch::Start(address, kManifestTimeoutSeconds);
    BundleFetch* f = fetch.get();
    if (f->Poll() == BundleFetch::State::Running)
      co_await engine::WaitUntil([f] { return f->Poll() != BundleFetch::State::Running; });
    if (f->Poll() == BundleFetch::State::Succeeded) {
      bytes = f->TakeBytes();
      ok = true;
    } else {
      LOG::Error("加载错误:" + f->Error() + ",url = " + address, false);
    }
  }
  bool installed = false;
  if (ok) {
    std::string error;
    std::shared_ptr<AssetBundle> bundle = AssetBundle::FromMemory(std::move(bytes), address, error);
    if (!bundle) {
      LOG::Error("加载配置失败:" + error, false);
    } else {
      installed = InstallFrom(*bundle, address, remote);
      bundle->Unload();
    }
  }
  // Reached on failure too: an earlier manifest then stays in place, and the pointer is null if
  // there was none.
  if (resConfig) resConfig->bundleContext = this;
  if (callback) callback(installed);
}

bool AbResBundle::InstallFrom(const AssetBundle& bundle, const std::string& source, bool requireSignature) {
  if (!bundle.Contains(AbResConfig::kEntryName)) {
    LOG::Error("加载配置失败:" + source + " holds no " + AbResConfig::kEntryName, false);
    return false;
  }
  std::string error;
  std::shared_ptr<const std::string> doc = bundle.ReadEntry(AbResConfig::kEntryName, error);
  if (!doc) {
    LOG::Error("加载配置失败:" + error, false);
    return false;
  }
  // Key length, signature entry and match are checked in turn before parsing, and the text that
  // was verified is the one Parse gets.
  if (requireSignature) {
    const std::string key = FromHex(s_manifestPublicKeyHex);
    if (key.size() != 32) {
      LOG::Error("加载配置失败:" + source + ": no publisher key is configured to check the manifest", false);
      return false;
    }
    std::shared_ptr<const std::string> sig = bundle.Contains(kSignatureEntry) ? bundle.ReadEntry(kSignatureEntry, error)
                                                                              : nullptr;
    if (!sig) {
      LOG::Error("加载配置失败:" + source + ": the manifest is not signed", false);
      return false;
    }
    if (!VerifyEd25519(*doc, *sig, key)) {
      LOG::Error("加载配置失败:" + source + ": the manifest's signature does not match", false);
      return false;
    }
  }
  std::shared_ptr<AbResConfig> config = AbResConfig::Parse(*doc, source, error);
  if (!config) {
    LOG::Error("加载配置失败:" + error, false);
    return false;
  }
  // Nothing is replaced until the checks above have passed, so a refused manifest leaves the old
  // one in use. Init links the rows to this config, and BundleLocation reads the root path through
  // that link and bundleContext.
  resConfig = config;
  resConfig->bundleContext = this;
  resConfig->Init();
  LOG::Error("加载配置成功:" + resConfig->lastModify, false);
  return true;
}
