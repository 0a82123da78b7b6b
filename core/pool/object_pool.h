#pragma once
// CObjectPool<T>: last-in, first-out reuse of plain objects, with optional actions run
// when an object is taken and when it comes back. CListPool<T>: the shared pool of lists
// of T, which empties each list as it comes back (a list keeps its capacity across uses).
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "core/log/log.h"

template <class T>
class CObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit CObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  // The most recently returned object, or a new one when none is idle.
  std::shared_ptr<T> Get() {
    std::shared_ptr<T> element;
    if (m_Stack.empty()) {
      element = std::make_shared<T>();
      ++m_countAll;
    } else {
      element = std::move(m_Stack.back());
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
  }

  // Keeps the object for the next Get. Giving back the object that was returned last is
  // caught and ignored; an object deeper in the stack is not looked for. Null is ignored.
  void Release(const std::shared_ptr<T>& element) {
    if (!element) return;
    if (!m_Stack.empty() && m_Stack.back() == element) {
      LOG::Error("Internal error. Trying to destroy object that is already released to pool.", true);
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_Stack.push_back(element);
  }

  // Objects this pool has made, those idle on its stack, and those out.
  int countAll() const { return m_countAll; }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  int countActive() const { return countAll() - countInactive(); }

 private:
  std::vector<std::shared_ptr<T>> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  int m_countAll = 0;
};

template <class T>
class CListPool {
 public:
  using List = std::vector<T>;

  // An empty list, reused when one is idle.
  static std::shared_ptr<List> Get() { return s_ListPool.Get(); }
  // Empties the list and keeps it for the next Get.
  static void Release(const std::shared_ptr<List>& list) { s_ListPool.Release(list); }

 private:
  static inline CObjectPool<List> s_ListPool{nullptr, [](List& list) { list.clear(); }};
};
