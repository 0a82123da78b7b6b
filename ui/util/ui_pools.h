#pragma once
// A stack pool of plain objects with optional take and return actions, and a pool of
// lists that come back empty. The pool owns every item it made (they live as long as the
// pool); callers borrow them with Get and give them back with Release. Each element type
// has its own list pool.

#include <functional>
#include <memory>
#include <vector>

#include "engine/log/log_store.h"

namespace UIFramework {

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  int countAll() const { return static_cast<int>(made_.size()); }
  int countActive() const { return countAll() - countInactive(); }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }

  T* Get() {
    T* element;
    if (m_Stack.empty()) {
      made_.push_back(std::make_unique<T>());
      element = made_.back().get();
    } else {
      element = m_Stack.back();
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
  }

  void Release(T* element) {
    if (!element) return;
    if (!m_Stack.empty() && m_Stack.back() == element) {
      // Pushing it again would hand the same item to two takers.
      engine::LogStore::Instance().Add(engine::LogSeverity::Error,
                                       "Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_Stack.push_back(element);
  }

 private:
  std::vector<T*> m_Stack;
  std::vector<std::unique_ptr<T>> made_;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
};

template <class T>
class ListPool {
 public:
  static std::vector<T>* Get() { return Pool().Get(); }
  static void Release(std::vector<T>* list) { Pool().Release(list); }

 private:
  static ObjectPool<std::vector<T>>& Pool() {
    static ObjectPool<std::vector<T>> s_ListPool(nullptr, [](std::vector<T>& l) { l.clear(); });
    return s_ListPool;
  }
};

}  // namespace UIFramework
