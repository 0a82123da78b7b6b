/*
 * Fetches a bundle's bytes, checks them against its manifest row and opens them from memory. The
 * caller starts a loader with Load, polls IsDone until it is true, then takes the result with
 * GetAssetBundle. The file form does its work in one blocking step, while the download form
 * spreads it over polls, with a disk cache in front and retries behind. Both open bundles only
 * through VerifyAndOpenBundle, so cached copies face the same checks as fresh ones.
 */
#include "content/loader/ab_loader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/bundle/ab_res_config.h"
#include "content/bundle/ab_utility.h"
#include "content/bundle/asset_bundle.h"
#include "content/bundle/digest.h"
#include "core/log/log.h"

namespace {
std::string Hex32(std::uint32_t v) { return std::to_string(v); }
}  // namespace

std::shared_ptr<AssetBundle> VerifyAndOpenBundle(std::string bytes, const AbResItem& row, const std::string& location,
                                                 std::string& error) {
  const std::uint32_t crc = Crc32(bytes);
  if (crc != row.crc) {
    error = "bundle校验失败(CRC):" + location + " expected " + Hex32(row.crc) + ", got " + Hex32(crc);
    return nullptr;
  }
  // Downloaded files are also checked against the digest of the signed manifest.
  if (!AbUtility::IsLocalEnvironment()) {
    // Outside the local environment an empty digest is an error, not a reason to skip the check.
    if (row.sha256.empty()) {
      error = "bundle校验失败(清单中没有SHA-256):" + location;
      return nullptr;
    }
    const std::string digest = Sha256Hex(bytes);
    if (digest != row.sha256) {
      error = "bundle校验失败(SHA-256):" + location + " expected " + row.sha256 + ", got " + digest;
      return nullptr;
    }
  }
  // The bytes are moved away here, so both checks must come before this line.
  return AssetBundle::FromMemory(std::move(bytes), location, error);
}

// File form.

void ABLoader_File::Load(const std::shared_ptr<AbResItem>& abConfigItem) {
  // Only records the row; the disk is not touched until the first IsDone call.
  loadState = enLoadState::eLoading;
  row_ = abConfigItem;
  started_ = true;
}

float ABLoader_File::GetProgress() { return done_ ? 1.0f : 0.0f; }

bool ABLoader_File::IsDone() {
  if (!started_) return false;
  if (!done_) {
    // Set before reading, so a failed read is not repeated: later calls return true at once and
    // the error stays in error_.
    done_ = true;
    const std::string& path = row_->abFilePath();
    auto fetch = BundleFetch::Start(path);
    // One poll is enough for a plain path, because its fetch finishes within the first poll.
    if (fetch->Poll() == BundleFetch::State::Succeeded)
      bundle_ = VerifyAndOpenBundle(fetch->TakeBytes(), *row_, path, error_);
    else
      error_ = fetch->Error();
    if (!bundle_) LOG::Error(error_, false);
  }
  return true;
}

// Expects IsDone to have been called. Before that bundle_ is still empty, and a started loader
// would be marked as failed.
std::shared_ptr<AssetBundle> ABLoader_File::GetAssetBundle(std::string& strError) {
  if (!started_) return nullptr;
  if (!bundle_) {
    loadState = enLoadState::eLoadFail;
    strError = "加载bundle为空";
    if (!error_.empty()) strError += ":" + error_;
    return nullptr;
  }
  loadState = enLoadState::eLoadSuc;
  return bundle_;
}

// Download form.

void ABLoader_Web::Load(const std::shared_ptr<AbResItem>& row) {
  loadState = enLoadState::eLoading;
  abConfigItem = row;
  loadRequest.reset();
  // The cache is tried only on the first attempt and only for network addresses; a retry goes
  // straight to the download. On a hit no request is made, and the success state set by TryCache
  // makes the next IsDone return true.
  if (tryCount == 0 && AbUtility::IsNetworkAddress(row->abFilePath()) && TryCache()) return;
  loadRequest = BundleFetch::Start(row->abFilePath());
}

bool ABLoader_Web::TryCache() {
  const std::string file = AbUtility::CacheFile(*abConfigItem);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  auto fetch = BundleFetch::Start(file);
  std::string error;
  if (fetch->Poll() == BundleFetch::State::Succeeded)
    bundle_ = VerifyAndOpenBundle(fetch->TakeBytes(), *abConfigItem, file, error);
  if (!bundle_) {
    // A damaged cache file is dropped and the bundle downloaded again.
    LOG::Warn("缓存bundle无效,重新下载:" + error, false);
    std::filesystem::remove(file, ec);
    return false;
  }
  loadState = enLoadState::eLoadSuc;
  return true;
}

// Writes to a ".part" file beside the target and renames it when written, so the cache name does
// not refer to a file still being filled. A failure here costs only the cached copy; the opened
// bundle is unaffected.
void ABLoader_Web::StoreInCache(const std::string& bytes) {
  const std::filesystem::path file = AbUtility::CacheFile(*abConfigItem);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      LOG::Warn("bundle缓存写入失败:" + temp.string(), false);
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

float ABLoader_Web::GetProgress() { return loadRequest ? loadRequest->Progress() : 0.0f; }

bool ABLoader_Web::IsDone() {
  // A finished load stays finished, so further polls neither fetch nor count again.
  if (loadState == enLoadState::eLoadSuc || loadState == enLoadState::eLoadFail) return true;
  if (!loadRequest) return false;
  const BundleFetch::State state = loadRequest->Poll();
  if (state == BundleFetch::State::Running) return false;
  const std::string& path = abConfigItem->abFilePath();
  if (state == BundleFetch::State::Succeeded) {
    // A file that fails its check is refused outright: fetching it again gives the same.
    std::string bytes = loadRequest->TakeBytes();
    const bool remote = AbUtility::IsNetworkAddress(path);
    // Verification consumes the bytes, so a copy for the cache has to be made first. Plain paths
    // are not cached and skip the cost.
    std::string copy = remote ? bytes : std::string();
    bundle_ = VerifyAndOpenBundle(std::move(bytes), *abConfigItem, path, error_);
    loadRequest.reset();
    // Only what passed every check is kept.
    if (bundle_ && remote) StoreInCache(copy);
    if (!bundle_) LOG::Error(error_, false);
    loadState = bundle_ ? enLoadState::eLoadSuc : enLoadState::eLoadFail;
    return true;
  }
  // Reached only when the fetch itself failed, not when its content was refused.
  ++tryCount;
  const std::string parts = loadRequest->Error() + ",重试:+" + std::to_string(tryCount) + "\n" + path + "|" +
                            abConfigItem->filename;
  // Errors 1 to 9 each start another attempt; the tenth raises tryCount to 10 and ends the load,
  // which makes ten attempts in total.
  if (tryCount > 9) {
    loadState = enLoadState::eLoadFail;
    error_ = loadRequest->Error();
    loadRequest.reset();
    LOG::Error("下载失败:" + parts, false);
    return true;
  }
  LOG::Error("下载错误:" + parts, false);
  // Load replaces the failed request, so the message above must be built before this call.
  Load(abConfigItem);
  return false;
}

std::shared_ptr<AssetBundle> ABLoader_Web::GetAssetBundle(std::string& strError) {
  // Polls as a side effect, so it can itself complete or restart a download. Null with strError
  // untouched means still running; null after the end comes with a text.
  if (!IsDone()) return nullptr;
  loadRequest.reset();
  if (!bundle_) {
    strError = "加载bundle为空";
    if (!error_.empty()) strError += ":" + error_;
  }
  return bundle_;
}
