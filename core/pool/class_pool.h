#pragma once
// The item pool of one item type T: created by the first tag that retains it, destroyed
// when the last tag releases it, lending items oldest-returned first and stamping every
// loan with the type's next using sequence.
//
// Each T has its own pool, tag set and sequence counter. The counter is never reset, so a
// pool destroyed and made again goes on numbering where the old one stopped and no
// sequence is ever handed out twice.
//
// Pop on a type that has no pool is misuse and throws std::logic_error; giving an item back
// while the type has no pool ends the item's loan without keeping it (RetireOrphanItem).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/container/ring_queue.h"
#include "core/base/type_name.h"
#include "core/log/log.h"
#include "core/pool/pool_item.h"

template <class T>
class ClassPool;

template <class T>
class BasePool : public IPool, public std::enable_shared_from_this<BasePool<T>> {
 public:
  // Makes the type's pool when there is none, then adds the tag to its holders.
  static void Retain(const std::string& tag) {
    if (!s_instance) {
      auto pool = std::make_shared<ClassPool<T>>();
      pool->OnCreate();
    }
    s_instance->mReferenceSet.insert(tag);
  }

  // Removes the tag (logging one that is not held); the pool is destroyed once no tag is
  // left. Nothing when the type has no pool.
  static void Release(const std::string& tag) {
    if (!s_instance) return;
    std::shared_ptr<ClassPool<T>> pool = s_instance;
    if (pool->mReferenceSet.erase(tag) == 0) LOG::Error("未发现引用:" + tag, true);
    if (pool->mReferenceSet.empty()) pool->OnDestroy();
  }

  // The number of distinct tags that hold the pool.
  int retainCount() const { return static_cast<int>(mReferenceSet.size()); }

  // The type's pool, or null while it has none.
  static std::shared_ptr<ClassPool<T>> Instance() { return s_instance; }

  // The last sequence handed out for the type.
  static std::uint32_t LastSeq() { return reqSeq; }

  virtual void OnCreate() = 0;
  virtual void OnDestroy() = 0;

 protected:
  BasePool() = default;

  static inline std::shared_ptr<ClassPool<T>> s_instance;
  static inline std::uint32_t reqSeq = 0;
  std::set<std::string> mReferenceSet;
};

template <class T>
class ClassPool : public BasePool<T> {
  static_assert(std::is_base_of_v<IPoolItem, T>, "pooled items implement IPoolItem");
  static_assert(std::is_default_constructible_v<T>, "the pool makes items with T()");

 public:
  static constexpr std::size_t kInitialCapacity = 128;

  // Lends an item of T. Throws std::logic_error when the type has no pool.
  static std::shared_ptr<T> Pop() {
    std::shared_ptr<ClassPool<T>> pool = BasePool<T>::s_instance;
    if (!pool) throw std::logic_error("对象池不存在:" + core::TypeNameOf<T>());
    return std::static_pointer_cast<T>(pool->PopItem());
  }

  // Takes an item of T back into the type's pool.
  static void Push(const std::shared_ptr<T>& item) {
    if (!item) return;
    std::shared_ptr<ClassPool<T>> pool = BasePool<T>::s_instance;
    if (!pool) {
      RetireOrphanItem(*item, core::TypeNameOf<T>());
      return;
    }
    pool->PushItem(item);
  }

  // Idle items waiting in the queue; 0 when the type has no pool.
  static int GetPoolCount() {
    std::shared_ptr<ClassPool<T>> pool = BasePool<T>::s_instance;
    return pool ? static_cast<int>(pool->m_objPool.size()) : 0;
  }

  void OnCreate() override {
    BasePool<T>::s_instance = std::static_pointer_cast<ClassPool<T>>(this->shared_from_this());
    m_objPool.Reserve(kInitialCapacity);
  }

  // The type has no pool from now on; the idle items go with this pool, untold.
  void OnDestroy() override {
    m_objPool.Clear();
    if (BasePool<T>::s_instance.get() == this) BasePool<T>::s_instance.reset();
  }

  std::shared_ptr<IPoolItem> PopItem() override {
    std::shared_ptr<T> item = m_objPool.empty() ? std::make_shared<T>() : m_objPool.Pop();
    ++BasePool<T>::reqSeq;
    item->SetUsingSeq(BasePool<T>::reqSeq);
    item->SetPoolHolder(std::weak_ptr<IPool>(this->shared_from_this()));
    item->OnActive();
    return item;
  }

  // Takes any lent item of T, whichever pool lent it; an item that is not lent (sequence
  // 0: already back, or never lent) is ignored. An item of another type is misuse and
  // throws std::invalid_argument.
  void PushItem(const std::shared_ptr<IPoolItem>& item) override {
    if (!item || item->GetUsingSeq() == 0) return;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(item);
    if (!typed) throw std::invalid_argument("对象类型不符:" + core::TypeNameOf<T>());
    m_objPool.Push(typed);
    typed->OnDeactive();
    typed->SetUsingSeq(0);
    typed->SetPoolHolder({});
  }

 private:
  core::RingQueue<std::shared_ptr<T>> m_objPool;
};
