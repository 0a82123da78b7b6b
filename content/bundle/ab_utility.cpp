/*
 * Works out where bundles are read from and where downloaded ones are cached. abUri picks the base
 * by resource environment, and BundleLocation adds the context's root path, the stored name and,
 * for servers, a query. The base is kept once found, so hosts and the environment must be set
 * before the first call.
 */
#include "content/bundle/ab_utility.h"

#include "content/bundle/ab_res_bundle.h"
#include "content/bundle/ab_res_config.h"
#include "content/bundle/digest.h"
#include "core/data/game_data_mgr.h"
#include "core/util/game_utility.h"

int AbUtility::ResourceType() {
  return GameDataMgr::HasInstance() ? GameDataMgr::Instance()->ResourceType : 0;
}

std::optional<std::string> AbUtility::abUri() {
  if (s_abUri) return s_abUri;
  const std::string path = "/resources/ab/" + GameUtility::Platform() + "/";
  switch (ResourceType()) {
    case 0: s_abUri = GameUtility::ReadonlyPath() + "ab/" + GameUtility::Platform() + "/"; break;
    case 1: s_abUri = hosts.devServer + path; break;
    case 2:
    case 3: s_abUri = hosts.testServer + path; break;
    case 4: s_abUri = hosts.releaseCdn + path; break;
    default: return std::nullopt;
  }
  return s_abUri;
}

std::string AbUtility::NormalizerAbName(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string AbUtility::abReadonlyPath() {
  // Kept for the whole run; ResetForTesting does not clear it.
  static const std::string path = GameUtility::ReadonlyPath() + "ab/" + GameUtility::Platform() + "/";
  return path;
}

std::string AbUtility::AbBuildPath() { return GameUtility::WritablePath() + "abbuild/" + GameUtility::Platform() + "/"; }

// On a server, root "ui/", stored name "ab12", version "7." and CRC 55 give the base plus
// "ui/ab12?7.55", so a new CRC changes the address. A row with no live config or context gets no
// root.
std::string AbUtility::BundleLocation(const AbResItem& item) {
  std::string root;
  if (auto config = item.config.lock(); config && config->bundleContext) root = config->bundleContext->rootPath;
  const std::string base = abUri().value_or("");
  if (IsLocalEnvironment()) return base + root + item.fileHashName;
  const std::string version = s_resVersion ? s_resVersion() : "";
  return base + root + item.fileHashName + "?" + version + std::to_string(item.crc);
}

std::string AbUtility::CacheDir() {
  if (!s_cacheDir.empty()) return s_cacheDir;
  return GameUtility::WritablePath() + "abcache/";
}

std::string AbUtility::CacheFile(const AbResItem& item) {
  const std::string version = s_resVersion ? s_resVersion() : "";
  // The line breaks keep the fields apart: version "1" with CRC 23 and version "12" with CRC 3
  // would otherwise join to the same text.
  return CacheDir() + Sha256Hex(item.fileHashName + "\n" + version + "\n" + std::to_string(item.crc));
}

bool AbUtility::IsNetworkAddress(const std::string& location) {
  return location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0;
}

void AbUtility::ResetForTesting() {
  s_abUri.reset();
  loadType = enLoadType::eWeb;
  hosts = RemoteHosts{};
  s_resVersion = nullptr;
  s_cacheDir.clear();
}
