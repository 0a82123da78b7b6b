#include "content/lua/module_path.h"

namespace content {

namespace {

bool HasParentSegment(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool BuildModulePath(std::string_view prefix, std::string_view name, std::string& out) {
  if (name.empty()) return false;
  if (name.find("..") != std::string_view::npos) return false;
  std::string candidate;
  candidate.reserve(256);
  candidate.append(prefix);
  candidate.append(name);
  for (char& c : candidate)
    if (c == '.') c = '/';
  candidate.append(".lua");
  if (candidate.front() == '/' || candidate.find('\\') != std::string::npos ||
      candidate.find('\0') != std::string::npos || HasParentSegment(candidate))
    return false;
  out.assign(candidate);
  return true;
}

}  // namespace content
