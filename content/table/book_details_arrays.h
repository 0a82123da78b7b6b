#pragma once
// The two arrays derived from a book row's JSON text columns. Each is computed on its
// first read and cached, also when it failed (nothing), even if the column changes later.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/table/tables.pb.h"

namespace pb {

class BookDetailsArrays {
 public:
  explicit BookDetailsArrays(t_BookDetails& row) : row_(row) {}

  // ChapterDiscription without its backslashes (written back into the row), read as a
  // JSON array of texts.
  const std::optional<std::vector<std::string>>& ChapterDiscriptionArray();
  // ChapterDivision read as a JSON array of 32-bit whole numbers.
  const std::optional<std::vector<std::int32_t>>& ChapterDivisionArray();

 private:
  t_BookDetails& row_;
  bool discriptionRead_ = false, divisionRead_ = false;
  std::optional<std::vector<std::string>> discription_;
  std::optional<std::vector<std::int32_t>> division_;
};

}  // namespace pb
