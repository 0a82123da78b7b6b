/*
 * Runs a Box2D world alongside the scene's transforms and answers overlap, ray and body-cast
 * queries in pixels. Step copies moved transforms into the bodies, advances Box2D, settles pairs
 * whose shapes were rebuilt and writes the new poses back. Contact callbacks count the touching
 * fixtures of each collider pair and queue events by object id; Deliver, queued behind the step,
 * resolves the ids and tells both objects. Queries synchronise transforms before they search, so
 * they see moves made since the last step. The Physics2D functions at the end forward to
 * PhysicsWorld::Instance().
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/base/host_state.h"
#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/physics/box2d_units.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

using physics_detail::kDegPerRad;
using physics_detail::ToMetres;
using physics_detail::ToPixels;

namespace {

// These casts are unchecked: a fixture's user data must hold a Collider2D pointer or null, and a
// body's must hold a BodyLink pointer.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
BodyLink* LinkOf(b2Body* b) { return reinterpret_cast<BodyLink*>(b->GetUserData().pointer); }

// A null collider is allowed: o is then null too, and the test ends before c is used.
bool Usable(const Collider2D* c) {
  const SceneObject* o = c ? c->sceneObject() : nullptr;
  return o && c->hasShapes() && o->activeInHierarchy() && !o->IsDestroying() && !c->IsDestroying();
}


}  // namespace

// Box2D's listener and filter, forwarding to the world.
class ContactRelay final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRelay(PhysicsWorld& w) : w_(w) {}
  void BeginContact(b2Contact* c) override { w_.BeginContact(c); }
  void EndContact(b2Contact* c) override { w_.EndContact(c); }
  void PreSolve(b2Contact* c, const b2Manifold*) override { w_.PreSolve(c); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w_.ShouldCollide(a, b); }

 private:
  PhysicsWorld& w_;
};

PhysicsWorld& PhysicsWorld::Instance() { return HostState::Get().Of<PhysicsWorld>(); }

// The initialiser for world_ reads settings_.gravity, so settings_ has to be declared ahead of
// world_ in the class.
PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(ToMetres(settings_.gravity))), relay_(std::make_unique<ContactRelay>(*this)) {
  world_->SetContactListener(relay_.get());
  world_->SetContactFilter(relay_.get());
  pairs_.reserve(256);
  events_.reserve(64);
  delivering_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the world only in a host reset, which drops them unhooked.
  silent_ = true;
  world_->SetContactListener(nullptr);
}

// Only gravity has to be pushed into Box2D; the layer matrix and the trigger switch are read from
// settings_ whenever they are needed. Setting the loaded flag keeps InstallInFrameLoop from
// replacing these settings with the project file's.
void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
  settings_ = settings;
  settingsLoaded_ = true;
  world_->SetGravity(ToMetres(settings_.gravity));
}

// The flag is set first, so a missing or refused file is not tried again. SetSettings is reached
// only after LoadFile has returned, so a refused file leaves the current settings as they were.
void PhysicsWorld::LoadProjectSettings() {
  settingsLoaded_ = true;
  const auto file = Resources::Root() / kPhysicsSettingsFile;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  try {
    SetSettings(PhysicsSettings::LoadFile(file));
  } catch (const std::exception& e) {
    LogStore::Instance().Add(LogSeverity::Error, std::string("physics settings: ") + e.what());
  }
}

void PhysicsWorld::SetGravity(Vector2 g) {
  settings_.gravity = g;
  world_->SetGravity(ToMetres(g));
}

void PhysicsWorld::InstallInFrameLoop() {
  if (!settingsLoaded_) LoadProjectSettings();
  // Each step queues its own delivery, so handlers run after Box2D has finished stepping and the
  // poses have been written back.
  Engine::Instance().SetPhaseHandler(FramePhase::PhysicsWorldStep, [this](double dt) {
    Step(static_cast<float>(dt));
    Engine::Instance().QueueAfterPhysicsStep([this] { Deliver(); });
  });
  installed_ = true;
}

// Takes pixels and degrees, while Box2D works in metres and radians. The link must point to a
// BodyLink that stays alive as long as the body, because every walk over the bodies follows it.
b2Body* PhysicsWorld::NewBody(int type, Vector2 position, float angleDegrees, void* link) {
  // The frame loop's reset clears the phase handlers; the first body after it puts the
  // step back.
  if (world_->GetBodyCount() == 0) InstallInFrameLoop();
  b2BodyDef def;
  def.type = static_cast<b2BodyType>(type);
  def.position = ToMetres(position);
  def.angle = angleDegrees / kDegPerRad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(link);
  return world_->CreateBody(&def);
}

// Destroying a body makes Box2D report the end of its touching contacts. EndContact still updates
// the pair counts then, but silent_ keeps it from queueing exit events. The former value is put
// back so that an outer silent section stays silent.
void PhysicsWorld::FreeBody(b2Body* body) {
  const bool was = silent_;
  silent_ = true;
  world_->DestroyBody(body);
  silent_ = was;
}

// Silent like FreeBody; while rebuilding_ is set, EndContact suspends the pair instead of dropping
// it, so new shapes can take it up again.
void PhysicsWorld::FreeFixture(b2Body* body, b2Fixture* fixture) {
  const bool was = silent_;
  silent_ = true;
  body->DestroyFixture(fixture);
  silent_ = was;
}

// Box2D asks this before it creates a contact, for sensors as well, so the layer matrix decides
// about trigger events just as it does about collisions.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return false;
  if (a->sceneObject()->IsDestroying() || b->sceneObject()->IsDestroying()) return false;
  return settings_.LayersCollide(a->sceneObject()->layer(), b->sceneObject()->layer());
}

// Counts touching fixtures per collider pair and queues an enter only when the count goes from 0
// to 1. If three fixtures of one collider touch the same other collider, the count reaches 3 but
// there is one event.
void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  // Ordering by id gives a pair the same key whichever way round Box2D reports its fixtures.
  const bool swap = b->id() < a->id();
  if (swap) std::swap(a, b);
  Pair& pair = pairs_[PairKey{a->id(), b->id()}];
  // A pair whose shapes were rebuilt while touching is still the same contact.
  if (++pair.count != 1 || silent_ || pair.suspended) return;
  Event e{};
  e.a = a->id();
  e.b = b->id();
  if (a->isTrigger() || b->isTrigger()) {
    e.kind = Event::TriggerEnter;
  } else {
    e.kind = Event::CollisionEnter;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const int n = std::min(contact->GetManifold()->pointCount, 2);
    // Box2D's normal runs from fixture A to fixture B; negating it after a swap makes it run from
    // e.a to e.b in either case.
    b2Vec2 normal = swap ? -wm.normal : wm.normal;
    e.normal = {normal.x, normal.y};
    e.pointCount = static_cast<std::uint8_t>(n);
    // Ends up as the velocity of e.b relative to e.a, taken at the first contact point so that
    // spin counts too.
    b2Vec2 relative(0, 0);
    for (int i = 0; i < n; ++i) {
      e.points[i] = ToPixels(wm.points[i]);
      if (i == 0) {
        const b2Body* ba = contact->GetFixtureA()->GetBody();
        const b2Body* bb = contact->GetFixtureB()->GetBody();
        relative = bb->GetLinearVelocityFromWorldPoint(wm.points[0]) - ba->GetLinearVelocityFromWorldPoint(wm.points[0]);
        if (swap) relative = -relative;
      }
    }
    // Without a contact point there is no place to measure spin, so the bodies' linear velocities
    // are used.
    if (n == 0) {
      relative = contact->GetFixtureB()->GetBody()->GetLinearVelocity() - contact->GetFixtureA()->GetBody()->GetLinearVelocity();
      if (swap) relative = -relative;
    }
    e.relativeVelocity = ToPixels(relative);
  }
  events_.push_back(e);
}

// Lets a walking body pass over low edges by disabling the contact before it is solved. Box2D
// enables the contact again at each update, so the choice is made afresh every step; the pair's
// count and events are not affected.
void PhysicsWorld::PreSolve(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // Only a body walking along steps: one rising or falling past an edge is left to meet it.
  auto stepOf = [](b2Fixture* f) {
    const BodyLink* link = LinkOf(f->GetBody());
    if (!link || !link->rigidbody || std::abs(f->GetBody()->GetLinearVelocity().y) > 0.5f) return 0.0f;
    // The step height is in pixels and the comparisons below are in metres; the 0 returned above
    // means that the body does not step.
    return link->rigidbody->stepHeight() / kPixelsPerMetre;
  };
  const float stepA = stepOf(fa), stepB = stepOf(fb);
  if (!(stepA > 0) && !(stepB > 0)) return;
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  // Only contacts that push sideways (steeper than 60 degrees) can be a joint's edge.
  if (std::abs(manifold.normal.y) > 0.5f) return;
  auto boundsOf = [](b2Fixture* f, int child) {
    b2AABB box;  // exact, not the broad phase's fattened box
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
    return box;
  };
  const b2AABB a = boundsOf(fa, contact->GetChildIndexA()), b = boundsOf(fb, contact->GetChildIndexB());
  // The obstacle's top may lie at most one step above the walker's underside. With a step of 0.2 m
  // and an underside at 1.0 m, a top at 1.15 m is passed over and one at 1.3 m blocks. Either body
  // may be the walker.
  if ((stepA > 0 && b.upperBound.y <= a.lowerBound.y + stepA) ||
      (stepB > 0 && a.upperBound.y <= b.lowerBound.y + stepB))
    contact->SetEnabled(false);
}

// Undoes one BeginContact; the pair ends only when its last touching fixtures part.
void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  if (b->id() < a->id()) std::swap(a, b);
  auto it = pairs_.find(PairKey{a->id(), b->id()});
  if (it == pairs_.end()) return;
  if (--it->second.count > 0) return;
  // While shapes are being rebuilt the pair is kept with a count of 0, and Step decides after the
  // next world step whether it has really parted. The suspended test keeps its key from being
  // listed twice.
  if (rebuilding_) {
    if (!it->second.suspended) suspended_.push_back(it->first);
    it->second.suspended = true;
    return;
  }
  // The record goes even when silent, or a later touch would be counted on top of it and raise no
  // enter.
  pairs_.erase(it);
  if (silent_) return;
  QueueExit(a, b);
}

// Sets no contact points or relative velocity. Ids are stored instead of pointers, since either
// collider may be gone by the time of delivery.
void PhysicsWorld::QueueExit(Collider2D* a, Collider2D* b) {
  Event e{};
  e.kind = a->isTrigger() || b->isTrigger() ? Event::TriggerExit : Event::CollisionExit;
  e.a = a->id();
  e.b = b->id();
  events_.push_back(e);
}

// Brings the Box2D world up to date with the scene: shapes and bodies marked for destruction go
// first, then moved transforms are copied in. Both Step and the queries depend on it.
void PhysicsWorld::SyncTransforms() {
  // Shapes of objects marked for destruction leave the world at once.
  doomed_.clear();
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(f);
      // Colliders are gathered first and detached afterwards, so the lists are not altered while
      // they are being walked.
      if (c->IsDestroying() && (doomed_.empty() || doomed_.back() != c)) doomed_.push_back(c);
    }
  for (Collider2D* c : doomed_) c->Detach();
  for (b2Body* b = world_->GetBodyList(); b;) {
    // Read before the body may be destroyed, as b cannot be followed after that.
    b2Body* next = b->GetNext();
    BodyLink* link = LinkOf(b);
    if (link->rigidbody && link->rigidbody->IsDestroying()) link->rigidbody->DestroyBody();
    b = next;
  }
  // Several bodies may follow one transform (each static collider of an object has its
  // own), so the flags are cleared only once every body has seen them.
  moved_.clear();
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    BodyLink* link = LinkOf(b);
    Transform& t = link->object->transform();
    if (!t.hasChanged()) continue;
    moved_.push_back(&t);
    const Vector3 p = t.position();
    const float angle = t.eulerAngles().z;
    // Remembers the pose just given to the body, so WriteBack can later tell the body's own motion
    // from a move made through the transform.
    link->lastPosition = {p.x, p.y};
    link->lastAngle = angle;
    b->SetTransform(ToMetres(link->lastPosition), angle / kDegPerRad);
    // A body at rest would not look for contacts at its new place.
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
  }
  for (Transform* t : moved_) t->SetHasChanged(false);
}

// The order matters: transforms go in first, queued moves become velocities, the world advances,
// rebuilt pairs are settled, velocities are restored, and only then are the poses written back.
void PhysicsWorld::Step(float dt) {
  SyncTransforms();
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    Rigidbody2D* rb = LinkOf(b)->rigidbody;
    if (!rb || !rb->moveQueued_) continue;
    // A queued move is carried out as a velocity that covers the distance in this one step: 10
    // pixels in 0.02 s becomes 500 pixels per second. dt therefore has to be above zero. The
    // earlier velocity is kept and restored after the step.
    rb->velocityBeforeMove_ = ToPixels(b->GetLinearVelocity());
    b->SetLinearVelocity(ToMetres((rb->moveTarget_ - ToPixels(b->GetPosition())) / dt));
    b->SetAwake(true);
  }
  // 8 velocity iterations and 3 position iterations.
  world_->Step(dt, 8, 3);
  // Rebuilt pairs that did not touch again have parted.
  for (const PairKey& key : suspended_) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    it->second.suspended = false;
    // The new shapes touch again, so the contact went on without a break and neither an exit nor
    // an enter is raised.
    if (it->second.count > 0) continue;
    pairs_.erase(it);
    auto* a = dynamic_cast<Collider2D*>(World::Instance().Resolve(key.a));
    auto* b = dynamic_cast<Collider2D*>(World::Instance().Resolve(key.b));
    if (a && b) QueueExit(a, b);
  }
  suspended_.clear();
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    Rigidbody2D* rb = LinkOf(b)->rigidbody;
    if (!rb || !rb->moveQueued_) continue;
    // Cleared here and not in the first loop, because the flag also marks whose velocity must be
    // restored. Velocity changes that the step made to such a body are dropped.
    rb->moveQueued_ = false;
    b->SetLinearVelocity(ToMetres(rb->velocityBeforeMove_));
  }
  WriteBack();
}

// Copies body poses to the transforms, parents before children, because moving a parent carries
// its children along. Static bodies are left out, as the simulation does not move them.
void PhysicsWorld::WriteBack() {
  order_.clear();
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody) continue;
    int depth = 0;
    // Depth is the number of ancestors, so sorting by it puts each parent ahead of its
    // descendants.
    for (Transform* t = LinkOf(b)->object->transform().parent(); t; t = t->parent()) ++depth;
    order_.emplace_back(depth, b);
  }
  std::stable_sort(order_.begin(), order_.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, b] : order_) {
    BodyLink* link = LinkOf(b);
    Transform& t = link->object->transform();
    const Vector2 bodyPos = ToPixels(b->GetPosition());
    const float bodyAngle = b->GetAngle() * kDegPerRad;
    // A transform nobody else moved is where this body was put last; one that a parent
    // written back just before has carried keeps that carry plus the body's own motion.
    const bool carried = t.hasChanged();
    Vector2 target = bodyPos;
    float angle = bodyAngle;
    if (carried) {
      const Vector3 now = t.position();
      // Adds the body's own motion to the carried place. If the last x was 100, the parent carried
      // the transform to 105 and the body moved itself to 102, the result is 105 + 102 - 100 =
      // 107.
      target = {now.x + bodyPos.x - link->lastPosition.x, now.y + bodyPos.y - link->lastPosition.y};
      const Vector3 e = t.eulerAngles();
      // The remainder picks the short way round: from a last angle of 350 to 10 degrees the carry
      // is 20, not -340.
      angle = bodyAngle + std::remainder(e.z - link->lastAngle, 360.0f);
      t.SetPosition({target.x, target.y, now.z});
      if (std::abs(std::remainder(angle - e.z, 360.0f)) > 1e-4f) t.SetEulerAngles({e.x, e.y, angle});
      // The body has not felt the parent's carry yet, so it is moved to the combined pose as well.
      b->SetTransform(ToMetres(target), angle / kDegPerRad);
    } else {
      // Writing only on a difference leaves the transforms of resting bodies alone; z and the
      // other two angles keep their values.
      if (bodyPos.x != link->lastPosition.x || bodyPos.y != link->lastPosition.y) {
        const float z = t.position().z;
        t.SetPosition({bodyPos.x, bodyPos.y, z});
      }
      if (bodyAngle != link->lastAngle) {
        const Vector3 e = t.eulerAngles();
        t.SetEulerAngles({e.x, e.y, bodyAngle});
      }
    }
    // Without this the next SyncTransforms would take the pose written here for a move from
    // outside.
    t.SetHasChanged(false);
    link->lastPosition = target;
    link->lastAngle = angle;
  }
}

// Sends the queued events in order, first to a and then to b of each pair.
void PhysicsWorld::Deliver() {
  if (events_.empty()) return;
  // Swapping leaves events_ empty, so anything queued while handlers run waits for the next
  // delivery, and both buffers keep their capacity.
  delivering_.swap(events_);
  events_.clear();
  World& scene = World::Instance();
  for (const Event& e : delivering_) {
    auto* a = dynamic_cast<Collider2D*>(scene.Resolve(e.a));
    auto* b = dynamic_cast<Collider2D*>(scene.Resolve(e.b));
    // An enter for a pair that has since parted is still delivered (its exit follows);
    // colliders that lost their shapes get nothing.
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = side == 0 ? a : b;
      Collider2D* other = side == 0 ? b : a;
      // Tested anew for the second side, since the first receiver's handler may have switched off
      // or destroyed either object. The break leaves the loop over sides and goes on to the next
      // event.
      if (!Usable(self) || !Usable(other)) break;
      SceneObject* receiver = self->sceneObject();
      switch (e.kind) {
        case Event::TriggerEnter: receiver->SendTriggerEnter2D(other); break;
        case Event::TriggerExit: receiver->SendTriggerExit2D(other); break;
        case Event::CollisionEnter:
        case Event::CollisionExit: {
          Collision2D c;
          c.collider_ = other;
          c.otherCollider_ = self;
          const float sign = side == 0 ? -1.0f : 1.0f;  // the normal points towards the receiver
          // The stored velocity is b's relative to a's, which is what a should see; for b it is
          // reversed. If b falls at (0, -50) onto a resting a, then a is told (0, -50) and b is
          // told (0, 50).
          c.relativeVelocity_ = e.relativeVelocity * (side == 0 ? 1.0f : -1.0f);
          c.count_ = e.pointCount;
          for (int i = 0; i < e.pointCount; ++i) c.contacts_[i] = {e.points[i], e.normal * sign};
          if (e.kind == Event::CollisionEnter) receiver->SendCollisionEnter2D(&c);
          else receiver->SendCollisionExit2D(&c);
          break;
        }
      }
    }
  }
  delivering_.clear();
}

// The filter shared by the queries. Bit n of the mask admits layer n, so 4096 (1 << 12) admits
// layer 12 alone.
bool PhysicsWorld::Accepts(const Collider2D* c, std::uint32_t mask) const {
  if (!Usable(c)) return false;
  if (c->isTrigger() && !settings_.queriesHitTriggers) return false;
  return (mask >> (c->sceneObject()->layer() & 31)) & 1u;
}

// Shape and transform are passed as untyped pointers and must be a b2Shape in metres and a
// b2Transform. The tree search only finds candidates by their boxes; b2TestOverlap then decides on
// the real shapes.
void PhysicsWorld::OverlapShape(const void* shapePtr, const void* xfPtr, std::uint32_t mask, bool firstOnly,
                                std::vector<Collider2D*>& out) {
  const auto& shape = *static_cast<const b2Shape*>(shapePtr);
  const auto& xf = *static_cast<const b2Transform*>(xfPtr);
  SyncTransforms();
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  struct Query final : b2QueryCallback {
    PhysicsWorld* w;
    const b2Shape* shape;
    const b2Transform* xf;
    std::uint32_t mask;
    bool firstOnly;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!w->Accepts(c, mask)) return true;
      // A collider may own several fixtures but is to appear once in the result.
      if (std::find(out->begin(), out->end(), c) != out->end()) return true;
      if (!f->GetBody()->IsEnabled()) return true;
      if (!b2TestOverlap(f->GetShape(), 0, shape, 0, f->GetBody()->GetTransform(), *xf)) return true;
      out->push_back(c);
      // Returning false ends the search, while true goes on to the next fixture.
      return !firstOnly;
    }
  } q;
  q.w = this;
  q.shape = &shape;
  q.xf = &xf;
  q.mask = mask;
  q.firstOnly = firstOnly;
  q.out = &out;
  world_->QueryAABB(&q, box);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  b2CircleShape s;
  s.m_radius = radius / kPixelsPerMetre;
  b2Transform xf(ToMetres(center), b2Rot(0));
  OverlapShape(&s, &xf, mask, false, out);
  return out;
}

// Gives the first match the tree search comes upon, which need not be the one nearest to the
// centre.
Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  b2CircleShape s;
  s.m_radius = radius / kPixelsPerMetre;
  b2Transform xf(ToMetres(center), b2Rot(0));
  OverlapShape(&s, &xf, mask, true, out);
  return out.empty() ? nullptr : out.front();
}

namespace {
// Turns a size in pixels into half extents in metres, ignoring the sign. Boxes too thin for Box2D
// are refused, and so is NaN, because the comparisons are negated; callers then report no overlap.
bool BoxShape(Vector2 size, b2PolygonShape& s) {
  const float hx = std::abs(size.x) / (2 * kPixelsPerMetre), hy = std::abs(size.y) / (2 * kPixelsPerMetre);
  if (!(hx > b2_linearSlop * 0.5f) || !(hy > b2_linearSlop * 0.5f)) return false;
  s.SetAsBox(hx, hy);
  // Removes the rounding that Box2D puts around polygons, so the query covers just the given size.
  s.m_radius = 0;
  return true;
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  b2PolygonShape s;
  if (!BoxShape(size, s)) return out;
  b2Transform xf(ToMetres(center), b2Rot(angle / kDegPerRad));
  OverlapShape(&s, &xf, mask, false, out);
  return out;
}

Collider2D* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  b2PolygonShape s;
  if (!BoxShape(size, s)) return nullptr;
  b2Transform xf(ToMetres(center), b2Rot(angle / kDegPerRad));
  OverlapShape(&s, &xf, mask, true, out);
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, std::uint32_t mask) {
  SyncTransforms();
  std::vector<Collider2D*> out;
  const b2Vec2 p = ToMetres(point);
  struct Query final : b2QueryCallback {
    PhysicsWorld* w;
    b2Vec2 p;
    std::uint32_t mask;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      // The box search is only a rough pass; TestPoint decides. In Box2D it is false for edge and
      // chain shapes, which have no inside.
      if (w->Accepts(c, mask) && f->GetBody()->IsEnabled() && f->TestPoint(p) &&
          std::find(out->begin(), out->end(), c) == out->end())
        out->push_back(c);
      return true;
    }
  } q;
  q.w = this;
  q.p = p;
  q.mask = mask;
  q.out = &out;
  b2AABB box;
  // The search box reaches one slop to each side of the point, so it has some area.
  box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
  world_->QueryAABB(&q, box);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t mask) {
  auto all = OverlapPointAll(point, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   std::uint32_t mask) {
  std::vector<RaycastHit2D> hits;
  const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // A zero direction or a distance that is not positive and finite gives no hits; the negated
  // comparisons catch NaN too.
  if (!(len > 0) || !(distance > 0) || !std::isfinite(distance)) return hits;
  SyncTransforms();
  const Vector2 dir = direction / len;
  const b2Vec2 p1 = ToMetres(origin);
  const b2Vec2 p2 = ToMetres(origin + dir * distance);
  struct Cast final : b2RayCastCallback {
    PhysicsWorld* w;
    std::uint32_t mask;
    float distance;
    std::vector<RaycastHit2D>* hits;
    b2Vec2 origin, direction;  // metres, unit direction
    float length = 0;          // metres
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& normal, float fraction) override {
      Collider2D* c = ColliderOf(f);
      // -1 tells Box2D to skip this fixture. The 1 returned further down continues at full length,
      // so hits behind this one are still reported.
      if (!w->Accepts(c, mask) || !f->GetBody()->IsEnabled()) return -1;
      // Box2D casts against a polygon's core; its rounding lies in front of that.
      if (f->GetType() == b2Shape::e_polygon) {
        // facing is the cosine between the ray and the surface's inward normal. The rounding is r
        // thick, so the ray meets it r / facing earlier: r when head-on, 2r at 60 degrees.
        // Dividing by the length makes it a fraction, and max keeps that from falling behind the
        // origin. Grazing rays are left uncorrected.
        const float facing = -b2Dot(direction, normal);
        if (facing > 1e-3f) fraction = std::max(0.0f, fraction - f->GetShape()->m_radius / facing / length);
      }
      const b2Vec2 at = origin + (fraction * length) * direction;
      // Keep one hit per collider, the nearest.
      for (auto& h : *hits)
        if (h.collider == c) {
          if (fraction < h.fraction) h = {c, ToPixels(at), {normal.x, normal.y}, fraction * distance, fraction};
          return 1;
        }
      hits->push_back({c, ToPixels(at), {normal.x, normal.y}, fraction * distance, fraction});
      return 1;
    }
  } cast;
  cast.w = this;
  cast.mask = mask;
  cast.distance = distance;
  cast.hits = &hits;
  cast.origin = p1;
  cast.direction = b2Vec2(dir.x, dir.y);
  cast.length = distance / kPixelsPerMetre;
  world_->RayCast(&cast, p1, p2);
  // Box2D reports fixtures in no particular order, so the nearest hit comes first only after this
  // sort.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  return hits;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask) {
  auto hits = RaycastAll(origin, direction, distance, mask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

// Sweeps the body's solid fixtures along the direction and reports the nearest hit per collider.
// Results are added to hits; entries already in it are sorted and cut to maxHits together with the
// new ones.
void PhysicsWorld::CastBody(Rigidbody2D& rb, Vector2 direction, float distance, std::uint32_t mask,
                            bool hitTriggers, std::vector<RaycastHit2D>& hits, std::size_t maxHits) {
  const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (!(len > 0) || !(distance > 0) || !std::isfinite(distance) || maxHits == 0) return;
  SyncTransforms();
  b2Body* body = rb.body();
  if (!body || !body->IsEnabled()) return;
  const b2Vec2 dir(direction.x / len, direction.y / len);
  const b2Vec2 sweep = (distance / kPixelsPerMetre) * dir;
  struct Query final : b2QueryCallback {
    PhysicsWorld* w;
    b2Fixture* moving;
    b2Vec2 sweep;
    float distance;
    std::uint32_t mask;
    bool hitTriggers;
    std::vector<RaycastHit2D>* hits;
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody() == moving->GetBody() || !f->GetBody()->IsEnabled()) return true;
      Collider2D* c = ColliderOf(f);
      // Triggers need two permissions: the world's queriesHitTriggers, tested in Accepts, and this
      // call's hitTriggers.
      if (!w->Accepts(c, mask) || (c->isTrigger() && !hitTriggers)) return true;
      const int children = f->GetShape()->GetChildCount();
      // A chain shape has one child per segment, and each has to be cast against.
      for (int child = 0; child < children; ++child) {
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), child);
        in.proxyB.Set(moving->GetShape(), 0);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB = moving->GetBody()->GetTransform();
        in.translationB = sweep;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in) || out.lambda > 1) continue;
        // lambda is the fraction of the sweep at which they meet: 0.25 of an 80 pixel cast is a
        // distance of 20.
        const RaycastHit2D hit{c, ToPixels(out.point), {out.normal.x, out.normal.y}, out.lambda * distance, out.lambda};
        auto same = std::find_if(hits->begin(), hits->end(), [&](const auto& h) { return h.collider == c; });
        if (same == hits->end()) hits->push_back(hit);
        else if (hit.fraction < same->fraction) *same = hit;
      }
      return true;
    }
  } q;
  q.w = this;
  q.sweep = sweep;
  q.distance = distance;
  q.mask = mask;
  q.hitTriggers = hitTriggers;
  q.hits = &hits;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    q.moving = f;
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    b2AABB swept = box;
    // The box is stretched over start and end: for x from 0 to 1 and a sweep of -3 it covers -3 to
    // 1.
    swept.lowerBound = b2Min(box.lowerBound, box.lowerBound + sweep);
    swept.upperBound = b2Max(box.upperBound, box.upperBound + sweep);
    world_->QueryAABB(&q, swept);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  if (hits.size() > maxHits) hits.resize(maxHits);
}

// ---- Physics2D ----

namespace Physics2D {
Vector2 gravity() { return PhysicsWorld::Instance().gravity(); }
void SetGravity(Vector2 g) { PhysicsWorld::Instance().SetGravity(g); }
bool queriesHitTriggers() { return PhysicsWorld::Instance().settings().queriesHitTriggers; }
void SetQueriesHitTriggers(bool on) {
  PhysicsSettings s = PhysicsWorld::Instance().settings();
  s.queriesHitTriggers = on;
  PhysicsWorld::Instance().SetSettings(s);
}
std::uint32_t GetLayerCollisionMask(int layer) {
  if (layer < 0 || layer >= PhysicsSettings::kLayers) throw std::out_of_range("layer out of 0..31");
  return PhysicsWorld::Instance().settings().collisionMasks[layer];
}
void IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsSettings s = PhysicsWorld::Instance().settings();
  // An invalid layer throws here, on the copy, so the world's settings stay untouched.
  s.SetLayersCollide(a, b, !ignore);
  PhysicsWorld::Instance().SetSettings(s);
}
bool GetIgnoreLayerCollision(int a, int b) {
  // LayersCollide wraps its arguments to 0..31, so without this check layer 32 would be answered
  // as layer 0.
  if (a < 0 || a >= PhysicsSettings::kLayers || b < 0 || b >= PhysicsSettings::kLayers)
    throw std::out_of_range("layer out of 0..31");
  return !PhysicsWorld::Instance().settings().LayersCollide(a, b);
}
int NameToLayer(std::string_view name) { return PhysicsWorld::Instance().settings().NameToLayer(name); }
std::string LayerToName(int layer) { return PhysicsWorld::Instance().settings().LayerToName(layer); }
std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto n : names) {
    const int layer = NameToLayer(n);
    // Unknown names add nothing. If none is known the mask is 0, and a query with it finds
    // nothing.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}
Collider2D* OverlapCircle(Vector2 c, float r, std::uint32_t m) { return PhysicsWorld::Instance().OverlapCircle(c, r, m); }
std::vector<Collider2D*> OverlapCircleAll(Vector2 c, float r, std::uint32_t m) {
  return PhysicsWorld::Instance().OverlapCircleAll(c, r, m);
}
Collider2D* OverlapBox(Vector2 c, Vector2 s, float a, std::uint32_t m) {
  return PhysicsWorld::Instance().OverlapBox(c, s, a, m);
}
std::vector<Collider2D*> OverlapBoxAll(Vector2 c, Vector2 s, float a, std::uint32_t m) {
  return PhysicsWorld::Instance().OverlapBoxAll(c, s, a, m);
}
Collider2D* OverlapPoint(Vector2 p, std::uint32_t m) { return PhysicsWorld::Instance().OverlapPoint(p, m); }
std::vector<Collider2D*> OverlapPointAll(Vector2 p, std::uint32_t m) {
  return PhysicsWorld::Instance().OverlapPointAll(p, m);
}
RaycastHit2D Raycast(Vector2 o, Vector2 d, float dist, std::uint32_t m) {
  return PhysicsWorld::Instance().Raycast(o, d, dist, m);
}
std::vector<RaycastHit2D> RaycastAll(Vector2 o, Vector2 d, float dist, std::uint32_t m) {
  return PhysicsWorld::Instance().RaycastAll(o, d, dist, m);
}
}  // namespace Physics2D

}  // namespace engine
