#pragma once
// CGameObjectPool: instances of object templates kept for reuse. A parked instance is
// deactivated and moved under the root object "Pool", in a first-in, first-out queue of
// its template path; a take of the same path hands it out again, and only when none is
// parked is a new instance made. Each instance travels with its record, CPooledGameObject.
// Parks can be delayed by milliseconds of the play clock, and the whole pool can be
// cleared on the next frame.
//
// A framework singleton: created at start-up, ticked once per frame by the framework
// object (Update), destroyed at quit. Main thread only.
//
// Templates come through a loader (IGameObjectTemplateLoader). By default it is the
// engine's built-in resources; the content layer may register its own, which is why the
// pool holds what a loader gives as an opaque handle and gives it back through the same
// loader.

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/container/ordered_map.h"
#include "core/framework/singleton.h"
#include "engine/render/renderer_component.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"

// The kind of a pooled template, passed through to the loader.
enum class enResourceType { BattleScene = 0, Numeric = 1, Sound = 2, UIForm = 3, UIPrefab = 4, UI3DImage = 5, UISprite = 6 };

// A component that wants to know about pooling: told when its instance is made, taken
// and parked.
class IPooledBehaviour {
 public:
  virtual ~IPooledBehaviour() = default;
  virtual void OnCreate() = 0;
  virtual void OnGet() = 0;
  virtual void OnRecycle() = 0;
};

// A template as a loader hands it out: the template to instantiate and whatever the loader
// keeps to know what to release (an asset handle of the content layer, say).
struct CPooledTemplate {
  std::string path;
  std::shared_ptr<const engine::Template> resPrefab;
  std::shared_ptr<void> handle;
};

class IGameObjectTemplateLoader {
 public:
  virtual ~IGameObjectTemplateLoader() = default;
  // The template of path, kept loaded for referencer until Release; null (after logging
  // why) when it cannot be had.
  virtual std::shared_ptr<CPooledTemplate> Load(const std::string& path, enResourceType kind,
                                                const void* referencer) = 0;
  // Gives back what Load kept for referencer.
  virtual void Release(const CPooledTemplate& asset, const void* referencer) = 0;
};

// Templates from the engine's built-in resources, by resource path. The loaded template
// lives as long as somebody holds it, so a release has nothing more to do.
class BuiltinTemplateLoader : public IGameObjectTemplateLoader {
 public:
  std::shared_ptr<CPooledTemplate> Load(const std::string& path, enResourceType kind,
                                        const void* referencer) override;
  void Release(const CPooledTemplate& asset, const void* referencer) override;
};

// The record of one pooled instance.
class CPooledGameObject {
 public:
  engine::Ref<engine::SceneObject> gameObject;
  // Every drawn component of the object and its children, inactive ones included.
  std::vector<engine::Ref<engine::RendererComponent>> MeshRenderers;
  std::string m_prefabKey;  // the template path; parks go to its queue
  // True for a fresh instance and one parked with RecyclePreparedGameObject.
  bool m_isInit = false;
  engine::Vector3 m_defaultScale = engine::Vector3::One();  // restored on every take
  // The pool-aware behaviours of the object and its children, inactive ones included.
  std::vector<engine::Ref<engine::Behaviour>> m_cachedIPooledMonos;
  bool m_inUse = false;  // from a take until the next park
  std::shared_ptr<CPooledTemplate> bundle;

  // The object's transform, or null once the object is gone.
  engine::Transform* transform() const;

  // Fills the record from a fresh instance; asset was loaded with this record as
  // referencer by loader, which gets it back in UnInitialize.
  void Initialize(const std::string& keyPath, engine::SceneObject* obj, std::shared_ptr<CPooledTemplate> asset,
                  std::shared_ptr<IGameObjectTemplateLoader> loader);
  void OnCreate();
  void OnGet();
  void OnRecycle();
  void OnPrepare();
  // Destroys the object when it still exists and gives the template back to its loader.
  void UnInitialize();

  // Moves the object and every descendant not tagged tag to the layer "Hide".
  void HideGameObjWithNoTag(std::string_view tag);
  void SetGameObjLayerRecursively(engine::SceneObject* obj, int layer, std::string_view tag);

  // Appends a component that implements IPooledBehaviour (again when already cached).
  void AddCachedMono(engine::Behaviour* component, bool defaultEnabled);
  // The first cached pool-aware component whose type is exactly T, or with canBeSubClass
  // one that is a T; null when none.
  template <class T>
  IPooledBehaviour* GetCachedBehaviourByType(bool canBeSubClass) const {
    for (const auto& ref : m_cachedIPooledMonos) {
      engine::Behaviour* b = ref.Get();
      if (!b) continue;
      const bool match = canBeSubClass ? dynamic_cast<T*>(b) != nullptr : typeid(*b) == typeid(T);
      if (match) return dynamic_cast<IPooledBehaviour*>(b);
    }
    return nullptr;
  }

 private:
  friend class CGameObjectPool;
  template <class F>
  void ForEachPooled(const char* hook, F&& fn);

  std::shared_ptr<IGameObjectTemplateLoader> m_loader;
  bool m_queued = false;  // waiting in its path's queue
  unsigned m_loan = 0;     // counts the takes
};

class CGameObjectPool : public Framework::CSingleton<CGameObjectPool> {
 public:
  using Record = std::shared_ptr<CPooledGameObject>;
  using OnDelayRecycleDelegate = std::function<void(const Record& recycleObj, const std::vector<float>& objSize,
                                                    const std::vector<engine::Vector3>& scale)>;
  struct stDelayRecycle {
    Record recycleObj;
    int recycleTime = 0;  // due time in milliseconds of the play clock
    std::vector<float> objSize;
    std::vector<engine::Vector3> objScale;
    OnDelayRecycleDelegate callback;
    // The loan the park was scheduled for; a record taken again since is not parked.
    unsigned loan = 0;
  };

  // With no parked object of its path, a take may hand out one of the reserve path.
  bool UseLODObjects = false;

  // The loader every pool uses from now on; null leaves none (loads then fail with an
  // error naming this function). The built-in resources until somebody sets another.
  static void SetTemplateLoader(std::shared_ptr<IGameObjectTemplateLoader> loader);
  static std::shared_ptr<IGameObjectTemplateLoader> TemplateLoader();

  // Makes the root "Pool", under "SceneRoot" when such an object exists.
  void Init() override;
  // Leaves parked objects and the root where they are.
  void UnInit() override;
  // Runs the due delayed parks and a requested clear.
  void Update();

  // Takes an instance of path: a parked one when there is one, else a new one. isInit
  // tells whether it is fresh (or parked as prepared). Null for an empty path or when no
  // instance could be made.
  Record GetGameObject(const std::string& path, engine::Vector3 position, engine::Quaternion rotation,
                       bool useRotation, enResourceType kind, bool& isInit, const std::string& reservePath = "");
  Record GetGameObject(const std::string& path, engine::Vector3 position, engine::Quaternion rotation,
                       enResourceType kind, bool& isInit, const std::string& reservePath = "");
  Record GetGameObject(const std::string& path, engine::Vector3 position, enResourceType kind, bool& isInit,
                       const std::string& reservePath = "");
  Record GetGameObject(const std::string& path, engine::Vector3 position, engine::Quaternion rotation,
                       enResourceType kind, const std::string& reservePath = "");
  Record GetGameObject(const std::string& path, engine::Vector3 position, enResourceType kind);
  Record GetGameObject(const std::string& path, enResourceType kind, const std::string& reservePath = "");
  Record GetGameObject(const std::string& path, enResourceType kind, bool& isInit,
                       const std::string& reservePath = "");

  // Parks as used: the next take reports isInit false.
  void RecycleGameObject(const Record& record);
  // Parks as initial: the next take reports isInit true.
  void RecyclePreparedGameObject(const Record& record);
  // Parks a record that is not parked already, when its path has a queue (a take or a
  // prepare made one since the last clear); otherwise nothing happens.
  void _RecycleGameObject(const Record& record, bool setIsInit);
  // Parks after delayMillSeconds of play time; callback (may be empty) gets the record and
  // the two arrays just before.
  void RecycleGameObjectDelay(const Record& record, int delayMillSeconds, OnDelayRecycleDelegate callback = nullptr,
                              std::vector<float> objSize = {}, std::vector<engine::Vector3> objScale = {});

  // Requests a clear for the next Update.
  void ClearPooledObjects();
  // Parks every pending delayed record now, without its callback.
  void ClearDelayRecycleObjectsSync();

  // Fills the path's queue up to amount parked instances.
  void PrepareGameObject(const std::string& path, enResourceType kind, int amount, bool assertNull);
  // A new instance and its record (not queued), or null.
  Record CreateGameObject(const std::string& path, engine::Vector3 position, engine::Quaternion rotation,
                          bool useRotation, enResourceType kind, const std::string& keyPath);
  // The record made for the object with that instance id, or null.
  Record GetPooledGameScript(int instanceId, bool check = false) const;

  // One cached component per object: the object's own T (added when autoAdd and missing),
  // kept under its instance id. A second type asked of the same object reads null.
  template <class T>
  T* GetCachedComponent(const Record& record, bool autoAdd) {
    if (!record) return nullptr;
    engine::SceneObject* obj = record->gameObject.Get();
    if (!obj) return nullptr;
    const int id = obj->GetInstanceID();
    auto it = m_componentMap.find(id);
    const bool stale = it != m_componentMap.end() && (!it->second.Get() || it->second->IsDestroying());
    if (it == m_componentMap.end() || (autoAdd && stale)) {
      T* found = obj->GetComponent<T>();
      if (autoAdd && !found) found = obj->AddComponent<T>();
      m_componentMap.insert_or_assign(id, engine::Ref<engine::Component>(found));
      if (!found) return nullptr;
    }
    return dynamic_cast<T*>(m_componentMap.at(id).Get());
  }

  void UpdateParticleChecker(int maxNum);

  engine::SceneObject* poolRoot() const { return m_poolRoot.Get(); }
  static int frameCounter() { return s_frameCounter; }

 private:
  using Queue = std::deque<Record>;
  Queue* FindQueue(const std::string& path);
  Queue& FindOrAddQueue(const std::string& path);
  // The first record of the queue whose object is still there; the others are dropped.
  Record DequeueLive(Queue& queue);
  void Place(const Record& record, engine::Vector3 position, engine::Quaternion rotation);
  void ParkUnderRoot(const Record& record);
  void ExecuteClearPooledObjects();

  // Keyed by the ASCII-lower-cased path, so paths differing only in letter case share a
  // queue and no two paths ever do by accident.
  core::OrderedMap<std::string, Queue> m_pooledGameObjectMap;
  core::OrderedMap<int, engine::Ref<engine::Component>> m_componentMap;
  core::OrderedMap<int, Record> m_objectScriptMap;
  std::list<stDelayRecycle> m_delayRecycle;  // ascending due time
  engine::Ref<engine::SceneObject> m_poolRoot;
  bool m_clearPooledObjects = false;
  int m_clearPooledObjectsExecuteFrame = 0;
  static inline int s_frameCounter = 0;
};
