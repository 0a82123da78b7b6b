/*
 * Checks lookups from enum value to name and back through a small table that holds an alias and
 * leaves one value out.
 */
#include <gtest/gtest.h>

#include "engine/base/enum_names.h"

namespace {
enum class Shade { Red = 1, Blue = 2, Unnamed = 9 };
}  // namespace

template <>
struct engine::EnumNames<Shade> {
  static constexpr std::pair<Shade, std::string_view> values[] = {
      {Shade::Red, "Red"}, {Shade::Blue, "Blue"}, {Shade::Blue, "Azure"}};
};

TEST(EnumNames, NamesBothWaysAndWhatHasNone) {
  // Evaluated by the compiler, which proves the lookup works in constant expressions.
  static_assert(engine::EnumName(Shade::Red) == "Red");
  EXPECT_EQ(engine::EnumName(Shade::Blue), "Blue");  // the first name of a value wins
  EXPECT_EQ(engine::EnumName(Shade::Unnamed), "");
  EXPECT_EQ(engine::EnumName(Shade::Unnamed, "?"), "?");
  // An alias still resolves, although EnumName never returns it.
  EXPECT_EQ(engine::EnumFromName<Shade>("Azure"), Shade::Blue);
  EXPECT_EQ(engine::EnumFromName<Shade>("Red"), Shade::Red);
  EXPECT_EQ(engine::EnumFromName<Shade>("red"), std::nullopt);  // exact spelling
  EXPECT_EQ(engine::EnumFromName<Shade>(""), std::nullopt);
}
