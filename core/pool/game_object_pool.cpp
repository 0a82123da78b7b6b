/*
 * Lends scene objects built from templates and takes them back for reuse, keeping one first-in,
 * first-out queue of records per path. A get takes the oldest live record of its path, then of the
 * reserve path if allowed, and otherwise builds one through the current template loader. Recycling
 * queues the record, runs its hooks, hides the object and parks it under the pool root, either at
 * once or from a list sorted by due time. Update drives the delayed recycling and the requested
 * clearing, so neither happens unless it is called. The m_queued flag stops a record from being
 * parked twice, and the m_loan counter makes delays set during an earlier loan lapse.
 */
#include "core/pool/game_object_pool.h"

#include <exception>
#include <utility>

#include "core/display/tag_manager.h"
#include "core/log/log.h"
#include "engine/time/time.h"
#include "engine/scene/scene_manager.h"

namespace {

// A function-local static, so the slot is ready on first use whatever the order of static
// initialization. It starts with the builtin loader and may later be set to null, which
// CreateGameObject reports as an error.
std::shared_ptr<IGameObjectTemplateLoader>& LoaderSlot() {
  static std::shared_ptr<IGameObjectTemplateLoader> loader = std::make_shared<BuiltinTemplateLoader>();
  return loader;
}

// Only ASCII letters fold, so "ComponentPrefb/Coin" and "componentprefb/coin" meet while
// other texts stay as they are.
std::string QueueKey(std::string_view path) {
  std::string key(path);
  // Bytes of multi-byte characters lie outside 'A' to 'Z' and pass through unchanged, so non-ASCII
  // paths still compare byte for byte.
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// A reference may still resolve while its object is being destroyed, so both the pointer and the
// destroying flag are tested.
bool Alive(const engine::Ref<engine::SceneObject>& obj) {
  engine::SceneObject* o = obj.Get();
  return o && !o->IsDestroying();
}

// The play clock in whole milliseconds, truncated.
int PlayClockMilliseconds() { return static_cast<int>(engine::Time::timeAsDouble() * 1000.0); }

// Runs fn and turns whatever it throws into a log entry, so the caller's next steps still happen.
// Component hooks and delayed callbacks go through here because their code is not the pool's own.
template <class F>
void Guarded(const std::string& what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LOG::Error("CGameObjectPool " + what + " 异常:" + e.what(), true);
  } catch (...) {
    LOG::Error("CGameObjectPool " + what + " 异常:unknown exception", true);
  }
}

}  // namespace

// ---- loaders ----

std::shared_ptr<CPooledTemplate> BuiltinTemplateLoader::Load(const std::string& path, enResourceType /*kind*/,
                                                             const void* /*referencer*/) {
  // Kind and referencer play no part here. A broken and a missing template both come back as null,
  // which CreateGameObject turns into a failed creation.
  std::shared_ptr<const engine::Template> tpl;
  try {
    tpl = engine::Template::Load(path);
  } catch (const engine::TemplateError&) {
    return nullptr;  // the template reader has logged the file and what is wrong
  }
  if (!tpl) return nullptr;  // missing: logged by the resources
  auto asset = std::make_shared<CPooledTemplate>();
  asset->path = path;
  asset->resPrefab = std::move(tpl);
  return asset;
}

// Nothing to count down: the asset holds the template by shared pointer, so dropping the asset
// drops the hold.
void BuiltinTemplateLoader::Release(const CPooledTemplate& /*asset*/, const void* /*referencer*/) {}

// ---- CPooledGameObject ----

engine::Transform* CPooledGameObject::transform() const {
  engine::SceneObject* o = gameObject.Get();
  return o ? &o->transform() : nullptr;
}

template <class F>
void CPooledGameObject::ForEachPooled(const char* hook, F&& fn) {
  // A copy: a hook may add to the cache.
  const auto monos = m_cachedIPooledMonos;
  for (const auto& ref : monos) {
    auto* pooled = dynamic_cast<IPooledBehaviour*>(ref.Get());
    // dynamic_cast of a null pointer gives null, so a component that no longer exists is skipped
    // here too.
    if (!pooled) continue;
    // One failing component must not leave the others, or the record, half-way.
    Guarded(std::string(hook) + " " + m_prefabKey, [&] { fn(*pooled); });
  }
}

// Binds the record to a new instance and gathers its pooled behaviours and renderers once, so
// later gets and recycles need no search. keyPath is what recycling uses to find the queue again.
void CPooledGameObject::Initialize(const std::string& keyPath, engine::SceneObject* obj,
                                   std::shared_ptr<CPooledTemplate> asset,
                                   std::shared_ptr<IGameObjectTemplateLoader> loader) {
  m_cachedIPooledMonos.clear();
  for (engine::Behaviour* b : obj->GetComponentsInChildren<engine::Behaviour>(true))
    if (dynamic_cast<IPooledBehaviour*>(b)) m_cachedIPooledMonos.emplace_back(b);
  bundle = std::move(asset);
  m_loader = std::move(loader);
  m_prefabKey = keyPath;
  // Place puts this scale back on reuse, so a change made by one borrower does not reach the next.
  m_defaultScale = obj->transform().localScale();
  // A get hands this out as isInit: true for a new or prepared object, false once it has been
  // through an ordinary recycle.
  m_isInit = true;
  m_inUse = false;
  gameObject = obj;
  MeshRenderers.clear();
  for (engine::RendererComponent* r : obj->GetComponentsInChildren<engine::RendererComponent>(true))
    MeshRenderers.emplace_back(r);
}

// Called once per instance, straight after Initialize and before the first OnGet.
void CPooledGameObject::OnCreate() {
  ForEachPooled("OnCreate", [](IPooledBehaviour& p) { p.OnCreate(); });
}

// Activates the object first so the hooks work on an active one; OnRecycle goes the other way and
// deactivates it after its hooks.
void CPooledGameObject::OnGet() {
  if (engine::SceneObject* o = gameObject.Get(); o && !o->activeSelf()) o->SetActive(true);
  ForEachPooled("OnGet", [](IPooledBehaviour& p) { p.OnGet(); });
  m_inUse = true;
  // Each loan gets a new number. A delay stored during loan 3 no longer matches once the record is
  // lent again as loan 4.
  ++m_loan;
}

void CPooledGameObject::OnRecycle() {
  ForEachPooled("OnRecycle", [](IPooledBehaviour& p) { p.OnRecycle(); });
  if (engine::SceneObject* o = gameObject.Get()) o->SetActive(false);
  m_inUse = false;
}

// Only hides the object. No OnRecycle hook runs, since a prepared object has not been lent yet.
void CPooledGameObject::OnPrepare() {
  if (engine::SceneObject* o = gameObject.Get()) o->SetActive(false);
}

// Destroys the instance and gives the template back through the loader that supplied it. Both
// references are emptied, so a second call does nothing.
void CPooledGameObject::UnInitialize() {
  if (engine::SceneObject* o = gameObject.Get()) engine::Destroy(o);
  gameObject.Reset();
  if (bundle) {
    // The record's address is the referencer that was passed to Load, so the loader can match the
    // two calls.
    if (m_loader) m_loader->Release(*bundle, this);
    bundle.reset();
  }
  m_loader.reset();
}

void CPooledGameObject::HideGameObjWithNoTag(std::string_view tag) {
  if (engine::SceneObject* o = gameObject.Get())
    SetGameObjLayerRecursively(o, TagManager::Layer::NameToLayer(TagManager::Layer::Hide), tag);
}

// A matching tag spares only that object's own layer; its children are still visited and judged by
// their own tags.
void CPooledGameObject::SetGameObjLayerRecursively(engine::SceneObject* obj, int layer, std::string_view tag) {
  if (!obj) return;
  if (!obj->CompareTag(tag)) obj->SetLayer(layer);
  for (std::size_t i = 0; i < obj->childCount(); ++i) SetGameObjLayerRecursively(obj->GetChild(i), layer, tag);
}

// For behaviours added after Initialize, which would otherwise get no hooks. Others are ignored,
// and adding the same one twice makes it receive each hook twice.
void CPooledGameObject::AddCachedMono(engine::Behaviour* component, bool /*defaultEnabled*/) {
  if (component && dynamic_cast<IPooledBehaviour*>(component)) m_cachedIPooledMonos.emplace_back(component);
}

// ---- CGameObjectPool ----

void CGameObjectPool::SetTemplateLoader(std::shared_ptr<IGameObjectTemplateLoader> loader) {
  // Affects later creations only: existing records keep the loader they were made with and release
  // through it.
  LoaderSlot() = std::move(loader);
}

std::shared_ptr<IGameObjectTemplateLoader> CGameObjectPool::TemplateLoader() { return LoaderSlot(); }

void CGameObjectPool::Init() {
  engine::SceneObject* sceneRoot = engine::SceneManager::Instance().FindObjectByName("SceneRoot");
  m_poolRoot = engine::SceneObject::Create("Pool", sceneRoot);
}

void CGameObjectPool::UnInit() {}

void CGameObjectPool::Update() {
  ++s_frameCounter;

  // Read once, so every entry in this pass is judged against the same time.
  const int now = PlayClockMilliseconds();
  // Always the front: a callback may add entries or empty the list.
  while (!m_delayRecycle.empty()) {
    stDelayRecycle& front = m_delayRecycle.front();
    // A delay requested for a null record is dropped here without calling its callback.
    if (!front.recycleObj) {
      m_delayRecycle.pop_front();
      continue;
    }
    // The list is sorted by due time, so the first entry that is not due ends the pass.
    if (front.recycleTime > now) break;
    // Taken out of the list before the callback runs, because the callback may clear the list and
    // leave a reference to its front dangling.
    stDelayRecycle entry = std::move(front);
    m_delayRecycle.pop_front();
    // Parked and handed out again meanwhile: the object is somebody else's now.
    if (entry.loan != entry.recycleObj->m_loan) continue;
    // A throwing callback still lets its record park and the later entries run.
    if (entry.callback)
      Guarded("延迟回收回调 " + entry.recycleObj->m_prefabKey,
              [&] { entry.callback(entry.recycleObj, entry.objSize, entry.objScale); });
    // If the callback has already parked the record, the m_queued check turns this call into a
    // logged no-op.
    _RecycleGameObject(entry.recycleObj, false);
  }

  // Due or overdue: a tick that ended early must not lose the request.
  if (m_clearPooledObjects && s_frameCounter >= m_clearPooledObjectsExecuteFrame) {
    // Lowered before the work starts, so a clear requested by a hook during it is scheduled anew
    // instead of being swallowed.
    m_clearPooledObjects = false;
    ExecuteClearPooledObjects();
  }
}

// Looks up without adding; null means the path has not been asked for since the last clear.
CGameObjectPool::Queue* CGameObjectPool::FindQueue(const std::string& path) {
  auto it = m_pooledGameObjectMap.find(QueueKey(path));
  return it == m_pooledGameObjectMap.end() ? nullptr : &it->second;
}

CGameObjectPool::Queue& CGameObjectPool::FindOrAddQueue(const std::string& path) {
  // emplace leaves an existing queue as it is and returns it; only a new key gets an empty one.
  return m_pooledGameObjectMap.emplace(QueueKey(path)).first->second;
}

// Takes from the front, so the record parked longest goes out first, and discards unusable ones on
// the way. Returns null once the queue is exhausted.
CGameObjectPool::Record CGameObjectPool::DequeueLive(Queue& queue) {
  while (!queue.empty()) {
    Record record = std::move(queue.front());
    queue.pop_front();
    if (!record) continue;
    record->m_queued = false;
    if (Alive(record->gameObject)) return record;
    // Destroyed while parked: nobody can use it again, so its template goes back.
    record->UnInitialize();
  }
  return nullptr;
}

// Needs a live object, as the transform is used unchecked; DequeueLive guarantees that for its
// caller.
void CGameObjectPool::Place(const Record& record, engine::Vector3 position, engine::Quaternion rotation) {
  engine::Transform* t = record->transform();
  // Detached from the pool root first, so the local scale set below is not multiplied by a
  // parent's.
  t->SetParent(nullptr, true);
  t->SetPosition(position);
  t->SetRotation(rotation);
  t->SetLocalScale(record->m_defaultScale);
}

void CGameObjectPool::ParkUnderRoot(const Record& record) {
  if (engine::Transform* t = record->transform()) {
    // If the root is gone, the object is parked without a parent.
    engine::SceneObject* root = m_poolRoot.Get();
    t->SetParent(root ? &root->transform() : nullptr, true);
  }
}

CGameObjectPool::Record CGameObjectPool::GetGameObject(const std::string& path, engine::Vector3 position,
                                                       engine::Quaternion rotation, bool useRotation,
                                                       enResourceType kind, bool& isInit,
                                                       const std::string& reservePath) {
  isInit = false;
  if (path.empty()) return nullptr;
  // Adds the queue even when it is empty: recycling gives up when it finds none, so a record built
  // below needs it to come back.
  Record record = DequeueLive(FindOrAddQueue(path));
  // The reserve path is only looked up, not added. A record borrowed from it keeps its own
  // m_prefabKey and so returns to the reserve queue, not to the one for path.
  if (!record && UseLODObjects && !reservePath.empty())
    if (Queue* reserve = FindQueue(reservePath)) record = DequeueLive(*reserve);
  if (record) {
    Place(record, position, rotation);
    isInit = record->m_isInit;
    record->OnGet();
    return record;
  }
  record = CreateGameObject(path, position, rotation, useRotation, kind, path);
  if (!record) return nullptr;
  isInit = record->m_isInit;
  record->OnGet();
  return record;
}

CGameObjectPool::Record CGameObjectPool::GetGameObject(const std::string& path, engine::Vector3 position,
                                                       engine::Quaternion rotation, enResourceType kind,
                                                       bool& isInit, const std::string& reservePath) {
  return GetGameObject(path, position, rotation, true, kind, isInit, reservePath);
}

// With no rotation given, a newly built instance keeps the one its template has.
CGameObjectPool::Record CGameObjectPool::GetGameObject(const std::string& path, engine::Vector3 position,
                                                       enResourceType kind, bool& isInit,
                                                       const std::string& reservePath) {
  return GetGameObject(path, position, engine::Quaternion::Identity(), false, kind, isInit, reservePath);
}

CGameObjectPool::Record CGameObjectPool::GetGameObject(const std::string& path, engine::Vector3 position,
                                                       engine::Quaternion rotation, enResourceType kind,
                                                       const std::string& reservePath) {
  bool isInit = false;
  return GetGameObject(path, position, rotation, true, kind, isInit, reservePath);
}

// The empty reserve path rules out borrowing another path's record.
CGameObjectPool::Record CGameObjectPool::GetGameObject(const std::string& path, engine::Vector3 position,
                                                       enResourceType kind) {
  bool isInit = false;
  return GetGameObject(path, position, engine::Quaternion::Identity(), false, kind, isInit, "");
}

CGameObjectPool::Record CGameObjectPool::GetGameObject(const std::string& path, enResourceType kind,
                                                       const std::string& reservePath) {
  bool isInit = false;
  return GetGameObject(path, engine::Vector3(), engine::Quaternion::Identity(), false, kind, isInit, reservePath);
}

CGameObjectPool::Record CGameObjectPool::GetGameObject(const std::string& path, enResourceType kind, bool& isInit,
                                                       const std::string& reservePath) {
  return GetGameObject(path, engine::Vector3(), engine::Quaternion::Identity(), false, kind, isInit, reservePath);
}

void CGameObjectPool::RecycleGameObject(const Record& record) { _RecycleGameObject(record, false); }

// Leaves m_isInit true, so the next taker is told the object is as good as new.
void CGameObjectPool::RecyclePreparedGameObject(const Record& record) { _RecycleGameObject(record, true); }

void CGameObjectPool::_RecycleGameObject(const Record& record, bool setIsInit) {
  if (!record) return;
  Queue* queue = FindQueue(record->m_prefabKey);
  // A record still lent during a clear has no queue until its path is asked for again. Recycled
  // before that, it is left as it is, without hooks or parking.
  if (!queue) return;
  // Queued twice, one record would be lent to two takers.
  if (record->m_queued) {
    LOG::Warn("CGameObjectPool 重复回收:" + record->m_prefabKey, true);
    return;
  }
  queue->push_back(record);
  // Set before the hooks run, so a hook that recycles the same record again is refused.
  record->m_queued = true;
  // The hooks run before parking and still see the object under its borrower's parent.
  record->OnRecycle();
  ParkUnderRoot(record);
  record->m_isInit = setIsInit;
}

// Only stores the request; even a zero or negative delay waits for Update to reach it.
void CGameObjectPool::RecycleGameObjectDelay(const Record& record, int delayMillSeconds,
                                             OnDelayRecycleDelegate callback, std::vector<float> objSize,
                                             std::vector<engine::Vector3> objScale) {
  stDelayRecycle entry;
  entry.recycleObj = record;
  entry.objSize = std::move(objSize);
  entry.objScale = std::move(objScale);
  entry.callback = std::move(callback);
  // At 12.3456 s the clock reads 12345 ms, so a delay of 500 is due at 12845.
  entry.recycleTime = delayMillSeconds + PlayClockMilliseconds();
  entry.loan = record ? record->m_loan : 0;
  // After the last entry due strictly earlier, so equal due times run newest first.
  auto it = m_delayRecycle.end();
  // Walks back from the end. With 100, 200, 200 in the list, a new 200 goes right after 100, ahead
  // of both older ones.
  while (it != m_delayRecycle.begin()) {
    auto prev = std::prev(it);
    if (prev->recycleTime < entry.recycleTime) break;
    it = prev;
  }
  m_delayRecycle.insert(it, std::move(entry));
}

// Defers the clear to the next Update: at counter 7 the target is 8, which that Update reaches
// before its check. Repeated calls before then change nothing.
void CGameObjectPool::ClearPooledObjects() {
  if (m_clearPooledObjects) return;
  m_clearPooledObjects = true;
  m_clearPooledObjectsExecuteFrame = s_frameCounter + 1;
}

// Recycles all waiting records whose loan still matches, whatever their due time, and does not
// call their callbacks.
void CGameObjectPool::ClearDelayRecycleObjectsSync() {
  // Moved out first, so a hook that asks for another delay adds to the fresh list and not to the
  // one being walked.
  std::list<stDelayRecycle> pending = std::move(m_delayRecycle);
  m_delayRecycle.clear();
  for (auto& entry : pending)
    if (entry.recycleObj && entry.loan == entry.recycleObj->m_loan) _RecycleGameObject(entry.recycleObj, false);
}

void CGameObjectPool::ExecuteClearPooledObjects() {
  // Goes first so that records waiting for a delay reach their queues and are cleared with the
  // rest.
  ClearDelayRecycleObjectsSync();
  m_componentMap.clear();
  // Objects still lent are not destroyed by a clear, but GetPooledGameScript no longer finds them.
  m_objectScriptMap.clear();
  // The queues are moved out, so code reached while objects are destroyed sees an empty pool, not
  // a half-cleared one.
  auto queues = std::move(m_pooledGameObjectMap);
  m_pooledGameObjectMap.clear();
  for (auto& [key, queue] : queues) {
    for (Record& record : queue) {
      if (!record) continue;
      record->m_queued = false;
      // The object goes and so does the hold on its template.
      record->UnInitialize();
    }
  }
}

// Tops the queue up to amount instead of adding amount: with 2 parked and 5 asked for, 3 are
// built.
void CGameObjectPool::PrepareGameObject(const std::string& path, enResourceType kind, int amount, bool assertNull) {
  Queue& queue = FindOrAddQueue(path);
  const int held = static_cast<int>(queue.size());
  if (held >= amount) return;
  for (int i = held; i < amount; ++i) {
    Record record = CreateGameObject(path, engine::Vector3(), engine::Quaternion::Identity(), false, kind, path);
    if (assertNull) LOG::Assert(record != nullptr, "Failed Create Game object from \"{0}\"", path);
    // A failed creation is skipped and the loop goes on, so fewer than amount may end up parked.
    if (!record) continue;
    // The queue reference stays valid: creating an instance does not touch the map.
    queue.push_back(record);
    record->m_queued = true;
    ParkUnderRoot(record);
    record->OnPrepare();
  }
}

// Builds a record that has had OnCreate but not OnGet; the caller either lends it or parks it.
CGameObjectPool::Record CGameObjectPool::CreateGameObject(const std::string& path, engine::Vector3 position,
                                                          engine::Quaternion rotation, bool useRotation,
                                                          enResourceType kind, const std::string& keyPath) {
  std::shared_ptr<IGameObjectTemplateLoader> loader = TemplateLoader();
  if (!loader) {
    LOG::Error("CGameObjectPool 未注册模板加载器(CGameObjectPool::SetTemplateLoader):" + path, true);
    return nullptr;
  }
  // Made before the load because its address is the referencer that Load and the later Release
  // share.
  auto record = std::make_shared<CPooledGameObject>();
  std::shared_ptr<CPooledTemplate> asset = loader->Load(path, kind, record.get());
  engine::SceneObject* instance = nullptr;
  if (asset && asset->resPrefab) {
    try {
      if (useRotation) {
        instance = engine::Instantiate(*asset->resPrefab, position, rotation);
      } else {
        instance = engine::Instantiate(*asset->resPrefab);
        if (instance) instance->transform().SetPosition(position);
      }
    } catch (const std::exception& e) {
      LOG::Error("CGameObjectPool 实例化失败:" + path + " " + e.what(), true);
      instance = nullptr;
    }
  }
  LOG::Assert(instance != nullptr, "CGameObjectPool 无法创建实例:{0}", path);
  if (!instance) {
    // Gives back what Load handed out, including an asset that came without a template.
    if (asset) loader->Release(*asset, record.get());
    return nullptr;
  }
  record->Initialize(keyPath, instance, std::move(asset), std::move(loader));
  record->OnCreate();
  // Keeps the record reachable by instance id, lent or parked, until the next clear; a reused id
  // replaces the older entry.
  m_objectScriptMap.insert_or_assign(instance->GetInstanceID(), record);
  return record;
}

CGameObjectPool::Record CGameObjectPool::GetPooledGameScript(int instanceId, bool /*check*/) const {
  auto it = m_objectScriptMap.find(instanceId);
  return it == m_objectScriptMap.end() ? nullptr : it->second;
}

void CGameObjectPool::UpdateParticleChecker(int /*maxNum*/) {}
