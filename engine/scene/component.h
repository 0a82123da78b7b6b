#pragma once
// Components and behaviours: what is attached to a scene object and called by the host.
//
// Lifecycle, as the host runs it:
//   Awake        once, when the component exists on an object that is active in the
//                hierarchy: inside AddComponent, or inside Instantiate after the whole
//                tree is built and its fields are set (parents before children, in
//                component order); on an inactive object, when it is first activated.
//                Runs whether or not the behaviour is enabled.
//   OnEnable     right after Awake, and whenever the component becomes enabled and
//                active in the hierarchy again.
//   OnDisable    whenever it stops being enabled and active; also before OnDestroy.
//   Start        once, before the component's first physics or frame step, only while
//                enabled and active in the hierarchy.
//   FixedUpdate  every physics step (0.02 s of scaled time).
//   Update       every frame; LateUpdate after every frame's tweens and delayed calls.
//   OnDestroy    when the object or component is freed (end of frame, children first),
//                only if Awake ran.
// Every hook call is guarded: an exception is logged with the object's path and the
// loop goes on. Components must be default-constructible (templates create them) and
// should not touch the scene in their constructors; Awake is the place for that.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/routines.h"
#include "engine/scene/object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
class Collision2D;
struct ComponentTypeInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // The object this component is attached to (null only before attachment).
  SceneObject* sceneObject() const { return object_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool IsDestroying() const override;
  // Enabled flag and active in the hierarchy (always enabled for plain components).
  bool isActiveAndEnabled() const;

  // Shortcuts to the same calls on the object.
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // The registered type of this component (null when its type was never registered).
  const ComponentTypeInfo* typeInfo() const { return typeInfo_; }
  // The registered type name, or the C++ type name when unregistered.
  std::string TypeName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  bool enabled_ = true;

 private:
  friend class World;
  friend class SceneObject;
  friend class ComponentRegistry;
  SceneObject* object_ = nullptr;
  const ComponentTypeInfo* typeInfo_ = nullptr;
  std::uint64_t order_ = 0;     // creation order, for the frame passes
  bool awoken_ = false;         // Awake has run
  bool live_ = false;           // OnEnable delivered and not yet OnDisable
  bool started_ = false;        // Start has run
  bool startQueued_ = false;
  bool destroyMarked_ = false;  // Destroy() called on the component itself
  bool destroyed_ = false;      // destroy hooks have run
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Takes effect at once: OnEnable/OnDisable run when the change matters.
  void SetEnabled(bool enabled);

  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  // Physics callbacks; the argument is valid for the call only. They reach the
  // behaviours of an active object whether or not they are enabled.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D* /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D* /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Runs the routine at once up to its first wait. On an inactive object nothing runs,
  // an error is logged and the handle is empty.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
};

}  // namespace engine

#include "engine/scene/scene_object.h"  // the template members above use SceneObject
