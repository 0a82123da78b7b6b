/*
 * Compiles a tab-separated language table into a protobuf list and turns such a list into bytes.
 * CompileSource walks the source line by line: each line is checked as UTF-8 and split at tabs,
 * then taken as the header or as a row whose cells are unescaped and handed to setters. One column
 * list drives both the header check and the setters, so names and targets stay in step. Row faults
 * are gathered with their line numbers, and a table is returned only when there are none.
 */
#include "tools/langtable/lang_table_source.h"

#include <charconv>
#include <cstdint>
#include <unordered_map>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <unicode/ustring.h>

namespace langtable {
namespace {

using Setter = void (pb::t_QuarnwellLanguage::*)(const std::string&);

// The text columns after id, in source order, with where each goes in a row.
struct TextColumn {
  // Compared exactly, case included, with the header cell of the source.
  const char* name;
  Setter set;
};

const std::vector<TextColumn>& TextColumns() {
  using R = pb::t_QuarnwellLanguage;
  // The order is part of the format: source cell i goes to entry i - 1, as cell 0 is the id. A
  // column added or moved here changes the header that sources must have.
  static const std::vector<TextColumn> columns = {
      {"Description", &R::set_description}, {"Chinese", &R::set_chinese},       {"English", &R::set_english},
      {"Thailand", &R::set_thailand},       {"Hindi", &R::set_hindi},           {"Indonasia", &R::set_indonasia},
      {"Portugunese", &R::set_portugunese}, {"Russian", &R::set_russian},       {"Chinese_tw", &R::set_chinese_tw},
      {"Malay", &R::set_malay},             {"Vietnamese", &R::set_vietnamese}, {"Spanish", &R::set_spanish},
      {"German", &R::set_german},           {"French", &R::set_french},         {"Japanese", &R::set_japanese},
      {"Korean", &R::set_korean},           {"Arabic", &R::set_arabic},         {"Comment", &R::set_comment},
  };
  return columns;
}

// Empty cells are kept, so n tabs give n + 1 cells: "a", tab, tab, "b" yields "a", "" and "b", and
// an empty line yields one empty cell. The cells are views into the line and must not outlive its
// text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t begin = 0;
  while (true) {
    std::size_t tab = line.find('\t', begin);
    cells.push_back(line.substr(begin, tab == std::string_view::npos ? std::string_view::npos : tab - begin));
    if (tab == std::string_view::npos) return cells;
    begin = tab + 1;
  }
}

bool IsUtf8(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // Only measures: with no destination and capacity 0, valid text that needs room ends in
  // U_BUFFER_OVERFLOW_ERROR, which therefore counts as success. Malformed bytes give a different
  // error code.
  u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
  return status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING || U_SUCCESS(status);
}

// The cell with its escapes undone; nothing (and the reason) for an unknown escape.
std::optional<std::string> Unescape(std::string_view cell, std::string& error) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      out += cell[i];
      continue;
    }
    if (i + 1 == cell.size()) {
      error = "a backslash ends the cell";
      return std::nullopt;
    }
    // Steps past the escaped character so it is not read again: two backslashes and an n become
    // one backslash and an n, not a line break.
    char c = cell[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default:
        error = std::string("unknown escape \\") + c;
        return std::nullopt;
    }
  }
  return out;
}

}  // namespace

const std::vector<std::string>& SourceColumns() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {"id"};
    for (const TextColumn& c : TextColumns()) all.push_back(c.name);
    return all;
  }();
  return names;
}

CompileResult CompileSource(std::string_view source, const std::string& fileName) {
  CompileResult result;
  auto fail = [&](std::size_t line, const std::string& what) {
    result.errors.push_back(fileName + ":" + std::to_string(line) + ": " + what);
  };
  // Left in place, the mark would stick to the first header cell and "id" would not match.
  if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);  // spreadsheets write a BOM

  pb::t_QuarnwellLanguage_List table;
  std::unordered_map<std::int32_t, std::size_t> firstLine;
  const std::vector<std::string>& columns = SourceColumns();
  std::size_t lineNumber = 0;
  std::size_t begin = 0;
  bool sawHeader = false;
  while (begin < source.size()) {
    std::size_t end = source.find('\n', begin);
    std::string_view line = source.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    // A final line break starts no further line, but a blank line between rows counts as one and
    // is reported for its single cell.
    begin = end == std::string_view::npos ? source.size() : end + 1;
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (!IsUtf8(line)) {
      fail(lineNumber, "not valid UTF-8");
      // Without a header the rows cannot be judged, so a fault there ends the run; later faults
      // skip just their own line.
      if (!sawHeader) return result;
      continue;
    }
    std::vector<std::string_view> cells = SplitTabs(line);
    if (!sawHeader) {
      sawHeader = true;
      std::vector<std::string> header(cells.begin(), cells.end());
      if (header != columns) {
        std::string expected;
        for (const std::string& c : columns) expected += (expected.empty() ? "" : " ") + c;
        fail(lineNumber, "the header must name the columns " + expected);
        return result;
      }
      continue;
    }
    if (cells.size() != columns.size()) {
      fail(lineNumber, std::to_string(cells.size()) + " columns, expected " + std::to_string(columns.size()));
      continue;
    }
    std::int32_t id = 0;
    std::string_view idText = cells[0];
    auto [ptr, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    // The ptr test refuses trailing characters such as "12a", and ec refuses 2147483648 as out of
    // range. from_chars takes a minus sign but neither a plus sign nor leading spaces.
    if (idText.empty() || ec != std::errc() || ptr != idText.data() + idText.size()) {
      fail(lineNumber, "id \"" + std::string(idText) + "\" is not a 32-bit whole number");
      continue;
    }
    // The id is claimed before the texts are checked, so a row with a bad escape still makes a
    // later row with its id a duplicate.
    if (auto [it, added] = firstLine.emplace(id, lineNumber); !added) {
      fail(lineNumber, "duplicate id " + std::to_string(id) + " (first on line " + std::to_string(it->second) + ")");
      continue;
    }
    pb::t_QuarnwellLanguage row;
    row.set_id(id);
    bool good = true;
    // Stops at the first bad cell, so a row reports at most one escape fault. An empty cell calls
    // no setter.
    for (std::size_t i = 1; i < cells.size() && good; ++i) {
      std::string error;
      std::optional<std::string> text = Unescape(cells[i], error);
      if (!text) {
        fail(lineNumber, "column " + columns[i] + ": " + error);
        good = false;
      } else if (!text->empty()) {
        (row.*(TextColumns()[i - 1].set))(*text);
      }
    }
    if (good) *table.add_items() = std::move(row);
  }
  // Reached for an empty source or a lone BOM. A header without rows is no fault and gives an
  // empty table.
  if (!sawHeader) fail(1, "the file is empty (no header row)");
  if (result.errors.empty()) result.table = std::move(table);
  return result;
}

std::string Serialize(const pb::t_QuarnwellLanguage_List& table) {
  std::string bytes;
  {
    // The inner scope matters: the coded stream hands back its unused buffer space when destroyed,
    // and until then bytes may not have its final length.
    google::protobuf::io::StringOutputStream stream(&bytes);
    google::protobuf::io::CodedOutputStream out(&stream);
    out.SetSerializationDeterministic(true);
    table.SerializeToCodedStream(&out);
  }
  return bytes;
}

}  // namespace langtable
