#pragma once
// The language table's source form: tab-separated text, one header row naming the columns
// (id, Description, the sixteen languages in table order, Comment) and one row per text
// id. Cells are UTF-8 and may write a tab, a line break or a backslash as \t, \n, \\.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/table/tables.pb.h"

namespace langtable {

// The column names a source's header row must hold, in order.
const std::vector<std::string>& SourceColumns();

struct CompileResult {
  std::optional<pb::t_QuarnwellLanguage_List> table;  // set only when there are no errors
  std::vector<std::string> errors;                     // "file:line: what is wrong"
};

// Reads a whole source; fileName is only used in the error lines.
CompileResult CompileSource(std::string_view source, const std::string& fileName);

// The table in the wire form the game reads.
std::string Serialize(const pb::t_QuarnwellLanguage_List& table);

}  // namespace langtable
