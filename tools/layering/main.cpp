// redblue_layering ROOT ORDER_FILE: prints every include that points up the layer order
// and fails when there is one.

#include <cstdio>

#include "tools/layering/layering.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: redblue_layering ROOT ORDER_FILE\n");
    return 2;
  }
  try {
    const auto violations = layering::Check(argv[1], argv[2]);
    for (const auto& v : violations) std::printf("%s\n", layering::Format(v).c_str());
    if (!violations.empty()) {
      std::printf("%zu include(s) point up the layer order\n", violations.size());
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "redblue_layering: %s\n", e.what());
    return 2;
  }
}
