#pragma once
// ObjectKey: a dictionary key of any hashable, equality-comparable type, held untyped.
// Two keys are equal when they hold the same type and equal values, so 1 and 1L differ.

#include <any>
#include <cstddef>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace core {

class ObjectKey {
 public:
  ObjectKey() = default;

  template <class K>
  static ObjectKey Of(K key) {
    ObjectKey k;
    k.hash_ = std::hash<K>()(key);
    k.value_ = std::move(key);
    k.equals_ = [](const std::any& a, const std::any& b) {
      return std::any_cast<const K&>(a) == std::any_cast<const K&>(b);
    };
    return k;
  }

  // The held key as K; std::bad_any_cast when it is of another type.
  template <class K>
  const K& As() const {
    const K* p = std::any_cast<K>(&value_);
    if (!p) throw std::bad_any_cast();
    return *p;
  }

  bool HasValue() const { return value_.has_value(); }
  const std::type_info& type() const { return value_.type(); }
  std::size_t hash() const { return hash_; }

  bool operator==(const ObjectKey& o) const {
    if (value_.type() != o.value_.type()) return false;
    if (!value_.has_value()) return true;
    return hash_ == o.hash_ && equals_(value_, o.value_);
  }

  struct Hash {
    std::size_t operator()(const ObjectKey& k) const noexcept {
      return k.hash_ ^ std::hash<std::type_index>()(std::type_index(k.value_.type()));
    }
  };

 private:
  std::any value_;
  std::size_t hash_ = 0;
  bool (*equals_)(const std::any&, const std::any&) = nullptr;
};

}  // namespace core
