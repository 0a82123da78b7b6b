#pragma once
// SceneObject: a node of the scene with a name, a tag, a layer, an active flag, a
// transform and an ordered list of components. The scene owns every object; code keeps
// Ref<SceneObject> (or Ref<T> to a component) and never a raw pointer beyond the call
// that gave it.
//
// Destroy(object) marks the object at once (IsDestroying() is true, handles still
// resolve); at the end of the frame its destroy hooks run, children first, and it is
// freed, after which every handle to it or its components reads null.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

struct Scene;

class SceneObject final : public Object {
 public:
  // Only the scene store can make the key, so objects are made through Create.
  class Key {
    friend class World;
    Key() = default;
  };
  SceneObject(Key, std::string name);

  // A new active object: a root of the active scene, or a child of parent (local
  // placement zero).
  static SceneObject* Create(std::string name = "New Object", SceneObject* parent = nullptr);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }  // "Untagged" by default
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31, else std::out_of_range

  // Own flag, and whether it and every ancestor are active. SetActive takes effect at
  // once: Awake/OnEnable or OnDisable run before it returns; deactivation stops the
  // routines of the behaviours below.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const;
  std::size_t childCount() const { return transform_.childCount(); }
  SceneObject* GetChild(std::size_t index) const;
  // A descendant by relative path, inactive ones included (see Transform::Find).
  SceneObject* Find(std::string_view path) const;
  // The names from the root down, joined by "/".
  std::string Path() const;
  // The scene the object belongs to (the scene of its root).
  Scene scene() const;

  bool IsDestroying() const override;

  // Components, in the order they were added.
  template <class T> T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Self first, then the descendants depth-first in child order; objects that are not
  // active in the hierarchy are skipped unless includeInactive.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then the ancestors up to the root.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  std::size_t componentCount() const { return components_.size(); }
  Component* GetComponentAt(std::size_t index) const;

  // Physics delivery: the hook on every behaviour of this object, while the object is
  // active and not being destroyed (the physics layer calls these after its step).
  void SendTriggerEnter2D(Collider2D* other);
  void SendTriggerExit2D(Collider2D* other);
  void SendCollisionEnter2D(Collision2D* collision);
  void SendCollisionExit2D(Collision2D* collision);

 private:
  friend class World;
  template <class T, class Out> void CollectInChildren(bool includeInactive, Out& out, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyMarked_ = false;
  bool destroyed_ = false;
  int scene_ = 0;  // scene handle, meaningful on roots
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Marks for destruction at the end of the frame (null is ignored).
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Destroys at once, hooks included (tools and tests; not during the frame's own passes
// over the same object unless you know what you do).
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);

// ---- template members ----

template <class T>
T* SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T, class Out>
void SceneObject::CollectInChildren(bool includeInactive, Out& out, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_.children()) {
    child->sceneObject()->template CollectInChildren<T>(includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(includeInactive, out, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(includeInactive, out, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent()) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (auto* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const SceneObject* o = this; o; o = o->parent()) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <class T> T* Component::GetComponent() const { return object_ ? object_->GetComponent<T>() : nullptr; }
template <class T> std::vector<T*> Component::GetComponents() const {
  return object_ ? object_->GetComponents<T>() : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_ ? object_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return object_ ? object_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return object_ ? object_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
