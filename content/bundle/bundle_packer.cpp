/*
 * Builds a bundle store in two stages. ReadSourceFolder turns a folder tree into BundleSource
 * values with their bytes in memory, and WriteStore packs each one with ZipEntries, writes it
 * under its HashName and collects a manifest row. The rows become the manifest document, which
 * goes out last under its own fixed name, with a signature entry beside it when a signing key is
 * given. Problems these functions detect are thrown as std::runtime_error, and bundles already
 * written by then stay in the output folder.
 */
#include "content/bundle/bundle_packer.h"

#include "content/bundle/asset_bundle.h"
#include "content/bundle/digest.h"
#include "engine/base/file_text.h"

#include <openssl/evp.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace bundlepack {

namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of a multi-byte UTF-8 character
// pass through untouched.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string ReadFile(const std::filesystem::path& p) {
  engine::WholeFile read = engine::ReadWholeFile(p);
  if (!read) throw std::runtime_error(read.error);
  // The bytes are a member of a local, not a local themselves, so without std::move the return
  // would copy the whole file.
  return std::move(read.bytes);
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state and the write then does nothing, so this one
  // test covers both steps.
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

namespace fs = std::filesystem;

// The asset folder a place.txt names: its first line, lower case, without a trailing "/".
// Only names the resource manager reads from bundles ("assets/...") are taken.
std::string ReadPlace(const fs::path& file) {
  std::stringstream ss(ReadFile(file));
  std::string line;
  std::getline(ss, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '/')) line.pop_back();
  // "Assets/GameCore/bundle/debug/" has lost its last slash by now and becomes
  // "assets/gamecore/bundle/debug". A bare "assets/" is down to "assets" and fails the prefix test
  // below.
  line = Lower(line);
  if (line.rfind("assets/", 0) != 0 || line.size() == 7 || !IsSafeRelativeName(line))
    throw std::runtime_error(file.string() + ": not an asset folder under assets/: \"" + line + "\"");
  return line;
}

}  // namespace

std::string ZipEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!out) throw std::runtime_error("zip: cannot make a buffer");
  // The open archive takes over one reference to the buffer and zip_close drops it. This extra
  // reference keeps the finished bytes readable afterwards and is given back by the
  // zip_source_free near the end.
  zip_source_keep(out);
  zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &err);
  if (!z) {
    zip_source_free(out);
    throw std::runtime_error("zip: cannot open the buffer");
  }
  for (const auto& [name, bytes] : entries) {
    // The source only points at the caller's bytes (last argument 0: libzip does not free them).
    // They are read when the archive is closed, so entries must stay alive and unchanged until
    // then.
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
      // A successful zip_file_add takes ownership of the source. After a failure it still belongs
      // to this function, so it is freed here.
      if (src) zip_source_free(src);
      zip_discard(z);
      zip_source_free(out);
      throw std::runtime_error("zip: cannot add " + name);
    }
  }
  // The archive is really written here. A failed zip_close leaves it open, which is why it must
  // still be discarded.
  if (zip_close(z) != 0) {
    zip_discard(z);
    zip_source_free(out);
    throw std::runtime_error("zip: cannot write the archive");
  }
  std::string result;
  if (zip_source_open(out) == 0) {
    zip_source_seek(out, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(out);
    zip_source_seek(out, 0, SEEK_SET);
    result.resize(static_cast<std::size_t>(size));
    zip_source_read(out, result.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(out);
  }
  zip_source_free(out);
  zip_error_fini(&err);
  return result;
}

std::string HashName(const std::string& bundleName) {
  // Eight digits and the terminating zero. The zero padding keeps names at a fixed width: a CRC of
  // 0x1a2b gives "00001a2b".
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", Crc32(bundleName));
  return buf;
}

void WriteStore(const std::vector<BundleSource>& bundles, const std::filesystem::path& outDir,
                const PackOptions& options) {
  std::filesystem::create_directories(outDir);
  nlohmann::json rows = nlohmann::json::array();
  // The sets span the whole store, not one bundle. The hash set starts with the manifest's own
  // stored name, so a bundle hashing to it is refused instead of being overwritten by the manifest
  // at the end.
  std::set<std::string> names, hashes{"e0868074"}, assets;
  for (const auto& b : bundles) {
    if (!IsSafeRelativeName(b.filename)) throw std::runtime_error("unsafe bundle name: " + b.filename);
    if (!names.insert(b.filename).second) throw std::runtime_error("bundle named twice: " + b.filename);
    const std::string hash = HashName(b.filename);
    if (!hashes.insert(hash).second) throw std::runtime_error("stored name collides: " + b.filename);
    std::vector<std::string> assetNames;
    for (const auto& [name, bytes] : b.assets) {
      if (!IsSafeRelativeName(name)) throw std::runtime_error("unsafe asset name: " + name);
      // The manifest finds a bundle by asset name, and its reader refuses a document listing one
      // asset in two rows, so the clash is stopped here.
      if (!assets.insert(name).second) throw std::runtime_error("asset in two bundles: " + name);
      assetNames.push_back(name);
    }
    // Kept in one string so that the CRC and the digest in the row are taken from exactly the
    // bytes written to disk.
    const std::string zip = ZipEntries(b.assets);
    WriteFile(outDir / hash, zip);
    nlohmann::json row = {{"filename", b.filename}, {"fileHashName", hash}, {"abType", "eObject"},
                          {"crc", Crc32(zip)},        {"assetNames", assetNames}, {"dependencyList", b.dependencies}};
    if (!options.signingKey.empty()) row["sha256"] = Sha256Hex(zip);
    rows.push_back(std::move(row));
  }
  // Serialized once: the signature covers these exact bytes, so the same string has to be both
  // stored and signed.
  const std::string doc =
      nlohmann::json{{"lastModify", "2026-01-01 00:00:00"}, {"fileHashName", "e0868074"}, {"abConfItems", rows}}.dump(1);
  std::vector<std::pair<std::string, std::string>> entries{{"abresconfig.json", doc}};
  if (!options.signingKey.empty()) entries.emplace_back("abresconfig.json.sig", SignEd25519(doc, options.signingKey));
  // Written after the bundles it lists, so an exception on the way leaves an earlier manifest file
  // as it was.
  WriteFile(outDir / "e0868074", ZipEntries(entries));
}

std::vector<BundleSource> ReadSourceFolder(const std::filesystem::path& root) {
  std::vector<BundleSource> out;
  // A missing root gives an empty list, not an error.
  if (!std::filesystem::is_directory(root)) return out;
  std::vector<std::filesystem::path> dirs;
  for (const auto& e : std::filesystem::directory_iterator(root))
    if (e.is_directory()) dirs.push_back(e.path());
  // Directory iteration has no defined order; sorting keeps the rows in the same order from run to
  // run. Names are compared before lower-casing, so on POSIX "UI" comes before "common".
  std::sort(dirs.begin(), dirs.end());
  for (const auto& dir : dirs) {
    BundleSource b;
    const std::string name = Lower(dir.filename().string());
    std::string folder = "assets/bundle/" + name;
    if (const fs::path place = dir / "place.txt"; fs::is_regular_file(place)) folder = ReadPlace(place);
    b.filename = folder + ".ab";
    std::vector<std::filesystem::path> files;
    // is_regular_file follows links, so a link to a file is packed too, under the link's own path.
    // The iterator does not by default descend into linked folders.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (name == "lua") {
      // The scripts travel as one data object the Lua host reads whole.
      nlohmann::json keys = nlohmann::json::array(), scripts = nlohmann::json::array();
      for (const auto& f : files) {
        const std::string rel = Lower(f.lexically_relative(dir).generic_string());
        // The length is tested first because size() - 4 would wrap round for a shorter name and
        // make substr throw.
        if (rel.size() < 4 || rel.substr(rel.size() - 4) != ".lua") continue;
        // The two arrays run in parallel: scripts[i] is the source of keys[i], so both are
        // extended together. "game/Counter.lua" gets the key "game/counter.lua".
        keys.push_back(rel);
        scripts.push_back(ReadFile(f));
      }
      // dump throws on text that is not valid UTF-8, so the scripts have to be UTF-8.
      b.assets.emplace_back("assets/bundle/lua.asset", nlohmann::json{{"keys", keys}, {"scripts", scripts}}.dump());
      out.push_back(std::move(b));
      continue;
    }
    for (const auto& f : files) {
      const std::string rel = f.lexically_relative(dir).generic_string();
      // The comparison uses the path relative to the bundle folder with its case kept, so a deeper
      // "x/place.txt" is packed like other files.
      if (rel == "place.txt") continue;
      if (rel == "deps.txt") {
        std::stringstream ss(ReadFile(f));
        std::string line;
        while (std::getline(ss, line))
          if (!line.empty() && line[0] != '#') b.dependencies.push_back(Lower(line));
        continue;
      }
      b.assets.emplace_back(folder + "/" + Lower(rel), ReadFile(f));
    }
    out.push_back(std::move(b));
  }
  return out;
}

std::pair<std::string, std::string> GenerateEd25519KeyPair() {
  EVP_PKEY* key = nullptr;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                 &EVP_PKEY_CTX_free);
  if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &key) != 1)
    throw std::runtime_error("cannot make a key pair");
  // Both raw Ed25519 keys are 32 bytes. They are copied out before the key object is freed.
  std::string priv(32, '\0'), pub(32, '\0');
  size_t n = 32, m = 32;
  EVP_PKEY_get_raw_private_key(key, reinterpret_cast<unsigned char*>(priv.data()), &n);
  EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(pub.data()), &m);
  EVP_PKEY_free(key);
  return {priv, pub};
}

std::string SignEd25519(const std::string& message, const std::string& privateKey) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                   reinterpret_cast<const unsigned char*>(privateKey.data()), privateKey.size()),
      &EVP_PKEY_free);
  // OpenSSL returns null here when the key is not exactly 32 bytes long.
  if (!key) throw std::runtime_error("not an Ed25519 private key");
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  std::string sig(64, '\0');
  size_t len = sig.size();
  // No digest is named because Ed25519 does its own hashing. It also needs the whole message in
  // one call, hence the one-shot EVP_DigestSign.
  if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
    throw std::runtime_error("signing failed");
  sig.resize(len);
  return sig;
}

}  // namespace bundlepack
