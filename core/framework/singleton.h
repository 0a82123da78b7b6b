#pragma once
// The two plain-object singleton bases. Each concrete class derives from the base
// instantiated on itself (class CTimerManager : public Framework::CSingleton<CTimerManager>),
// so every concrete class has its own static state.
//
// - Framework::CSingleton<T>: created and destroyed explicitly (start-up and quit, main
//   thread); Instance() never creates one.
// - Singleton<T>: created on the first Instance() read, from any thread, under a lock.
//
// Both need a public parameterless constructor in T.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "core/base/type_name.h"
#include "core/log/log.h"

namespace Framework {

template <class T>
class CSingleton {
 public:
  virtual ~CSingleton() = default;

  virtual void Init() {}
  virtual void UnInit() {}

  // Creates T and runs its Init; does nothing when an instance exists.
  static void CreateInstance() {
    if (s_instance) return;
    s_instance = std::make_unique<T>();
    s_instance->Init();
  }

  // Runs UnInit and forgets the instance (it is freed here); nothing when there is none.
  static void DestroyInstance() {
    if (!s_instance) return;
    s_instance->UnInit();
    // Forget before freeing, so the destructor already sees no instance.
    std::unique_ptr<T> dead = std::move(s_instance);
    dead.reset();
  }

  // The stored instance; never creates one. Without one, logs "未创建实例:<type>" and
  // returns null.
  static T* Instance() {
    if (!s_instance) {
      LOG::Error("未创建实例:" + core::TypeNameOf<T>(), true);
      return nullptr;
    }
    return s_instance.get();
  }
  static T* GetInstance() { return Instance(); }

  static bool HasInstance() { return s_instance != nullptr; }

  // Logs "实例未销毁:<type>" when an instance is still stored.
  static void CheckDestroy() {
    if (s_instance) LOG::Error("实例未销毁:" + core::TypeNameOf<T>(), true);
  }

 protected:
  CSingleton() = default;

 private:
  static inline std::unique_ptr<T> s_instance;
};

}  // namespace Framework

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  virtual void Init() {}
  virtual void UnInit() {}

  // The instance, created with T's parameterless constructor and initialised on the first
  // read. The first readers of several threads make one instance between them; a read
  // from inside T's own Init (same thread) gets the instance being initialised.
  static T* Instance() {
    if (T* p = s_published.load(std::memory_order_acquire)) return p;
    std::lock_guard<std::recursive_mutex> lock(syslock);
    if (_instance) return _instance.get();
    _instance = std::make_unique<T>();
    // Stored before Init: an Init that throws leaves the instance in place and the
    // exception reaches the caller.
    struct Publish {
      ~Publish() { s_published.store(_instance.get(), std::memory_order_release); }
    } publish;
    _instance->Init();
    return _instance.get();
  }
  static T* GetInstance() { return Instance(); }

  // Runs UnInit and forgets the instance, so the next read makes a fresh one.
  static void DestroyInstance() {
    std::lock_guard<std::recursive_mutex> lock(syslock);
    if (!_instance) return;
    _instance->UnInit();
    s_published.store(nullptr, std::memory_order_release);
    std::unique_ptr<T> dead = std::move(_instance);
    dead.reset();
  }

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> _instance;
  static inline std::atomic<T*> s_published{nullptr};
  static inline std::recursive_mutex syslock;
};
