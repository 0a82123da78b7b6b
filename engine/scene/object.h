#pragma once
// The common base of scene objects and components: an identity that handles (Ref<T>) use
// to find the object again, and that reads as gone once the object has been freed.

#include <cstdint>
#include <functional>

namespace engine {

// A slot index plus the slot's generation; index 0 is never used, so a zero id is null.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool operator<(const ObjectId& o) const {
    return index != o.index ? index < o.index : generation < o.generation;
  }
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  ObjectId id() const { return id_; }
  // Unique for the whole run and never reused (unlike the slot of id()); 0 before the
  // object is registered.
  int GetInstanceID() const { return instanceId_; }
  // Marked for destruction at the end of the frame (or already being destroyed). Handles
  // still resolve until then.
  virtual bool IsDestroying() const = 0;

 private:
  friend class World;
  ObjectId id_;
  int instanceId_ = 0;
};

// The live object behind an id, or null once it has been freed. Main thread only.
Object* ResolveObject(ObjectId id);

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(const engine::ObjectId& id) const noexcept {
    return std::hash<std::uint64_t>()((std::uint64_t(id.generation) << 32) | id.index);
  }
};
