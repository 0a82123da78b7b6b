/*
 * Keeps scene objects and components in generation-checked slots and drives their lifecycle hooks.
 * Structural changes update the tree and the active flags first, then SyncTree calls the hooks
 * that are due. Since a hook may destroy, move or add objects, the loops around hooks hold ids and
 * resolve them again instead of trusting pointers. Destruction runs the hooks, clears the slots
 * and moves the memory to dead lists, which FreeGraveyard empties once no hook scope is open. The
 * passes walk the behaviours by id, and dead entries are removed after the outermost pass.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/host_state.h"
#include "engine/scene/routines.h"
#include "engine/log/log_store.h"

namespace engine {

namespace {
// Gathers ids, not pointers, because SyncTree runs hooks while it walks the result.
void CollectPreOrder(SceneObject* o, std::vector<ObjectId>& out) {
  out.push_back(o->id());
  for (Transform* c : o->transform().children()) CollectPreOrder(c->sceneObject(), out);
}
void CollectPostOrder(SceneObject* o, std::vector<SceneObject*>& out) {
  for (Transform* c : o->transform().children()) CollectPostOrder(c->sceneObject(), out);
  out.push_back(o);
}
}  // namespace

Object* ResolveObject(ObjectId id) { return World::Instance().Resolve(id); }

World& World::Instance() {
  return HostState::Get().Of<World>();
}

// Slot 0 stays empty so that index 0 can mean null. Scene 0 is the kept scene with handle 1; the
// active scene takes handle 2 from the counter.
World::World() {
  slots_.resize(1);  // index 0 is the null id
  owned_.resize(1);
  scenes_.push_back({1, "DontDestroyOnLoad", "", {}});
  scenes_.push_back({nextSceneHandle_++, "Untitled", "", {}});
  activeIndex_ = 1;
}

// ---- handles ----

Object* World::Resolve(ObjectId id) const {
  // A slot's generation changes when its object is unregistered, so an old id stops matching even
  // after the slot is reused: {5, 1} resolves to null once slot 5 is at generation 2.
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

void World::Register(Object* object) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
    // owned_ grows together with slots_, so one index serves both. Entries for component slots
    // stay null, as components belong to their object.
    owned_.emplace_back();
  }
  slots_[index].object = object;
  object->id_ = {index, slots_[index].generation};
  object->instanceId_ = nextInstanceId_++;
}

void World::Unregister(Object* object) {
  ObjectId id = object->id_;
  // Makes a second call for the same object harmless: its id no longer resolves, so the slot is
  // not put on the free list twice.
  if (Resolve(id) != object) return;
  Slot& s = slots_[id.index];
  s.object = nullptr;
  // Skips 0 when the counter wraps.
  if (++s.generation == 0) s.generation = 1;
  freeSlots_.push_back(id.index);
}

// ---- building ----

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(SceneObject::Key{}, std::move(name));
  SceneObject* o = owned.get();
  Register(o);
  owned_[o->id().index] = std::move(owned);
  if (parent) {
    o->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o->transform_);
  } else {
    // Just roots need a scene handle here; SceneOf finds a child's scene through its root.
    o->scene_ = ActiveScene().handle;
    ActiveScene().roots.push_back(o);
  }
  o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
  return o;
}

Component* World::Attach(SceneObject* object, std::unique_ptr<Component> component, bool sync) {
  if (!object || !component) throw std::invalid_argument("AddComponent needs an object and a component");
  if (component->object_) throw std::logic_error("component is already attached");
  Component* c = component.get();
  c->object_ = object;
  c->order_ = nextOrder_++;
  Register(c);
  object->components_.push_back(std::move(component));
  // Plain components stay out of this list and so get no update passes.
  if (dynamic_cast<Behaviour*>(c)) behaviours_.push_back(c->id());
  if (sync) SyncComponent(c);
  return c;
}

void World::SetParent(Transform* child, Transform* parent, bool worldPositionStays, bool sync) {
  if (!child) return;
  if (child->parent_ == parent) return;
  // IsChildOf is true for the node itself, so this also catches parent == child. It must come
  // before any change, leaving the tree intact when it throws.
  if (parent && parent->IsChildOf(child))
    throw std::invalid_argument("SetParent would make \"" + child->sceneObject()->Path() +
                                "\" its own ancestor");
  SceneObject* o = child->sceneObject();
  Vector3 worldPos, worldScale;
  Quaternion worldRot;
  // World values depend on the old parent chain, so they are read before the detach.
  if (worldPositionStays) {
    worldPos = child->position();
    worldRot = child->rotation();
    worldScale = child->lossyScale();
  }
  // Also read before the detach: the scene is found through the root, and an object that becomes a
  // root stays in the scene it came from.
  SceneData* oldScene = SceneOf(o);
  DetachFromParentOrScene(o);
  if (parent) {
    child->parent_ = parent;
    parent->children_.push_back(child);
  } else {
    child->parent_ = nullptr;
    SceneData* target = oldScene ? oldScene : &ActiveScene();
    o->scene_ = target->handle;
    target->roots.push_back(o);
  }
  if (worldPositionStays) {
    if (parent) {
      child->localPosition_ = parent->worldToLocalMatrix().MultiplyPoint(worldPos);
      child->localRotation_ = parent->rotation().Inverse() * worldRot;
      Vector3 ps = parent->lossyScale();
      // Divides out the parent's scale per axis: world 6 under parent 2 gives local 3. A parent
      // scale near 0 gives 0 instead of an infinite value.
      auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
      child->localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      child->localPosition_ = worldPos;
      child->localRotation_ = worldRot;
      child->localScale_ = worldScale;
    }
    child->localEuler_ = child->localRotation_.EulerAngles();
  }
  child->MarkChanged();
  // Flags for the whole subtree are settled before SyncTree runs the first hook, so hooks see a
  // consistent state.
  RefreshActive(o);
  if (sync) SyncTree(o);
}

void World::SetActive(SceneObject* object, bool active, bool sync) {
  if (object->activeSelf_ == active) return;
  object->activeSelf_ = active;
  RefreshActive(object);
  if (sync) SyncTree(object);
}

// The object comes before its children because they read its fresh flag. An inactive parent makes
// the subtree inactive without touching activeSelf_, so reactivating it restores the earlier
// choices.
void World::RefreshActive(SceneObject* o) {
  SceneObject* p = o->parent();
  o->activeInHierarchy_ = o->activeSelf_ && (!p || p->activeInHierarchy_);
  for (Transform* c : o->transform_.children_) RefreshActive(c->sceneObject());
}

void World::SetEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  if (c->object_) SyncComponent(c);
}

void World::SyncTree(SceneObject* root) {
  std::vector<ObjectId> order;
  CollectPreOrder(root, order);
  for (ObjectId id : order) {
    // The object is resolved again and the size read again on each turn, since the previous
    // component's hook may have destroyed the object or added components to it.
    for (std::size_t i = 0;; ++i) {
      auto* o = static_cast<SceneObject*>(Resolve(id));
      if (!o || o->destroyed_ || i >= o->components_.size()) break;
      SyncComponent(o->components_[i].get());
    }
  }
}

// Moves one component to the state its flags ask for. Each flag is set before its hook is called,
// so a hook that leads back here, say by toggling its own object, does not trigger the same hook
// twice.
void World::SyncComponent(Component* c) {
  if (c->destroyed_ || !c->object_) return;
  const ObjectId id = c->id();
  // After a hook the component may be destroyed, and its flags must not be acted on any further.
  auto alive = [&] { return Resolve(id) == c && !c->destroyed_; };
  if (c->object_->activeInHierarchy_ && !c->awoken_) {
    c->awoken_ = true;
    Guard(c, "Awake", [c] { c->Awake(); });
    if (!alive()) return;
  }
  // Read again because Awake may have changed it: if Awake deactivates its object, want is false
  // here and OnEnable is not called.
  const bool active = c->object_->activeInHierarchy_;
  const bool want = active && c->enabled_ && c->awoken_;
  if (want && !c->live_) {
    c->live_ = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
    if (!alive()) return;
    // Start is queued, not called, so it runs in RunStartPass. startQueued_ keeps a behaviour that
    // is toggled off and on before then from being queued twice.
    if (!c->started_ && !c->startQueued_ && dynamic_cast<Behaviour*>(c)) {
      c->startQueued_ = true;
      startQueue_.push_back(id);
    }
  } else if (!want && c->live_) {
    c->live_ = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
    if (!alive()) return;
  }
  // Routines stop when the object goes inactive; disabling just the component leaves them running.
  if (!c->object_->activeInHierarchy_) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) RoutineScheduler::Instance().StopAll(b);
  }
}

// ---- destruction ----

void World::MarkDestroy(SceneObject* o) {
  if (!o || o->destroyMarked_ || o->destroyed_) return;
  o->destroyMarked_ = true;
  // The queue holds ids, so an object destroyed by other means before the queue is processed
  // simply resolves to null.
  pendingObjects_.push_back(o->id());
}

void World::MarkDestroy(Component* c) {
  if (!c || c->destroyMarked_ || c->destroyed_) return;
  c->destroyMarked_ = true;
  pendingComponents_.push_back(c->id());
}

void World::RunDestroyHooks(SceneObject* root) {
  // Children first; a hook may add objects under the dying tree, so go again until
  // every object below has had its hooks.
  for (;;) {
    // Post-order puts children ahead of their parent. The pointers are turned into ids before the
    // first hook runs.
    std::vector<SceneObject*> order;
    CollectPostOrder(root, order);
    std::vector<ObjectId> ids;
    for (SceneObject* o : order)
      if (!o->destroyed_) ids.push_back(o->id());
    if (ids.empty()) return;
    for (ObjectId oid : ids) {
      auto* o = static_cast<SceneObject*>(Resolve(oid));
      if (!o || o->destroyed_) continue;
      // Set before the hooks so that a DestroyNow on this object from inside one returns at once,
      // and SyncTree passes it by.
      o->destroyed_ = true;
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_ || !c->live_) continue;
        c->live_ = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
        if (Resolve(oid) != o) break;
      }
      // A second loop, so the object's live components get OnDisable before the first OnDestroy on
      // that object.
      for (std::size_t i = 0; i < o->components_.size() && Resolve(oid) == o; ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) RoutineScheduler::Instance().StopAll(b);
        // A component that never had Awake gets no OnDestroy, as on an object that was never
        // active.
        if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
      }
    }
  }
}

// Runs the hooks while the tree is still linked and its ids resolve, then detaches the root and
// unregisters the subtree. Pointers stay readable until FreeGraveyard, but the ids are dead on
// return.
void World::DestroyNow(SceneObject* o) {
  if (!o || Resolve(o->id()) != o) return;
  if (o->destroyed_) return;  // its hooks are running further up the stack
  HookScope keep;             // nothing is freed until this call returns
  const ObjectId rootId = o->id();
  RunDestroyHooks(o);
  if (Resolve(rootId) != o) return;
  DetachFromParentOrScene(o);
  o->transform_.parent_ = nullptr;
  // Collected anew because the hooks may have added or moved objects.
  std::vector<SceneObject*> order;
  CollectPostOrder(o, order);
  for (SceneObject* x : order) {
    for (auto& c : x->components_) Unregister(c.get());
    std::uint32_t index = x->id().index;
    Unregister(x);
    // The dead object takes its components along, since it still owns them.
    if (index < owned_.size() && owned_[index].get() == x) deadObjects_.push_back(std::move(owned_[index]));
  }
  behavioursDirty_ = true;
}

void World::DestroyNow(Component* c) {
  if (!c || Resolve(c->id()) != c) return;
  HookScope keep;
  SceneObject* o = c->object_;
  const ObjectId id = c->id();
  if (!c->destroyed_) {
    if (c->live_) {
      c->live_ = false;
      Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // OnDisable may itself have destroyed this component, in which case the nested call has done
    // the rest.
    if (Resolve(id) != c || c->destroyed_) return;
    c->destroyed_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) RoutineScheduler::Instance().StopAll(b);
    if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  if (Resolve(id) != c) return;
  Unregister(c);
  auto it = std::find_if(o->components_.begin(), o->components_.end(),
                         [c](const auto& p) { return p.get() == c; });
  if (it != o->components_.end()) {
    // Moved to the dead list before the erase, which would otherwise free a component whose hook
    // may still be on the stack.
    deadComponents_.push_back(std::move(*it));
    o->components_.erase(it);
  }
  behavioursDirty_ = true;
}

// Repeats until both queues are empty, because destroy hooks can mark more. Each list is moved out
// first, so new marks go into a fresh one and do not disturb the loop.
void World::ProcessDestroyQueue() {
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (ObjectId id : comps)
      if (auto* c = static_cast<Component*>(Resolve(id))) DestroyNow(c);
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (ObjectId id : objs) {
      auto* o = static_cast<SceneObject*>(Resolve(id));
      if (!o) continue;
      // A marked ancestor takes this one with it.
      bool ancestorMarked = false;
      for (SceneObject* p = o->parent(); p; p = p->parent())
        if (p->destroyMarked_) ancestorMarked = true;
      // With a parent and its child both marked, the child is skipped here and goes when the
      // parent's subtree is destroyed.
      if (!ancestorMarked) DestroyNow(o);
    }
  }
}

void World::FreeGraveyard() {
  // An open scope means a caller up the stack may still be using a dead object; the lists wait for
  // a later call.
  if (hookDepth_ > 0) return;
  // Freeing runs destructors, which must not reach back into the store; move out first.
  auto objects = std::move(deadObjects_);
  auto components = std::move(deadComponents_);
  deadObjects_.clear();
  deadComponents_.clear();
  components.clear();
  objects.clear();
  // Compaction shifts indices, which a running pass still depends on.
  if (passDepth_ == 0) CompactBehaviours();
}

// A child is taken from its parent's list and a root from its scene's. The parent is tested first
// because a child's scene_ may be out of date.
void World::DetachFromParentOrScene(SceneObject* o) {
  Transform& t = o->transform_;
  if (t.parent_) {
    auto& siblings = t.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.parent_ = nullptr;
  } else if (SceneData* s = FindScene(o->scene_)) {
    s->roots.erase(std::remove(s->roots.begin(), s->roots.end(), o), s->roots.end());
  }
}

// ---- scenes ----

World::SceneData* World::FindScene(int handle) {
  for (auto& s : scenes_)
    if (s.handle == handle) return &s;
  return nullptr;
}

// The root's handle decides, as reparenting under another object does not update scene_.
World::SceneData* World::SceneOf(const SceneObject* o) {
  const Transform* root = o->transform().root();
  return FindScene(root->sceneObject()->scene_);
}

void World::ReplaceActiveScene(std::string name, std::string path) {
  // Hooks may create objects while the old scene goes; they go with it.
  for (int round = 0; round < 64 && !ActiveScene().roots.empty(); ++round) {
    std::vector<ObjectId> roots;
    for (SceneObject* r : ActiveScene().roots) roots.push_back(r->id());
    // Resolved one by one, since destroying one root may already have taken another with it.
    for (ObjectId id : roots)
      if (auto* o = static_cast<SceneObject*>(Resolve(id))) DestroyNow(o);
  }
  SceneData fresh{nextSceneHandle_++, std::move(name), std::move(path), {}};
  // Whatever still survived (a hook that keeps recreating objects) moves to the new scene.
  for (SceneObject* r : ActiveScene().roots) {
    r->scene_ = fresh.handle;
    fresh.roots.push_back(r);
  }
  // Replaced in place, so activeIndex_ and the kept scene are unaffected, while the old scene's
  // handle no longer finds anything.
  scenes_[activeIndex_] = std::move(fresh);
}

// Moves the whole tree that o belongs to, not o alone, and runs no hooks. ReplaceActiveScene then
// no longer finds it among the active roots.
void World::KeepAlive(SceneObject* o) {
  SceneObject* root = o->transform().root()->sceneObject();
  if (root->scene_ == KeptScene().handle) return;
  DetachFromParentOrScene(root);
  root->scene_ = KeptScene().handle;
  KeptScene().roots.push_back(root);
}

// Returns a copy with the active scene's roots first, so the caller may change the scenes while
// going through it.
std::vector<SceneObject*> World::AllRoots() const {
  std::vector<SceneObject*> out = scenes_[activeIndex_].roots;
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (i != activeIndex_) out.insert(out.end(), scenes_[i].roots.begin(), scenes_[i].roots.end());
  return out;
}

// ---- passes ----

template <class F>
void World::ForEachBehaviour(F&& fn) {
  ++passDepth_;
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto* b = static_cast<Behaviour*>(Resolve(behaviours_[i]));
    if (!b) {
      behavioursDirty_ = true;
      continue;
    }
    fn(b);
  }
  --passDepth_;
}

// Drops ids that no longer resolve and keeps the rest in creation order, which is the order the
// passes use.
void World::CompactBehaviours() {
  if (!behavioursDirty_ || passDepth_ > 0) return;
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [this](ObjectId id) { return Resolve(id) == nullptr; }),
                    behaviours_.end());
  behavioursDirty_ = false;
}

void World::RunStartPass() {
  // Behaviours enabled during this pass get their Start in it too.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    auto* b = static_cast<Behaviour*>(Resolve(startQueue_[i]));
    if (!b) continue;
    // Cleared even when Start is skipped below: a behaviour disabled before its turn can then be
    // queued again by SyncComponent when it is next enabled.
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled() || b->IsDestroying()) continue;
    b->started_ = true;
    Guard(b, "Start", [b] { b->Start(); });
  }
  startQueue_.clear();
}

namespace {
bool Steps(const Behaviour* b) { return b->isActiveAndEnabled() && !b->IsDestroying(); }
}  // namespace

void World::RunFixedUpdatePass() {
  ForEachBehaviour([this](Behaviour* b) {
    // Start always comes first; until RunStartPass has set started_, the three update passes leave
    // a behaviour out.
    if (b->started_ && Steps(b)) Guard(b, "FixedUpdate", [b] { b->FixedUpdate(); });
  });
  CompactBehaviours();
}

void World::RunUpdatePass() {
  ForEachBehaviour([this](Behaviour* b) {
    if (b->started_ && Steps(b)) Guard(b, "Update", [b] { b->Update(); });
  });
  CompactBehaviours();
}

void World::RunLateUpdatePass() {
  ForEachBehaviour([this](Behaviour* b) {
    if (b->started_ && Steps(b)) Guard(b, "LateUpdate", [b] { b->LateUpdate(); });
  });
  CompactBehaviours();
}

// Unlike the update passes, the application messages do not test started_, so an enabled behaviour
// can receive one before its Start.
void World::SendApplicationPause(bool paused) {
  ForEachBehaviour([&](Behaviour* b) {
    if (Steps(b)) Guard(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  });
  CompactBehaviours();
}

void World::SendApplicationFocus(bool focused) {
  ForEachBehaviour([&](Behaviour* b) {
    if (Steps(b)) Guard(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
  });
  CompactBehaviours();
}

void World::SendApplicationQuit() {
  ForEachBehaviour([&](Behaviour* b) {
    if (Steps(b)) Guard(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
  });
  CompactBehaviours();
}

void World::LogHookError(const Component* c, const char* hook, std::string_view what) {
  std::string where = "(detached component)";
  if (c && c->sceneObject()) where = "\"" + c->sceneObject()->Path() + "\"";
  std::string type = c ? c->TypeName() : std::string("?");
  LogStore::Instance().Add(LogSeverity::Error, "Exception in " + std::string(hook) + " of " + type +
                                                   " on " + where + ": " + std::string(what));
}

// Destroys roots in rounds, as hooks may create new ones, then rebuilds the two default scenes.
// The id and handle counters are not rewound: if Untitled had handle 2 and no scene was replaced
// since, the new one gets 3.
void World::Reset() {
  for (int round = 0; round < 64; ++round) {
    std::vector<ObjectId> roots;
    for (SceneObject* r : AllRoots()) roots.push_back(r->id());
    if (roots.empty()) break;
    for (ObjectId id : roots)
      if (auto* o = static_cast<SceneObject*>(Resolve(id))) DestroyNow(o);
  }
  // Cleared after the destruction rounds, because their hooks may have queued more.
  pendingObjects_.clear();
  pendingComponents_.clear();
  startQueue_.clear();
  scenes_.clear();
  scenes_.push_back({1, "DontDestroyOnLoad", "", {}});
  scenes_.push_back({nextSceneHandle_++, "Untitled", "", {}});
  activeIndex_ = 1;
  behavioursDirty_ = true;
  FreeGraveyard();
}

}  // namespace engine
