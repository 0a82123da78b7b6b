#pragma once
// The two component singleton bases.
//
// - Framework::CMonoSingleton<T>: the first component of the class that is created
//   registers itself and runs Init; a later copy disables itself and does nothing more.
//   Destroying the registered one (or quitting, for classes without a quit hook of their
//   own) runs its UnInit and clears the registration. Instance() never creates one.
// - SingletonMono<T>: created on the first Instance() read: an active T already in a
//   loaded scene, or a new T on the shared object "SingletonManager". Its creation hook
//   runs Init and keeps its object across scene loads.
//
// Main thread only, except that SingletonMono's first read takes a lock.

#include <mutex>
#include <string>

#include "core/base/type_name.h"
#include "core/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace Framework {

template <class T>
class CMonoSingleton : public engine::Behaviour {
 public:
  // The registered component; without one, logs "GameObject未加载:<type>" and returns null.
  static T* Instance() {
    T* instance = mInstance.Get();
    if (!instance) {
      LOG::Error("GameObject未加载:" + core::TypeNameOf<T>(), true);
      return nullptr;
    }
    return instance;
  }
  static bool HasInstance() { return static_cast<bool>(mInstance); }

  virtual void Init() {}
  virtual void UnInit() {}

  void Awake() override {
    T* registered = mInstance.Get();
    if (registered && registered != static_cast<T*>(this)) {
      SetEnabled(false);
      return;
    }
    mInstance = static_cast<T*>(this);
    Init();
  }

  void OnDestroy() override { Unregister(); }
  void OnApplicationQuit() override { Unregister(); }

 protected:
  // Only the registered component clears the registration: a disabled second copy that
  // goes away leaves the first in place.
  void Unregister() {
    if (mInstance.Get() != static_cast<T*>(this)) return;
    UnInit();
    mInstance.Reset();
  }

 private:
  // A handle, so a component freed without its destroy hook reads as no instance.
  static inline engine::Ref<T> mInstance;
};

}  // namespace Framework

template <class T>
class SingletonMono : public engine::Behaviour {
 public:
  static T* Instance() {
    if (T* p = _instance.Get()) return p;
    std::lock_guard<std::recursive_mutex> lock(syslock);
    if (T* p = _instance.Get()) return p;
    auto& scenes = engine::SceneManager::Instance();
    if (T* found = scenes.template FindObjectOfType<T>(false)) {
      _instance = found;
      _instacneGameObject = found->sceneObject();
      return found;
    }
    engine::SceneObject* holder = scenes.FindObjectByName("SingletonManager");
    if (!holder) holder = engine::SceneObject::Create("SingletonManager");
    _instacneGameObject = holder;
    T* created = holder->template AddComponent<T>();
    _instance = created;
    return created;
  }
  static T* GetInstance() { return Instance(); }
  static bool HasInstance() { return static_cast<bool>(_instance); }

  virtual void Init() {}
  virtual void UnInit() {}

  // The creation hook: Init, then keep the object across scene loads.
  void Awake() override {
    Init();
    engine::SceneManager::Instance().DontDestroyOnLoad(sceneObject());
  }

  // Runs this component's UnInit, destroys it and forgets the instance.
  void DestroyInstance() {
    if (!_instance) return;
    UnInit();
    engine::Destroy(this);
    _instance.Reset();
    _instacneGameObject.Reset();
  }

 private:
  static inline engine::Ref<T> _instance;
  static inline engine::Ref<engine::SceneObject> _instacneGameObject;
  static inline std::recursive_mutex syslock;
};
