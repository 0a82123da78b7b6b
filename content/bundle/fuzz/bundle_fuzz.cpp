// Bundle bytes from outside: opening them yields a bundle or an error, never a fault, and
// every entry of an opened bundle has a safe name and reads or fails cleanly.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/bundle/asset_bundle.h"
#include "engine/log/log_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = [] {
    engine::LogStore::Instance().SetEchoToStderr(false);
    return true;
  }();
  (void)quiet;
  std::string error;
  auto bundle = AssetBundle::FromMemory(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!bundle) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const auto& name : bundle->assetNames()) {
    if (!IsSafeRelativeName(name)) std::abort();
    std::string why;
    // The archive layer only: decoding pictures and templates is fuzzed where those readers live.
    auto bytes = bundle->ReadEntry(name, why);
    if (!bytes && why.empty()) std::abort();
  }
  bundle->Unload();
  return 0;
}
