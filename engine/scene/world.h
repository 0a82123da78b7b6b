#pragma once
// The scene store behind SceneObject, Component and SceneManager: handle slots, the
// scenes and their roots, activation, the lifecycle passes and deferred destruction.
// Internal to the host; game code uses the public classes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class HostState;

class World {
 public:
  static World& Instance();

  struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    std::vector<SceneObject*> roots;
  };

  // ---- handles ----
  Object* Resolve(ObjectId id) const;

  // ---- building ----
  // A new object with no components (so no hooks yet). With sync false the calls below
  // run no hook either: templates build the whole tree first, then SyncTree.
  SceneObject* CreateObject(std::string name, SceneObject* parent);
  Component* Attach(SceneObject* object, std::unique_ptr<Component> component, bool sync);
  void SetParent(Transform* child, Transform* parent, bool worldPositionStays, bool sync);
  void SetActive(SceneObject* object, bool active, bool sync);
  void SetEnabled(Component* component, bool enabled);
  void SetEnabledNoSync(Component* component, bool enabled) { component->enabled_ = enabled; }
  // Brings every component of the subtree in line with its enabled and active state:
  // Awake, OnEnable, OnDisable as needed, parents before children, in component order.
  void SyncTree(SceneObject* root);

  // ---- destruction ----
  void MarkDestroy(SceneObject* object);
  void MarkDestroy(Component* component);
  void DestroyNow(SceneObject* object);
  void DestroyNow(Component* component);
  void ProcessDestroyQueue();
  // Frees what destruction left behind, when no hook is on the stack.
  void FreeGraveyard();

  // ---- scenes ----
  SceneData& ActiveScene() { return scenes_[activeIndex_]; }
  SceneData& KeptScene() { return scenes_[0]; }
  SceneData* FindScene(int handle);
  SceneData* SceneOf(const SceneObject* object);
  // Destroys every root of the active scene (hooks run) and starts a new, empty one.
  void ReplaceActiveScene(std::string name, std::string path);
  void KeepAlive(SceneObject* object);
  std::vector<SceneObject*> AllRoots() const;

  // ---- passes ----
  void RunStartPass();
  void RunFixedUpdatePass();
  void RunUpdatePass();
  void RunLateUpdatePass();
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // ---- hook guard ----
  // Runs fn, logging an exception with the component's object path and the hook name.
  template <class F>
  void Guard(const Component* component, const char* hook, F&& fn) {
    HookScope scope;
    try {
      fn();
    } catch (const std::exception& e) {
      LogHookError(component, hook, e.what());
    } catch (...) {
      LogHookError(component, hook, "unknown exception");
    }
  }
  struct HookScope {
    HookScope() { ++Instance().hookDepth_; }
    ~HookScope() { --Instance().hookDepth_; }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
  };
  static void LogHookError(const Component* component, const char* hook, std::string_view what);

  // Engine::Reset: destroys everything (hooks run) and starts over with empty scenes.
  void Reset();

 private:
  friend class HostState;  // makes the one instance
  World();
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  void Register(Object* object);
  void Unregister(Object* object);
  void SyncComponent(Component* c);
  void RefreshActive(SceneObject* object);
  void DetachFromParentOrScene(SceneObject* object);
  void RunDestroyHooks(SceneObject* object);
  template <class F> void ForEachBehaviour(F&& fn);
  void CompactBehaviours();

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::unique_ptr<SceneObject>> owned_;  // by slot index
  int nextInstanceId_ = 1;
  std::uint64_t nextOrder_ = 1;

  std::vector<SceneData> scenes_;  // [0] kept, [activeIndex_] active
  std::size_t activeIndex_ = 1;
  int nextSceneHandle_ = 2;

  std::vector<ObjectId> behaviours_;  // creation order
  std::vector<ObjectId> startQueue_;
  int passDepth_ = 0;
  bool behavioursDirty_ = false;

  std::vector<ObjectId> pendingObjects_, pendingComponents_;
  std::vector<std::unique_ptr<SceneObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  int hookDepth_ = 0;
};

}  // namespace engine
