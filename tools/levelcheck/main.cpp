// redblue_levelcheck [--resources DIR] MAP|FOLDER ...
// Checks level maps against what the level assembly expects; a folder stands for its
// level_*.tmx. Prints each problem on its own line; exit 0 when every map is good, 1 when
// a map has problems or a folder holds none, 2 on a usage error. The resource folder
// (default: the folder above each map's own) bounds the files a map refers to.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/levelcheck/level_check.h"

int main(int argc, char** argv) {
  std::filesystem::path resources;
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--resources" && i + 1 < argc) {
      resources = argv[++i];
    } else if (arg == "--help" || arg.rfind("--", 0) == 0) {
      std::cerr << "usage: redblue_levelcheck [--resources DIR] MAP|FOLDER ...\n";
      return arg == "--help" ? 0 : 2;
    } else {
      inputs.emplace_back(arg);
    }
  }
  if (inputs.empty()) {
    std::cerr << "usage: redblue_levelcheck [--resources DIR] MAP|FOLDER ...\n";
    return 2;
  }
  const levelcheck::Registry registry = levelcheck::GameRegistry();
  int status = 0, maps = 0;
  for (const auto& input : inputs) {
    std::vector<std::filesystem::path> files{input};
    if (std::filesystem::is_directory(input)) {
      files = levelcheck::ShippedMaps(input);
      if (files.empty()) {
        std::cout << input.string() << ": holds no level_*.tmx\n";
        status = 1;
      }
    }
    for (const auto& file : files) {
      ++maps;
      const auto root = resources.empty() ? std::filesystem::absolute(file).parent_path().parent_path() : resources;
      const auto problems = levelcheck::CheckMap(file, root, registry);
      for (const auto& p : problems) std::cout << p << "\n";
      if (!problems.empty()) status = 1;
    }
  }
  if (status == 0) std::cout << maps << " map(s) good\n";
  return status;
}
