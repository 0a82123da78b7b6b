// The list of loaded objects: entries follow their records, in load order.

#include "engine/resources/loaded_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using engine::LoadedKind;
using engine::LoadedObjectInfo;
using engine::LoadedObjectRecord;
using engine::LoadedObjects;

// The entry of a record, if listed.
std::optional<LoadedObjectInfo> Entry(const LoadedObjectRecord& r) {
  // A linear search over a fresh List() on each call, so the result reflects the records that
  // exist at that moment.
  for (const auto& e : LoadedObjects::List())
    if (e.id == r.id()) return e;
  return std::nullopt;
}

TEST(LoadedObjects, EntriesLiveAsLongAsTheirRecordsInLoadOrder) {
  std::optional<LoadedObjectRecord> a, b;
  // 5,000,000,000 is above 4,294,967,295, the largest 32-bit value; a byte count cut to 32 bits
  // would read 705,032,704 and fail the size check below.
  a.emplace(LoadedKind::Texture, "pics/a", 5'000'000'000ull);
  b.emplace(LoadedKind::Text, "b.txt", 3);
  // Both lookups search this one stored list, because iterators can only be ordered against each
  // other when they come from the same container.
  const auto all = LoadedObjects::List();
  auto at = [&](const LoadedObjectRecord& r) {
    return std::find_if(all.begin(), all.end(), [&](const LoadedObjectInfo& e) { return e.id == r.id(); });
  };
  // ASSERT stops the test here, since the lines below dereference these iterators.
  ASSERT_NE(at(*a), all.end());
  ASSERT_NE(at(*b), all.end());
  EXPECT_LT(at(*a), at(*b));
  EXPECT_EQ(at(*a)->bytes, 5'000'000'000ull) << "sizes past 32 bits";
  EXPECT_EQ(at(*a)->name, "pics/a");

  const auto texts = LoadedObjects::List(LoadedKind::Text);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& e) { return e.id == b->id(); }));
  EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [&](const auto& e) { return e.id == a->id(); }));

  // The id is saved first because reset() destroys the record it is read from.
  const std::uint64_t gone = a->id();
  a.reset();
  for (const auto& e : LoadedObjects::List()) EXPECT_NE(e.id, gone);
  EXPECT_TRUE(Entry(*b));
}

TEST(LoadedObjects, ACopyIsASecondEntryAndSetRenamesAndResizes) {
  std::optional<LoadedObjectRecord> original;
  original.emplace(LoadedKind::Template, "", 0);
  // The record began with an empty name and zero bytes, so the copy can only show these values if
  // Set() changed them and copying carried them over.
  original->Set("ui/panel", 120);
  LoadedObjectRecord copy(*original);
  EXPECT_NE(copy.id(), original->id());
  ASSERT_TRUE(Entry(copy));
  EXPECT_EQ(Entry(copy)->name, "ui/panel");
  EXPECT_EQ(Entry(copy)->bytes, 120u);
  EXPECT_EQ(Entry(copy)->kind, LoadedKind::Template);

  LoadedObjectRecord other(LoadedKind::Sprite, "s", 1);
  other = copy;
  EXPECT_EQ(Entry(other)->name, "ui/panel") << "an assigned record takes the other's facts, keeps its entry";
  EXPECT_EQ(Entry(other)->kind, LoadedKind::Template);

  original.reset();
  EXPECT_TRUE(Entry(copy)) << "dropping the original leaves the copy listed";
}

}  // namespace
