#pragma once
// Where bundles come from: the loader kind, the base location by resource environment and
// the location of one bundle. Environment 0 is the bundle folder shipped with the program
// (a plain path where an address is expected); 1 to 4 are servers of the deployment.

#include <functional>
#include <optional>
#include <string>

class AbResItem;

enum class enLoadType { eFile = 0, eWWW = 1, eWeb = 2 };

// The servers of the remote environments (deployment settings; https is accepted).
struct AbRemoteHosts {
  std::string devServer = "http://127.0.0.1:8000";         // environment 1, on the local network
  std::string testServer = "https://test.redblue.invalid";  // environments 2 and 3
  std::string releaseCdn = "https://cdn.redblue.invalid";   // environment 4
};

class AbUtility {
 public:
  static inline enLoadType loadType = enLoadType::eWeb;

  using RemoteHosts = AbRemoteHosts;
  static inline RemoteHosts hosts;

  // The resource version the server client reports (empty until it sets one).
  static inline std::function<std::string()> s_resVersion;

  // GameDataMgr.ResourceType, or 0 without the data manager.
  static int ResourceType();
  static bool IsLocalEnvironment() { return ResourceType() == 0; }

  // The base location, computed on first use and kept; null for an environment outside 0
  // to 4 (then computed again on the next call).
  static std::optional<std::string> abUri();
  // "\\" becomes "/", then lower case.
  static std::string NormalizerAbName(const std::string& name);
  static std::string abReadonlyPath();
  static std::string AbBuildPath();

  // The location of a row's bundle (see AbResItem::abFilePath, which caches it).
  static std::string BundleLocation(const AbResItem& item);

  // The folder downloaded bundles are kept in (the writable path's "abcache/" unless set).
  static inline std::string s_cacheDir;
  static std::string CacheDir();
  // The cache file of a row's bundle: a hash of its stored name, the resource version and
  // its CRC, so no name from outside ever becomes a path.
  static std::string CacheFile(const AbResItem& item);

  // Whether a location is a network address (http or https) rather than a plain path.
  static bool IsNetworkAddress(const std::string& location);

  // Fixes the base location ahead of first use (where the program knows its bundle folder).
  static void SetBaseLocation(std::string uri) { s_abUri = std::move(uri); }
  // Tests: forget the kept base location.
  static void ResetForTesting();

 private:
  static inline std::optional<std::string> s_abUri;
};
