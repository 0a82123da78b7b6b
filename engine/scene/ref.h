#pragma once
// Ref<T>: the handle by which code keeps a scene object or a component beyond the call
// that gave it. It holds the object's id and reads as null once the object is freed
// (destroyed objects are freed at the end of the frame, see Destroy).

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/scene/object.h"

namespace engine {

// Dereferencing a null handle is a programming error; the hook guard logs it.
class NullRefError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* object) {
    if (object) id_ = static_cast<const Object*>(object)->id();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  // The object, or null when there is none or it has been freed.
  T* Get() const {
    Object* o = ResolveObject(id_);
    if (!o) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>) {
      return o;
    } else {
      return dynamic_cast<T*>(o);
    }
  }
  T* operator->() const {
    T* p = Get();
    if (!p) throw NullRefError("null or destroyed object handle");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  // A handle made from a stored id; Get() checks the type.
  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

  // Handles are equal when they hold the same id; a freed object's handle equals nullptr.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return id_ == o.id();
  }
  bool operator==(std::nullptr_t) const { return !*this; }

 private:
  ObjectId id_;
};

// A handle of a more derived type, null when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<engine::ObjectId>()(r.id());
  }
};
