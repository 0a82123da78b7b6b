#pragma once
// The physics world: one Box2D world for the running game, stepped by the frame loop's
// physics steps. Units at this boundary are world pixels; Box2D sees metres at 100 px
// each, because it limits how far a body may move in one step.
//
// A step: bodies of objects being destroyed lose their shapes, transforms moved since the
// last step move their bodies (velocity kept), queued MovePosition calls become
// velocities for the step, Box2D steps, and bodies write their poses back to their
// transforms (parents first, so that a body on a moving parent keeps both motions).
// Contacts begun and ended during the step are counted per collider pair and queued;
// Deliver() then sends trigger and collision enter/exit to both objects, skipping any
// whose collider has meanwhile lost its shapes, been destroyed or deactivated.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/physics/collision2d.h"
#include "engine/physics/physics_settings.h"
#include "engine/scene/object.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

class HostState;
class Collider2D;
class Rigidbody2D;
class Transform;

inline constexpr float kPixelsPerMetre = 100.0f;

class PhysicsWorld {
 public:
  static PhysicsWorld& Instance();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const PhysicsSettings& settings() const { return settings_; }
  // Replaces the settings (gravity at once; the layer matrix for contacts found from now).
  void SetSettings(const PhysicsSettings& settings);
  // Reads the project file under the resource root; a missing file keeps the defaults,
  // a bad one is logged and keeps them too.
  void LoadProjectSettings();
  Vector2 gravity() const { return settings_.gravity; }
  void SetGravity(Vector2 g);

  // One physics step of dt seconds (without delivering the contact callbacks).
  void Step(float dt);
  // Sends the callbacks the last steps queued.
  void Deliver();
  // Moves bodies whose transforms moved, and removes the shapes of objects being
  // destroyed; queries and Step call it first.
  void SyncTransforms();
  // Puts Step and Deliver into the frame loop's physics step (done when the first body
  // appears; again after the loop is reset).
  void InstallInFrameLoop();

  // ---- queries (layer mask over the colliders' object layers) ----
  Collider2D* OverlapCircle(Vector2 center, float radius, std::uint32_t mask);
  std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, std::uint32_t mask);
  Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, std::uint32_t mask);
  std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::uint32_t mask);
  Collider2D* OverlapPoint(Vector2 point, std::uint32_t mask);
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::uint32_t mask);
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask);

  // Rigidbody2D::Cast.
  void CastBody(Rigidbody2D& rb, Vector2 direction, float distance, std::uint32_t mask, bool hitTriggers,
                std::vector<RaycastHit2D>& hits, std::size_t maxHits);

  b2World& world() { return *world_; }
  // Counts of what is queued and of the pairs now touching (tests, benchmarks).
  std::size_t queuedEvents() const { return events_.size(); }
  std::size_t touchingPairs() const { return pairs_.size(); }

 private:
  friend class HostState;  // makes the one instance
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class ContactRelay;
  PhysicsWorld();

  struct PairKey {
    ObjectId a, b;
    bool operator==(const PairKey&) const = default;
  };
  struct PairHash {
    std::size_t operator()(const PairKey& k) const noexcept {
      return std::hash<ObjectId>()(k.a) * 31 + std::hash<ObjectId>()(k.b);
    }
  };
  struct Event {
    enum Kind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit } kind;
    ObjectId a, b;  // colliders
    Vector2 normal;  // from a towards b
    Vector2 relativeVelocity;  // b's relative to a's
    std::array<Vector2, 2> points{};
    std::uint8_t pointCount = 0;
  };

  struct Pair {
    int count = 0;
    bool suspended = false;  // its shapes were rebuilt; parted unless it touches again
  };
  void QueueExit(Collider2D* a, Collider2D* b);
  void BeginContact(b2Contact* contact);
  void EndContact(b2Contact* contact);
  void PreSolve(b2Contact* contact);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
  bool Accepts(const Collider2D* c, std::uint32_t mask) const;
  b2Body* NewBody(int type, Vector2 position, float angleDegrees, void* link);
  void FreeBody(b2Body* body);
  // Destroys fixtures without queuing exits (the collider is going away).
  void FreeFixture(b2Body* body, b2Fixture* fixture);
  void OverlapShape(const void* shape, const void* xf, std::uint32_t mask, bool firstOnly,
                    std::vector<Collider2D*>& out);
  void WriteBack();

  PhysicsSettings settings_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<class ContactRelay> relay_;
  std::unordered_map<PairKey, Pair, PairHash> pairs_;
  std::vector<PairKey> suspended_;
  std::vector<Event> events_, delivering_;
  std::vector<Collider2D*> doomed_;
  std::vector<Transform*> moved_;

  std::vector<std::pair<int, b2Body*>> order_;
  bool silent_ = false;   // contacts ended by our own removals queue nothing
  bool rebuilding_ = false;  // contacts ended by a rebuild are suspended, not ended
  bool installed_ = false;
  bool settingsLoaded_ = false;
};

// The game's face of the physics: settings, layers and queries of the one world.
namespace Physics2D {
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
Vector2 gravity();
void SetGravity(Vector2 g);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);
// The layers that layer collides with, as a mask.
std::uint32_t GetLayerCollisionMask(int layer);
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
std::uint32_t GetMask(std::initializer_list<std::string_view> names);

Collider2D* OverlapCircle(Vector2 center, float radius, std::uint32_t mask = kAllLayers);
std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, std::uint32_t mask = kAllLayers);
Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, std::uint32_t mask = kAllLayers);
std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::uint32_t mask = kAllLayers);
Collider2D* OverlapPoint(Vector2 point, std::uint32_t mask = kAllLayers);
std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::uint32_t mask = kAllLayers);
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask = kAllLayers);
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                     std::uint32_t mask = kAllLayers);
}  // namespace Physics2D

}  // namespace engine
