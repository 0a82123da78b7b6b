#pragma once
// The bundle packer: turns bundle sources into the bundle store the game reads, one zip
// archive per bundle named by a hash of its bundle name, and the manifest bundle
// "e0868074" holding the manifest document (and, for a remote store, its Ed25519
// signature and a SHA-256 per bundle).
//
// Folder form: every folder <name>/ below the source root is the bundle
// "assets/bundle/<name>.ab"; each file in it (at any depth) is the asset
// "assets/bundle/<name>/<path>" in lower case. A file "place.txt" at the top of a bundle
// folder moves it: its one line names the asset folder (under "assets/") that the files go
// under, and the bundle is that folder + ".ab". A file "deps.txt" at the top of a bundle
// folder lists the bundle names it depends on, one a line. Neither is packed. The folder
// lua/ is the Lua scripts: its .lua files become one data object "assets/bundle/lua.asset"
// ({"keys": [module path in lower case + ".lua", ...], "scripts": [source, ...]}).

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bundlepack {

struct BundleSource {
  std::string filename;                                     // "assets/bundle/ui.ab"
  std::vector<std::pair<std::string, std::string>> assets;  // full asset name -> bytes
  std::vector<std::string> dependencies;                    // bundle names
};

struct PackOptions {
  // For a remote store: the publisher's raw 32-byte Ed25519 private key. Empty for a store
  // shipped with the program (CRC only).
  std::string signingKey;
};

// A zip archive of the entries, in order.
std::string ZipEntries(const std::vector<std::pair<std::string, std::string>>& entries);

// The stored file name of a bundle: 8 hex digits of the CRC-32 of its name.
std::string HashName(const std::string& bundleName);

// Writes every bundle and the manifest bundle into outDir. Throws std::runtime_error
// naming the problem (an unsafe or repeated name, an unwritable folder).
void WriteStore(const std::vector<BundleSource>& bundles, const std::filesystem::path& outDir,
                const PackOptions& options = {});

// The bundle sources of a source folder (see above), in name order.
std::vector<BundleSource> ReadSourceFolder(const std::filesystem::path& root);

// A new Ed25519 key pair as raw bytes: {private, public}.
std::pair<std::string, std::string> GenerateEd25519KeyPair();
// The signature of message by a raw private key.
std::string SignEd25519(const std::string& message, const std::string& privateKey);

}  // namespace bundlepack
