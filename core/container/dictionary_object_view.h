/*
 * Keeps a typed dictionary in a map whose keys and values are both untyped. Box converts a TKey to
 * the stored key before every lookup, insertion or removal, while As and CastValue recover the
 * types on the way out. Context is public, so entries can also be put there directly; a value of
 * another type then throws std::bad_any_cast when read.
 */
#pragma once
// DictionaryObjectView<TKey, TValue>: DictionaryView with the keys held untyped as well
// (core::ObjectKey); keys are cast back to TKey on enumeration.

#include <any>
#include <stdexcept>
#include <utility>

#include "core/container/dictionary_view.h"
#include "core/container/object_key.h"

template <class TKey, class TValue>
class DictionaryObjectView {
 public:
  using ContextType = core::OrderedMap<core::ObjectKey, std::any, core::ObjectKey::Hash>;
  using Pair = std::pair<const TKey&, TValue&>;

  // Used by both the enumerator and the range-for iterator. The value is a reference into the
  // stored std::any, so assigning through the pair changes the entry.
  struct MakePair {
    Pair operator()(typename ContextType::value_type& e) const {
      return Pair(e.first.template As<TKey>(), core::detail::CastValue<TValue>(e.second));
    }
  };
  using Enumerator = core::detail::MapWalk<ContextType, Pair, MakePair>;
  using iterator = core::detail::MapRangeIterator<ContextType, Pair, MakePair>;

  DictionaryObjectView() = default;
  // A negative capacity becomes 0, since the cast would make it enormous.
  explicit DictionaryObjectView(int capacity)
      : Context(capacity > 0 ? static_cast<std::size_t>(capacity) : 0) {}

  int Count() const { return static_cast<int>(Context.size()); }

  TValue& Get(const TKey& key) { return core::detail::CastValue<TValue>(Context.at(Box(key))); }
  const TValue& Get(const TKey& key) const {
    return core::detail::CastValue<TValue>(Context.at(Box(key)));
  }
  void Set(const TKey& key, TValue value) { Context.insert_or_assign(Box(key), std::any(std::move(value))); }

  void Add(const TKey& key, TValue value) {
    // emplace reports whether it inserted, so a duplicate key throws, whereas Set replaces the
    // value.
    if (!Context.emplace(Box(key), std::move(value)).second)
      throw std::invalid_argument("An item with the same key has already been added.");
  }
  void Clear() { Context.clear(); }
  bool ContainsKey(const TKey& key) const { return Context.contains(Box(key)); }
  bool Remove(const TKey& key) { return Context.erase(Box(key)); }

  bool TryGetValue(const TKey& key, TValue& value) const {
    auto it = Context.find(Box(key));
    if (it == Context.end()) {
      // A miss overwrites whatever the caller had in value.
      value = TValue();
      return false;
    }
    value = core::detail::CastValue<TValue>(it->second);
    return true;
  }

  Enumerator GetEnumerator() { return Enumerator(&Context); }
  iterator begin() { return iterator(&Context, Context.begin()); }
  iterator end() { return iterator(&Context, Context.end()); }

  ContextType Context;

 private:
  static core::ObjectKey Box(const TKey& key) { return core::ObjectKey::Of<TKey>(key); }
};
