#pragma once
// Module names to script paths: "." separates folders ("ui.Main" -> "ui/Main.lua").

#include <optional>
#include <string>
#include <string_view>

namespace content {

// prefix + name with every "." turned into "/", plus ".lua", written into `out` (kept by
// the caller so one buffer serves all candidates of a lookup). False, with `out`
// untouched, when the result could leave the script root: an absolute path, a ".."
// segment, a backslash, a NUL byte or an empty name.
bool BuildModulePath(std::string_view prefix, std::string_view name, std::string& out);

}  // namespace content
