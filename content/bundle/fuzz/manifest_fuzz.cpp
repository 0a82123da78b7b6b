// A manifest document from outside: reading it yields a manifest or an error, never a
// fault, and whatever it accepts has only safe stored names and answers its look-ups.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/bundle/ab_res_config.h"
#include "content/bundle/asset_bundle.h"
#include "engine/log/log_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = [] {
    engine::LogStore::Instance().SetEchoToStderr(false);
    return true;
  }();
  (void)quiet;
  std::string error;
  auto config = AbResConfig::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!config) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const auto& item : config->abConfItems) {
    if (!IsSafeRelativeName(item->fileHashName)) std::abort();
    if (config->GetConfigItemByAbName(item->filename) != item) std::abort();
    for (const auto& name : item->assetNames)
      if (config->GetConfigItemByAssetName(name) != item) std::abort();
    for (const auto& dep : item->dependencyList) config->GetConfigItemByAbName(dep);
  }
  std::string again;
  if (!AbResConfig::Parse(config->ToJson(), "fuzz", again)) std::abort();
  return 0;
}
