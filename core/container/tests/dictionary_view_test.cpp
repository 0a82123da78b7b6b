// The typed dictionary views over untyped storage.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/container/dictionary_object_view.h"
#include "core/container/dictionary_view.h"

namespace {

struct Box {
  int n = 0;
};
using BoxPtr = std::shared_ptr<Box>;

// Turns each entry into "key=value" text in the order the view yields it, so a single comparison
// checks order and values together. The key must join with a string and the value must suit
// std::to_string, which is why it is used on string-to-int views.
template <class View>
std::vector<std::string> Walk(View& view) {
  std::vector<std::string> seen;
  for (auto [key, value] : view) seen.push_back(key + "=" + std::to_string(value));
  return seen;
}

TEST(DictionaryViewTest, ReadsWritesAndReportsMissingAndDuplicateKeys) {
  DictionaryView<int, BoxPtr> view(4);
  auto a = std::make_shared<Box>(Box{1});
  view.Add(1, a);
  view.Set(2, nullptr);
  EXPECT_EQ(view.Count(), 2);
  EXPECT_EQ(view.Get(1), a);
  EXPECT_EQ(view.Get(2), nullptr);  // null stays null
  EXPECT_THROW(view.Get(3), std::out_of_range);
  EXPECT_THROW(view.Add(1, a), std::invalid_argument);

  // Starts as a non-null pointer, so the null seen afterwards proves that a miss overwrites the
  // output.
  BoxPtr out = a;
  EXPECT_FALSE(view.TryGetValue(3, out));
  EXPECT_EQ(out, nullptr);
  // A present null value leaves the same null in the output as a miss does, so only the returned
  // bool tells the two apart.
  out = a;
  EXPECT_TRUE(view.TryGetValue(2, out));  // present with a null value
  EXPECT_EQ(out, nullptr);

  // Taken before the removal on purpose: its count falls from 2 to 1 without Keys() being called
  // again.
  auto keys = view.Keys();  // live
  EXPECT_EQ(keys.Count(), 2);
  EXPECT_TRUE(view.Remove(2));
  EXPECT_FALSE(view.Remove(2));
  EXPECT_EQ(keys.Count(), 1);
  EXPECT_TRUE(keys.Contains(1));
  EXPECT_FALSE(view.ContainsKey(2));

  // Values are held in place: a read gives the stored value itself.
  DictionaryView<std::string, int> counts;
  counts.Set("x", 1);
  // The addition lands in the stored entry because Get gives a reference: 1 becomes 5, with no Set
  // afterwards.
  counts.Get("x") += 4;
  EXPECT_EQ(counts.Get("x"), 5);

  view.Clear();
  EXPECT_EQ(view.Count(), 0);
}

TEST(DictionaryViewTest, AValuePutInBehindTheViewsBackFailsTheCast) {
  DictionaryView<int, int> view;
  // Writing to Context directly passes by the typed Add and Set, which leaves a string stored
  // where the view expects an int.
  view.Context.emplace(7, std::string("not an int"));
  EXPECT_THROW(view.Get(7), std::bad_any_cast);
  int out = 0;
  // A present key with a value of the wrong type is an error here too; it is not reported as a
  // missing key.
  EXPECT_THROW(view.TryGetValue(7, out), std::bad_any_cast);
}

TEST(DictionaryViewTest, EnumeratesInInsertionOrderAndStartsAgainAfterReset) {
  DictionaryView<std::string, int> view;
  view.Set("c", 3);
  view.Set("a", 1);
  view.Set("b", 2);
  view.Set("c", 30);  // a replaced value keeps its place
  // Order so far is c, a, b. Removing "a" leaves c, b, and setting it again appends it, giving c,
  // b, a.
  view.Remove("a");
  view.Set("a", 10);  // a key that comes back goes to the end
  EXPECT_EQ(Walk(view), (std::vector<std::string>{"c=30", "b=2", "a=10"}));

  auto e = view.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().first, "c");
  ASSERT_TRUE(e.MoveNext());
  // Two steps have been taken, so a walk that did not restart would yield only "a".
  e.Reset();
  std::vector<std::string> again;
  while (e.MoveNext()) again.push_back(e.Current().first);
  EXPECT_EQ(again, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_FALSE(e.MoveNext());
  e.Dispose();
  EXPECT_FALSE(e.MoveNext());

  std::vector<std::string> keys;
  for (const auto& k : view.Keys()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(DictionaryViewTest, ChangingTheEntriesDuringAWalkThrows) {
  DictionaryView<int, int> view;
  view.Set(1, 1);
  view.Set(2, 2);
  auto e = view.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  // The enumerator stands on the first entry, so the change is noticed at its next MoveNext.
  view.Remove(2);
  EXPECT_THROW(e.MoveNext(), std::logic_error);
  // Only key 1 is left. The first pass adds key 11, and the throw comes when the loop tries to
  // advance.
  EXPECT_THROW(
      {
        for (auto [k, v] : view) view.Set(k + 10, v);
      },
      std::logic_error);
}

TEST(DictionaryObjectViewTest, KeysAreUntypedButCompareByTypeAndValue) {
  DictionaryObjectView<int, std::string> view;
  view.Add(1, "one");
  view.Set(2, "two");
  EXPECT_EQ(view.Get(1), "one");
  EXPECT_TRUE(view.ContainsKey(2));
  EXPECT_THROW(view.Add(1, "again"), std::invalid_argument);

  // A long 1 put in behind the view's back is another key than the int 1.
  view.Context.emplace(core::ObjectKey::Of<long>(1L), std::string("long one"));
  EXPECT_EQ(view.Count(), 3);
  EXPECT_EQ(view.Get(1), "one");

  auto e = view.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().first, 1);
  EXPECT_EQ(e.Current().second, "one");
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().first, 2);
  ASSERT_TRUE(e.MoveNext());
  // MoveNext still succeeds on the long key; the cast to int takes place only when Current is
  // read.
  EXPECT_THROW(e.Current(), std::bad_any_cast);  // that key is not an int

  // The starting text makes it visible that a miss overwrites the output.
  std::string out = "x";
  EXPECT_FALSE(view.TryGetValue(9, out));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(view.Remove(1));
  // The long 1 is still stored, yet it does not count as the int key 1.
  EXPECT_FALSE(view.ContainsKey(1));
}

}  // namespace
