// The read-only list view and the loop-based sequence functions.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/container/linq_s.h"
#include "core/container/readonly_context.h"

namespace {

TEST(ReadonlyContextTest, ViewsAListWithoutOwningIt) {
  std::vector<int> list{1, 2, 3};
  // The context keeps just a pointer to the list, so the list must outlive it.
  ReadonlyContext<int> ctx(list);
  EXPECT_TRUE(ctx.isValidReference());
  EXPECT_EQ(ctx.Count(), 3);
  EXPECT_EQ(ctx[2], 3);
  EXPECT_THROW(ctx[3], std::out_of_range);
  EXPECT_THROW(ctx[-1], std::out_of_range);

  auto e = ctx.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  ASSERT_TRUE(e.MoveNext());
  // Two steps leave IterReference at 2, and Current reads the element at index 1, which is 2.
  EXPECT_EQ(e.Current(), 2);
  e.Reset();
  std::vector<int> seen;
  while (e.MoveNext()) seen.push_back(e.Current());
  EXPECT_EQ(seen, list);
  // The position stops at 4 for three elements, so further calls keep returning false.
  EXPECT_FALSE(e.MoveNext());

  list.push_back(4);  // a view, not a copy
  std::vector<int> target{0};
  ReadonlyContextExtension::AddRange(target, ctx);
  EXPECT_EQ(target, (std::vector<int>{0, 1, 2, 3, 4}));

  ReadonlyContext<int> none(nullptr);
  EXPECT_FALSE(none.isValidReference());
  EXPECT_EQ(none.Count(), 0);
  EXPECT_FALSE(none.GetEnumerator().MoveNext());
  EXPECT_THROW(none[0], std::out_of_range);
  ReadonlyContextExtension::AddRange(target, none);
  EXPECT_EQ(target.size(), 5u);
}

using Texts = LinqS::TextArray;
// Typed as an optional string so that Contains deduces the same T from both arguments;
// std::nullopt would not match.
const std::optional<std::string> kNull;

TEST(LinqSTest, TakeAndSkipKeepTheirArrayLengths) {
  const Texts abc{"a", "b", "c"};
  struct Case {
    int count;
    Texts take;
  };
  // Asking for 5 of three entries pads with two nulls, 0 gives an empty array and 2 cuts the tail.
  for (const Case& c : std::vector<Case>{{5, {"a", "b", "c", kNull, kNull}}, {0, {}}, {2, {"a", "b"}}}) {
    EXPECT_EQ(LinqS::Take(&abc, c.count), c.take) << c.count;
  }
  // Skipping exactly the length gives a present but empty array; one more is already an error.
  EXPECT_EQ(LinqS::Skip(&abc, 3), Texts{});
  EXPECT_EQ(LinqS::Skip(&abc, 1), (Texts{"b", "c"}));
  EXPECT_THROW(LinqS::Skip(&abc, 4), std::invalid_argument);
  EXPECT_THROW(LinqS::Skip(&abc, -1), std::out_of_range);
  EXPECT_THROW(LinqS::Take(&abc, -1), std::invalid_argument);
}

TEST(LinqSTest, AbsentInputsGiveAbsentResultsAndNullsAreFound) {
  EXPECT_EQ(LinqS::Take(nullptr, 1), std::nullopt);
  EXPECT_EQ(LinqS::Skip(nullptr, 0), std::nullopt);
  EXPECT_EQ(LinqS::ToStringList(nullptr), std::nullopt);
  EXPECT_EQ(LinqS::Where(nullptr, [](const LinqS::Text&) { return true; }), std::nullopt);
  // The type is spelled out because T cannot be deduced from nullptr.
  EXPECT_EQ(LinqS::ToArray<int>(nullptr), std::nullopt);

  const Texts mixed{"x", kNull, "yy"};
  EXPECT_TRUE(LinqS::Contains(&mixed, kNull));
  EXPECT_TRUE(LinqS::Contains(&mixed, LinqS::Text("yy")));
  EXPECT_FALSE(LinqS::Contains(&mixed, LinqS::Text("z")));
  EXPECT_FALSE(LinqS::Contains<LinqS::Text>(nullptr, kNull));

  // The null entry must be tested before its size is read. "x" has size 1 and stays, "yy" has size
  // 2 and goes.
  EXPECT_EQ(LinqS::Where(&mixed, [](const LinqS::Text& s) { return s && s->size() < 2; }), (Texts{"x"}));
  // Comparing an optional with a plain array also requires the result to be present.
  EXPECT_EQ(LinqS::ToStringList(&mixed), mixed);
  const std::vector<int> ints{3, 1};
  EXPECT_EQ(LinqS::ToArray(&ints), ints);
}

}  // namespace
