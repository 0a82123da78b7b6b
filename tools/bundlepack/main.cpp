// bundlepack SOURCE_DIR OUT_DIR: builds the bundle store of the source folder. A remote
// store is signed with the key in the file named by REDBLUE_BUNDLE_SIGNING_KEY (raw 32
// bytes), which lives only where bundles are published.
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "content/bundle/bundle_packer.h"
#include "engine/base/file_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bundlepack SOURCE_DIR OUT_DIR\n";
    return 2;
  }
  try {
    bundlepack::PackOptions options;
    if (const char* keyFile = std::getenv("REDBLUE_BUNDLE_SIGNING_KEY"); keyFile && *keyFile) {
      engine::WholeFile key = engine::ReadWholeFile(keyFile, 4096);
      if (!key) throw std::runtime_error(key.error);
      options.signingKey = std::move(key.bytes);
      if (options.signingKey.size() != 32) throw std::runtime_error(std::string("not a raw 32-byte key: ") + keyFile);
    }
    bundlepack::WriteStore(bundlepack::ReadSourceFolder(argv[1]), argv[2], options);
  } catch (const std::exception& e) {
    std::cerr << "bundlepack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
