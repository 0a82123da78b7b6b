/*
 * Parses two JSON text columns of a book row on first request and hands out references to the
 * stored results.
 */
#include "content/table/book_details_arrays.h"

#include <algorithm>

#include "core/json/json_helper.h"

namespace pb {

const std::optional<std::vector<std::string>>& BookDetailsArrays::ChapterDiscriptionArray() {
  if (!discriptionRead_) {
    // A separate flag is needed because an empty optional can also mean a failed parse, which must
    // not be repeated.
    discriptionRead_ = true;
    std::string text = row_.chapterdiscription();
    // Text such as [\"a\"] becomes ["a"] and can be parsed. Escapes inside a text lose their
    // backslash too, so \n turns into a plain n.
    text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
    row_.set_chapterdiscription(text);
    discription_ = JsonHelper::JsonToObject<std::vector<std::string>>(text);
  }
  return discription_;
}

const std::optional<std::vector<std::int32_t>>& BookDetailsArrays::ChapterDivisionArray() {
  if (!divisionRead_) {
    divisionRead_ = true;
    division_ = JsonHelper::JsonToObject<std::vector<std::int32_t>>(row_.chapterdivision());
  }
  return division_;
}

}  // namespace pb
