#pragma once
// The include checker: reads every #include "..." of every source and header under a root
// and reports each one that points against the layer order written in an order file (see
// layers.txt beside this file for the format and the rules).

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace layering {

// An include that points up the order.
struct Violation {
  std::string file;    // relative to the root, with '/'
  int line = 0;
  std::string target;  // as written in the include
  std::string reason;
  bool operator==(const Violation&) const = default;
};

// A broken order file: the message names the file and the line.
class OrderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every violation under root, ordered by file and line. Throws OrderError for a broken
// order file.
std::vector<Violation> Check(const std::filesystem::path& root, const std::filesystem::path& orderFile);

// "file:line -> target (reason)".
std::string Format(const Violation& v);

}  // namespace layering
