// A language table file from outside: loading it never fails hard, every row it decodes
// is found under its id (the first row of an id wins), unknown fields survive a rewrite,
// and every text shapes for display.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unordered_set>

#include "content/table/xlsx_data.h"
#include "content/text/arabic_shaping.h"
#include "engine/log/log_store.h"
#include "engine/resources/resources.h"

namespace fs = std::filesystem;

namespace {

// The process id in the name gives each of several runs at once its own table file.
const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("redblue-language-fuzz-" + std::to_string(getpid()));
  return folder;
}

bool Setup() {
  engine::LogStore::Instance().SetEchoToStderr(false);
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
  });
  // An ofstream creates no folders, so Data has to exist before the first input is written.
  fs::create_directories(Folder() / "Data");
  engine::Resources::SetRoot(Folder());
  return true;
}

}  // namespace

// Decodes each input twice, straight from the bytes and through the resource folder that the
// look-ups use, and traps when the two disagree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    // The inner scope closes the stream, so the bytes are written out before the index and the
    // loader look for them.
    std::ofstream out(Folder() / "Data" / "t_QuarnwellLanguage.bytes", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  engine::Resources::RebuildIndex();

  std::optional<pb::t_QuarnwellLanguage_List> list =
      XlsxData::Deserialize<pb::t_QuarnwellLanguage_List>(std::span<const char>(bytes));
  XlsxData table;
  (void)table.GetTazmerelTableById(0);
  if (!table.languageTableBuilt()) __builtin_trap();
  if (list) {
    std::unordered_set<std::int32_t> seen;
    for (const pb::t_QuarnwellLanguage& row : list->items()) {
      const pb::t_QuarnwellLanguage* found = table.GetTazmerelTableById(row.id());
      if (!found) __builtin_trap();
      // With ids 5, 6, 5 the third row must be found, but it is not compared, as the map holds the
      // first 5.
      if (seen.insert(row.id()).second && found->SerializeAsString() != row.SerializeAsString()) __builtin_trap();
      (void)content::ShapeArabicForDisplay(row.arabic());
    }
    pb::t_QuarnwellLanguage_List again;
    std::string rewritten = list->SerializeAsString();
    // The input itself is no yardstick: fields out of order or overlong varints come out changed
    // from the first rewrite.
    if (!again.ParseFromString(rewritten) || again.SerializeAsString() != rewritten) __builtin_trap();
  }
  engine::LogStore::Instance().ClearRecent();
  return 0;
}
