#pragma once
// OrderedMap: a hash map that enumerates its entries in insertion order (a replaced value
// keeps its place; a removed key that comes back goes to the end). Iterators and element
// references stay valid until their entry is removed. version() changes with every change
// of the set of entries (not when a value is replaced), so enumerators can tell that the
// map was modified under them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace core {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap {
 public:
  using value_type = std::pair<const K, V>;
  using Entries = std::list<value_type>;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;

  OrderedMap() = default;
  explicit OrderedMap(std::size_t capacity) { index_.reserve(capacity); }
  OrderedMap(const OrderedMap& o) { *this = o; }
  OrderedMap& operator=(const OrderedMap& o) {
    if (this == &o) return *this;
    clear();
    for (const auto& e : o.entries_) emplace(e.first, e.second);
    return *this;
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::uint64_t version() const { return version_; }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : it->second;
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : const_iterator(it->second);
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }

  // The value of a present key; std::out_of_range for a missing one.
  V& at(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("The given key was not present in the dictionary.");
    return it->second->second;
  }
  const V& at(const K& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("The given key was not present in the dictionary.");
    return it->second->second;
  }

  // Adds the entry unless the key is present; the bool says whether it was added.
  template <class... Args>
  std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
    auto it = index_.find(key);
    if (it != index_.end()) return {it->second, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    auto last = std::prev(entries_.end());
    try {
      index_.emplace(key, last);
    } catch (...) {
      entries_.pop_back();
      throw;
    }
    ++version_;
    return {last, true};
  }

  // Adds or replaces; a replaced value keeps its place in the order.
  template <class M>
  iterator insert_or_assign(const K& key, M&& value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      it->second->second = std::forward<M>(value);
      return it->second;
    }
    return emplace(key, std::forward<M>(value)).first;
  }

  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    entries_.erase(it->second);
    index_.erase(it);
    ++version_;
    return true;
  }

  void clear() {
    entries_.clear();
    index_.clear();
    ++version_;
  }

 private:
  Entries entries_;
  std::unordered_map<K, iterator, Hash, Eq> index_;
  std::uint64_t version_ = 0;
};

}  // namespace core
