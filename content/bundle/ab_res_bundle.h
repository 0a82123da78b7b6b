#pragma once
// AbResBundle: a work context that downloads and installs its own manifest. The manifest
// bundle holds the manifest document; from a remote store it must also hold an Ed25519
// signature of that document by the publisher's key, and a manifest that fails the check
// is never installed.

#include <functional>
#include <memory>
#include <string>

#include "content/res/ab_work.h"
#include "engine/scene/routines.h"

class AssetBundle;

class AbResBundle : public AbWork {
 public:
  // The manifest bundle's stored name.
  static constexpr const char* kManifestBundle = "e0868074";
  // The signature entry beside the manifest document in a remote manifest bundle.
  static constexpr const char* kSignatureEntry = "abresconfig.json.sig";
  // The publisher's Ed25519 public key (hex, 64 digits): a deployment setting. While it is
  // empty no remote manifest is trusted.
  static inline std::string s_manifestPublicKeyHex;
  static constexpr int kManifestAttempts = 5;
  static constexpr int kManifestTimeoutSeconds = 10;

  explicit AbResBundle(std::string root) : AbWork(std::move(root)) {}

  // Starts the download routine on the manager object. The callback gets whether a
  // manifest was installed.
  void LoadBundleConfig(const std::string& strAssetName, std::function<void(bool)> callback);

  // Takes the manifest out of a downloaded manifest bundle and installs it; false (with
  // an error line naming `source`) when it holds none, or an unreadable, unsigned or
  // wrongly signed one.
  bool InstallFrom(const AssetBundle& bundle, const std::string& source, bool requireSignature);

 private:
  engine::Routine DownloadRoutine(std::string address, std::function<void(bool)> callback);
};
