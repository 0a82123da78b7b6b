/*
 * Gives scene objects and components their behaviour, mostly by forwarding: creation, activation,
 * attachment and destruction go to the World singleton, while hierarchy queries go to the object's
 * Transform and are mapped back to scene objects. Physics contacts enter through the Send methods,
 * which share one loop that checks the object again before each behaviour and calls the hook under
 * World's Guard. The component accessors work without an owner by returning null or a fallback.
 * Routines are handed to the RoutineScheduler with the behaviour as their owner.
 */
#include "engine/scene/scene_object.h"

#include <stdexcept>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/scene/component_types.h"

namespace engine {

// ---- SceneObject ----

SceneObject::SceneObject(Key, std::string name) : name_(std::move(name)), transform_(this) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  return World::Instance().CreateObject(std::move(name), parent);
}

void SceneObject::SetLayer(int layer) {
  // The check comes before the assignment, so a rejected value such as 32 leaves the old layer in
  // place.
  if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0..31, got " + std::to_string(layer));
  layer_ = layer;
}

void SceneObject::SetActive(bool active) { World::Instance().SetActive(this, active, true); }

SceneObject* SceneObject::parent() const {
  return transform_.parent() ? transform_.parent()->sceneObject() : nullptr;
}

SceneObject* SceneObject::GetChild(std::size_t index) const {
  Transform* t = transform_.GetChild(index);
  return t ? t->sceneObject() : nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? t->sceneObject() : nullptr;
}

std::string SceneObject::Path() const {
  std::string path = name_;
  // Each step up puts one more name in front: Label, then Panel/Label, then Bg/Panel/Label.
  for (SceneObject* p = parent(); p; p = p->parent()) path = p->name_ + "/" + path;
  return path;
}

Scene SceneObject::scene() const {
  auto* s = World::Instance().SceneOf(this);
  // An object that World finds no scene for gets a default Scene.
  if (!s) return {};
  return {s->handle, s->name, s->path};
}

bool SceneObject::IsDestroying() const {
  // A flag on an ancestor counts too, so the children of a marked object report true without
  // carrying a flag themselves.
  for (const SceneObject* o = this; o; o = o->parent())
    if (o->destroyMarked_ || o->destroyed_) return true;
  return false;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  // Type info that is already set is kept. Otherwise it is looked up by dynamic type, since typeid
  // on a reference to a polymorphic object yields the derived class. A null component skips this
  // and goes on to Attach.
  if (component && !component->typeInfo_) {
    const Component& c = *component;
    component->typeInfo_ = ComponentRegistry::Instance().Find(typeid(c));
  }
  return World::Instance().Attach(this, std::move(component), true);
}

Component* SceneObject::GetComponentAt(std::size_t index) const {
  return index < components_.size() ? components_[index].get() : nullptr;
}

namespace {
// Calls fn on the object's behaviours in component order, enabled or not. The loop uses an index
// because a hook may add components and so reallocate the vector, which would invalidate
// iterators; components appended meanwhile are reached as well.
template <class F>
void SendToBehaviours(SceneObject* o, const char* hook, F&& fn) {
  if (!o->activeInHierarchy() || o->IsDestroying()) return;
  const ObjectId id = o->id();
  for (std::size_t i = 0; i < o->componentCount(); ++i) {
    // An earlier hook may have destroyed or deactivated the object; either ends delivery to the
    // remaining behaviours.
    if (World::Instance().Resolve(id) != o || !o->activeInHierarchy()) return;
    auto* b = dynamic_cast<Behaviour*>(o->GetComponentAt(i));
    if (!b || b->IsDestroying()) continue;
    World::Instance().Guard(b, hook, [&] { fn(b); });
  }
}
}  // namespace

void SceneObject::SendTriggerEnter2D(Collider2D* other) {
  SendToBehaviours(this, "OnTriggerEnter2D", [&](Behaviour* b) { b->OnTriggerEnter2D(other); });
}
void SceneObject::SendTriggerExit2D(Collider2D* other) {
  SendToBehaviours(this, "OnTriggerExit2D", [&](Behaviour* b) { b->OnTriggerExit2D(other); });
}
void SceneObject::SendCollisionEnter2D(Collision2D* collision) {
  SendToBehaviours(this, "OnCollisionEnter2D", [&](Behaviour* b) { b->OnCollisionEnter2D(collision); });
}
void SceneObject::SendCollisionExit2D(Collision2D* collision) {
  SendToBehaviours(this, "OnCollisionExit2D", [&](Behaviour* b) { b->OnCollisionExit2D(collision); });
}

void Destroy(SceneObject* object) {
  if (object) World::Instance().MarkDestroy(object);
}
void Destroy(Component* component) {
  if (component) World::Instance().MarkDestroy(component);
}
void DestroyImmediate(SceneObject* object) {
  if (!object) return;
  // Destroying and freeing are two steps, because a behaviour may destroy its own object from
  // inside a hook and still read it until that hook returns.
  World::Instance().DestroyNow(object);
  World::Instance().FreeGraveyard();
}
void DestroyImmediate(Component* component) {
  if (!component) return;
  World::Instance().DestroyNow(component);
  World::Instance().FreeGraveyard();
}

// ---- Component ----

Transform* Component::transform() const { return object_ ? &object_->transform() : nullptr; }

const std::string& Component::name() const {
  // The method returns a reference, so the fallback has to be a static that outlives the call.
  static const std::string empty;
  return object_ ? object_->name() : empty;
}

const std::string& Component::tag() const {
  static const std::string untagged = "Untagged";
  return object_ ? object_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return object_ && object_->CompareTag(tag); }

bool Component::IsDestroying() const {
  return destroyMarked_ || destroyed_ || (object_ && object_->IsDestroying());
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

std::string Component::TypeName() const {
  // The registered name wins. Without one the RTTI name is demangled, and if that fails the
  // mangled name is returned.
  if (typeInfo_) return typeInfo_->name;
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && out ? out : mangled;
  // The demangler allocates its result with malloc, so it is released with free once name holds a
  // copy; after a failure out is null and free does nothing.
  std::free(out);
  return name;
}

// ---- Behaviour ----

void Behaviour::SetEnabled(bool enabled) { World::Instance().SetEnabled(this, enabled); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return RoutineScheduler::Instance().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { RoutineScheduler::Instance().Stop(handle); }

void Behaviour::StopAllRoutines() { RoutineScheduler::Instance().StopAll(this); }

}  // namespace engine
