#pragma once
// DictionaryView<TKey, TValue>: a dictionary whose values are held untyped and cast back
// to TValue on every read. Values put in through the view are always TValue; one of another
// type can only be there if Context was filled behind the view's back, and reading it then
// throws std::bad_any_cast. Entries enumerate in insertion order.
//
// Enumeration follows the dictionary's rules: changing the set of entries while an
// enumerator walks it makes the enumerator throw std::logic_error.

#include <any>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "core/container/ordered_map.h"

namespace core::detail {

template <class TValue>
TValue& CastValue(std::any& value) {
  TValue* p = std::any_cast<TValue>(&value);
  if (!p) throw std::bad_any_cast();
  return *p;
}
template <class TValue>
const TValue& CastValue(const std::any& value) {
  const TValue* p = std::any_cast<TValue>(&value);
  if (!p) throw std::bad_any_cast();
  return *p;
}

[[noreturn]] inline void CollectionModified() {
  throw std::logic_error("Collection was modified; enumeration operation may not execute.");
}

// The walk shared by the dictionary views: the kept dictionary, its own position, and the
// version it started from. KeyOf turns a stored key into the key the view shows.
template <class Map, class Pair, class Make>
class MapWalk {
 public:
  MapWalk() = default;
  explicit MapWalk(Map* map) : Reference(map) { Restart(); }

  bool MoveNext() {
    if (!Reference) return false;
    if (Reference->version() != version_) CollectionModified();
    if (!started_) {
      Iter = Reference->begin();
      started_ = true;
    } else if (Iter != Reference->end()) {
      ++Iter;
    }
    return Iter != Reference->end();
  }
  Pair Current() const {
    if (!Reference || !started_ || Iter == Reference->end())
      throw std::logic_error("Enumeration has either not started or has already finished.");
    return Make()(*Iter);
  }
  void Reset() { Restart(); }
  void Dispose() { Reference = nullptr; }

  Map* Reference = nullptr;
  typename Map::iterator Iter{};

 private:
  void Restart() {
    started_ = false;
    if (Reference) {
      Iter = Reference->end();
      version_ = Reference->version();
    }
  }
  std::uint64_t version_ = 0;
  bool started_ = false;
};

// A range-for iterator over the same map, checking the version the same way.
template <class Map, class Pair, class Make>
class MapRangeIterator {
 public:
  MapRangeIterator(Map* map, typename Map::iterator it) : map_(map), it_(it), version_(map->version()) {}
  Pair operator*() const {
    if (map_->version() != version_) CollectionModified();
    return Make()(*it_);
  }
  MapRangeIterator& operator++() {
    if (map_->version() != version_) CollectionModified();
    ++it_;
    return *this;
  }
  bool operator==(const MapRangeIterator& o) const { return it_ == o.it_; }
  bool operator!=(const MapRangeIterator& o) const { return it_ != o.it_; }

 private:
  Map* map_;
  typename Map::iterator it_;
  std::uint64_t version_;
};

}  // namespace core::detail

template <class TKey, class TValue>
class DictionaryView {
 public:
  using ContextType = core::OrderedMap<TKey, std::any>;
  // A (key, value) pair of the view; the value refers to the stored one.
  using Pair = std::pair<const TKey&, TValue&>;

  struct MakePair {
    Pair operator()(typename ContextType::value_type& e) const {
      return Pair(e.first, core::detail::CastValue<TValue>(e.second));
    }
  };
  // A value-type enumerator: MoveNext, Current, Reset (start again), Dispose.
  using Enumerator = core::detail::MapWalk<ContextType, Pair, MakePair>;
  using iterator = core::detail::MapRangeIterator<ContextType, Pair, MakePair>;

  // A live view of the keys, in enumeration order.
  class KeyCollection {
   public:
    explicit KeyCollection(const ContextType* map) : map_(map) {}
    int Count() const { return static_cast<int>(map_->size()); }
    bool Contains(const TKey& key) const { return map_->contains(key); }
    class const_iterator {
     public:
      explicit const_iterator(typename ContextType::const_iterator it) : it_(it) {}
      const TKey& operator*() const { return it_->first; }
      const_iterator& operator++() {
        ++it_;
        return *this;
      }
      bool operator==(const const_iterator& o) const { return it_ == o.it_; }
      bool operator!=(const const_iterator& o) const { return it_ != o.it_; }

     private:
      typename ContextType::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(map_->begin()); }
    const_iterator end() const { return const_iterator(map_->end()); }

   private:
    const ContextType* map_;
  };

  DictionaryView() = default;
  explicit DictionaryView(int capacity) : Context(capacity > 0 ? static_cast<std::size_t>(capacity) : 0) {}

  int Count() const { return static_cast<int>(Context.size()); }

  // The value of a present key; std::out_of_range for a missing one.
  TValue& Get(const TKey& key) { return core::detail::CastValue<TValue>(Context.at(key)); }
  const TValue& Get(const TKey& key) const {
    return core::detail::CastValue<TValue>(Context.at(key));
  }
  // Adds or replaces.
  void Set(const TKey& key, TValue value) { Context.insert_or_assign(key, std::any(std::move(value))); }

  KeyCollection Keys() const { return KeyCollection(&Context); }

  // Adds; std::invalid_argument when the key is present.
  void Add(const TKey& key, TValue value) {
    if (!Context.emplace(key, std::move(value)).second)
      throw std::invalid_argument("An item with the same key has already been added.");
  }
  void Clear() { Context.clear(); }
  bool ContainsKey(const TKey& key) const { return Context.contains(key); }
  bool Remove(const TKey& key) { return Context.erase(key); }

  // The value when present; otherwise false and the value set to TValue's null (TValue()).
  bool TryGetValue(const TKey& key, TValue& value) const {
    auto it = Context.find(key);
    if (it == Context.end()) {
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
};
