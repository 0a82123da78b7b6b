#pragma once
// The class-object pool: a second sequence-stamped pool, one per type T, lending the most
// recently released object first. Each pool lives from the first use of its type to the
// end of the run. Objects live in std::shared_ptr; an object knows its pool only weakly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/base/type_name.h"
#include "core/pool/sequenced_handle.h"

class PooledClassObject;

class IObjPoolCtrl {
 public:
  virtual ~IObjPoolCtrl() = default;
  virtual void Release(const std::shared_ptr<PooledClassObject>& obj) = 0;
};

class PooledClassObject : public std::enable_shared_from_this<PooledClassObject> {
 public:
  PooledClassObject() : bChkReset(true) {}
  virtual ~PooledClassObject() = default;

  // Both clear the object's state through Reset.
  virtual void OnUse() { Reset(); }
  virtual void OnRelease() { Reset(); }
  // Derived classes clear their state here.
  virtual void Reset() {}

  // Gives the object back to the pool that lent it; an object not lent (never, or already
  // released) is left alone, so an object cannot come back twice.
  void Release();

  // The object's own text: its type name unless a derived class says otherwise.
  virtual std::string ToString() const;

  std::uint32_t usingSeq = 0;  // sequence of the current loan; 0 when not lent
  std::weak_ptr<IObjPoolCtrl> holder;
  bool bChkReset = false;
};

class ClassObjPoolBase : public IObjPoolCtrl {
 public:
  static constexpr std::size_t kInitialCapacity = 128;

  ClassObjPoolBase() { pool.reserve(kInitialCapacity); }

  std::size_t capacity() const { return pool.capacity(); }
  // A capacity below the number of idle objects is misuse (std::out_of_range).
  void SetCapacity(std::size_t value);

  std::size_t idleCount() const { return pool.size(); }

 protected:
  std::vector<std::shared_ptr<PooledClassObject>> pool;
  std::uint32_t reqSeq = 0;
};

template <class T>
class ClassObjPool : public ClassObjPoolBase {
  static_assert(std::is_base_of_v<PooledClassObject, T>, "pooled objects derive from PooledClassObject");
  static_assert(std::is_default_constructible_v<T>, "the pool makes objects with T()");

 public:
  // The type's pool, made on first use.
  static ClassObjPool& instance() { return *Shared(); }

  // The pool's next sequence.
  static std::uint32_t NewSeq() { return ++instance().reqSeq; }

  // The most recently released object, or a new one; stamped with the next sequence and
  // this pool as holder, then OnUse.
  static std::shared_ptr<T> Get() {
    const std::shared_ptr<ClassObjPool>& self = Shared();
    std::shared_ptr<T> obj;
    if (!self->pool.empty()) {
      obj = std::static_pointer_cast<T>(std::move(self->pool.back()));
      self->pool.pop_back();
    } else {
      obj = std::make_shared<T>();
    }
    obj->usingSeq = ++self->reqSeq;
    obj->holder = self;
    obj->OnUse();
    return obj;
  }

  // Appends the object to the idle list, not lent any more. Objects come back through
  // PooledClassObject::Release, whose holder check keeps them from coming back twice; an
  // object of another type is misuse (std::invalid_argument).
  void Release(const std::shared_ptr<PooledClassObject>& obj) override {
    if (!obj) return;
    if (!dynamic_cast<T*>(obj.get())) throw std::invalid_argument("对象类型不符:" + core::TypeNameOf<T>());
    obj->usingSeq = 0;
    obj->holder.reset();
    pool.push_back(obj);
  }

 private:
  static const std::shared_ptr<ClassObjPool>& Shared() {
    static const std::shared_ptr<ClassObjPool> s = std::make_shared<ClassObjPool>();
    return s;
  }
};

// PoolObjHandle<T>: an object of the class-object pool together with the sequence of the
// loan it saw. Unlike PoolItemHandle, reading the object does not check the sequence, and
// Validate re-stamps the handle with the object's current sequence. The object is kept
// weakly.
namespace pool_detail {
struct UsingSeqOfObject {
  std::uint32_t operator()(const PooledClassObject& obj) const { return obj.usingSeq; }
};
}  // namespace pool_detail

template <class T>
class PoolObjHandle : public SequencedHandle<T, pool_detail::UsingSeqOfObject> {
  using Base = SequencedHandle<T, pool_detail::UsingSeqOfObject>;

 public:
  PoolObjHandle() = default;
  PoolObjHandle(const std::shared_ptr<T>& obj) : Base(obj) {}  // NOLINT: implicit like the object itself

  // The kept object, without any check.
  std::shared_ptr<T> handle() const { return this->Lock(); }
  operator std::shared_ptr<T>() const { return handle(); }

  // Re-stamps the kept sequence with the object's current one (0 when there is none).
  void Validate() { this->Restamp(); }

  // The object exists and carries the kept sequence.
  explicit operator bool() const { return this->Current(); }

  // The object's own text while the handle holds, else "null".
  std::string ToString() const { return this->Current() ? this->Lock()->ToString() : "null"; }
};

template <class T>
struct std::hash<PoolObjHandle<T>> {
  std::size_t operator()(const PoolObjHandle<T>& h) const noexcept { return h.GetHashCode(); }
};
