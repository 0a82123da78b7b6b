/*
 * Turns both enums into text through their EnumNames tables, falling back to decimal digits for a
 * value without an entry.
 */
#include "core/bridge/bridge_enums.h"

namespace {

template <class E>
std::string NameOrNumber(E value) {
  const std::string_view name = engine::EnumName(value);
  return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace

std::string ToString(eEntranceType value) { return NameOrNumber(value); }
std::string ToString(APIstatEvent value) { return NameOrNumber(value); }
