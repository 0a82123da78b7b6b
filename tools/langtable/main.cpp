// langtable: compiles the language table's source into the file the game reads.
//   langtable SOURCE.tsv OUTPUT.bytes          write OUTPUT (replaced atomically)
//   langtable --check SOURCE.tsv OUTPUT.bytes  fail unless OUTPUT is what SOURCE compiles to
// Exits 1 with one "file:line: ..." line per fault in the source.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/file_text.h"
#include "tools/langtable/lang_table_source.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: langtable [--check] SOURCE.tsv OUTPUT.bytes\n");
  return 2;
}

bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes) {
  // One temporary name per process: two build trees may write the same resource at once.
  std::filesystem::path temp = path;
  temp += "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 3 && !check) return Usage();
  std::string sourcePath = argv[check ? 2 : 1];
  std::string outputPath = argv[check ? 3 : 2];

  engine::WholeFile source = engine::ReadWholeFile(sourcePath);
  if (!source) {
    std::fprintf(stderr, "%s\n", source.error.c_str());
    return 1;
  }
  langtable::CompileResult result = langtable::CompileSource(source.bytes, sourcePath);
  for (const std::string& error : result.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!result.table) return 1;
  std::string bytes = langtable::Serialize(*result.table);

  if (check) {
    engine::WholeFile current = engine::ReadWholeFile(outputPath);
    if (!current || current.bytes != bytes) {
      std::fprintf(stderr, "%s is not what %s compiles to: rebuild the language_table target and commit it\n",
                   outputPath.c_str(), sourcePath.c_str());
      return 1;
    }
    return 0;
  }
  if (!WriteAtomically(outputPath, bytes)) {
    std::fprintf(stderr, "%s: cannot be written\n", outputPath.c_str());
    return 1;
  }
  return 0;
}
