/*
 * Stores a local placement for a node in the hierarchy and works out its world placement by
 * walking up the parents, so nothing has to be recomputed when an ancestor moves. The world
 * setters convert into the parent's space and end in the local setters, which raise the changed
 * flag. Reparenting goes through World, which also writes these fields directly. Roots have no
 * parent list, so their sibling order lives in the scene's root list.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

void Transform::MarkChanged() {
  hasChanged_ = true;
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localEuler_ = degrees;
  localRotation_ = Quaternion::Euler(degrees);
  MarkChanged();
}

// Keeps the Euler copy in step with the quaternion. The angles read back may differ from those
// once set, as several triples describe one rotation.
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q;
  localEuler_ = q.EulerAngles();
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p);
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the local one is the parent's inverse times q, in that
// order.
void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  World::Instance().SetParent(this, parent, worldPositionStays, true);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// Starts at this node, so a node counts as its own child; World::SetParent relies on that to
// refuse a node as its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto* scene = World::Instance().SceneOf(owner_);
    if (!scene) return 0;
    auto it = std::find(scene->roots.begin(), scene->roots.end(), owner_);
    return it == scene->roots.end() ? 0 : static_cast<int>(it - scene->roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

namespace {
// The index counts positions after the item is taken out: moving A to 1 in [A, B, C] leaves [B,
// C], then gives [B, A, C]. Clamping to the shortened size allows an insert at the end.
template <class T>
void MoveTo(std::vector<T>& list, T item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    MoveTo(parent_->children_, this, index);
  } else if (auto* scene = World::Instance().SceneOf(owner_)) {
    MoveTo(scene->roots, owner_, index);
  }
}

// MoveTo clamps this oversized index to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// An empty path returns this transform. The search never backs up: for "Bg/Label" it takes the
// first child named Bg, and returns null if that one has no Label even when a second Bg does.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : t->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
