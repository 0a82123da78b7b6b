// The game-object pool: takes, parks and reuse, prepared instances, delayed parks, clears,
// the cached components, and the template loaders behind it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/tests/log_capture.h"
#include "core/pool/game_object_pool.h"
#include "core/text/string_extension.h"
#include "engine/frame/engine.h"
#include "engine/time/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/template/component_registry.h"

namespace {

// The list is a function-local static, so every probe in the process writes to the same one in
// call order. SetUp empties it for each test, and a test that only cares about later hooks clears
// it again after its first take.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "<object>:<hook>" for each pooling hook; throws in the one named by throwIn.
class PoolProbe : public engine::Behaviour, public IPooledBehaviour {
 public:
  // Filled from the template's JSON through the field registered in SetUp. It is compared with the
  // hook's name, so "OnRecycle" lets the OnCreate and OnGet of a take pass and fails only at the
  // park.
  std::string throwIn;
  // The entry is written before the throw, so a hook that fails still shows in the journal.
  void Note(const std::string& hook) {
    Journal().push_back(name() + ":" + hook);
    if (throwIn == hook) throw std::runtime_error("boom in " + hook);
  }
  void OnCreate() override { Note("OnCreate"); }
  void OnGet() override { Note("OnGet"); }
  void OnRecycle() override { Note("OnRecycle"); }
};
// Adds nothing to its base. It exists to tell the two lookups of GetCachedBehaviourByType apart:
// its typeid differs from PoolProbe's, while a dynamic_cast to PoolProbe succeeds.
class DerivedProbe : public PoolProbe {};
// A behaviour without the pooling interface, which AddCachedMono has to leave out of the cache.
class PlainBehaviour : public engine::Behaviour {};
// Marker and OtherMarker are unrelated types, so a cache slot filled with one of them reads as
// null when asked for the other.
class Marker : public engine::Component {};
class OtherMarker : public engine::Component {};

// Templates from memory, keeping count of who holds which.
class FakeLoader : public IGameObjectTemplateLoader {
 public:
  // Looked up by the exact path. A path in other letter case finds nothing here, so a take of
  // "fx/COIN" can only succeed with a parked object.
  std::map<std::string, std::shared_ptr<const engine::Template>> templates;
  // One entry for each successful Load not yet released. The key is the address of the record that
  // asked; it is only compared, so it may be checked after a clear.
  std::multiset<const void*> held;
  // Counts attempts, failed ones included, and so shows both reuse (no new load) and how often a
  // missing template was tried.
  int loads = 0;

  // An unknown path returns before anything is held, so a failed load needs no Release. Nothing is
  // logged here, so an error that names the path comes from the caller's side.
  std::shared_ptr<CPooledTemplate> Load(const std::string& path, enResourceType, const void* referencer) override {
    ++loads;
    auto it = templates.find(path);
    if (it == templates.end()) return nullptr;
    held.insert(referencer);
    auto asset = std::make_shared<CPooledTemplate>();
    asset->path = path;
    asset->resPrefab = it->second;
    return asset;
  }
  void Release(const CPooledTemplate&, const void* referencer) override {
    auto it = held.find(referencer);
    // A failed ASSERT returns from this function only. That keeps the end iterator away from
    // erase, while the test itself runs on and is marked as failed.
    ASSERT_NE(it, held.end()) << "released what was not held";
    // Erasing by iterator drops a single entry; erasing by key would drop every hold of the same
    // referencer and hide a missing release.
    held.erase(it);
  }
};

// The scale differs from one so that restoring it can be seen. A probe and a renderer sit on the
// root and again on an inactive child, to show that inactive children are collected too. The
// untagged Spark below the tagged Glow shows whether hiding goes on beneath an object it skips.
constexpr const char* kCoin = R"({"name": "Coin", "transform": {"scale": [2, 2, 1]},
  "components": [{"type": "PoolProbe"}, {"type": "SpriteRenderer"}],
  "children": [{"name": "Glow", "active": false, "tag": "Player",
                "components": [{"type": "PoolProbe"}, {"type": "SpriteRenderer"}],
                "children": [{"name": "Spark"}]}]})";

class GameObjectPoolTest : public ::testing::Test {
 protected:
  // The engine is reset before the pool is created, because the pool's Init puts its root object
  // into the scene. The log is cleared last, so a test counts only messages of its own making.
  void SetUp() override {
    engine::Engine::Instance().Reset();
    engine::SpriteRenderer::Register();
    engine::RegisterComponentType<PoolProbe>("PoolProbe", engine::Field("throwIn", &PoolProbe::throwIn));
    engine::RegisterComponentType<DerivedProbe>("DerivedProbe");
    Journal().clear();
    loader_ = std::make_shared<FakeLoader>();
    AddTemplate("Fx/Coin", kCoin);
    AddTemplate("Fx/Star", R"({"name": "Star"})");
    CGameObjectPool::SetTemplateLoader(loader_);
    CGameObjectPool::CreateInstance();
    pool_ = CGameObjectPool::Instance();
    log_.Clear();
  }
  // The loader is static and outlives the pool, so the default is put back or later suites would
  // load from this fake. Destroying the pool leaves its root and parked objects in the scene,
  // which is why the engine is reset after it.
  void TearDown() override {
    CGameObjectPool::DestroyInstance();
    CGameObjectPool::SetTemplateLoader(std::make_shared<BuiltinTemplateLoader>());
    engine::Engine::Instance().Reset();
  }

  void AddTemplate(const std::string& path, const std::string& json) {
    loader_->templates[path] = engine::Template::Parse(json, path + ".json", path);
  }
  // One frame of dt seconds, then the pool's tick (the framework ticks it in the frame).
  void Tick(double dt = 0) {
    // The frame moves the play clock before the pool reads it, so a park with delay 0 is already
    // due at dt 0. Objects the pool destroys in Update are freed only at the end of the next
    // frame, so tests need a second Tick to see them gone.
    engine::Engine::Instance().Frame(dt);
    pool_->Update();
  }
  // Counts the direct children of the root over all paths together. It says nothing about the
  // queues themselves.
  int Parked() const { return static_cast<int>(pool_->poolRoot()->childCount()); }
  static engine::SceneObject* Obj(const CGameObjectPool::Record& r) { return r->gameObject.Get(); }

  testing_support::LogCapture log_;
  std::shared_ptr<FakeLoader> loader_;
  // Not owned. A test that destroys and recreates the singleton must fetch it again, since the old
  // pointer dangles.
  CGameObjectPool* pool_ = nullptr;
};

TEST_F(GameObjectPoolTest, AFreshTakeIsBuiltPlacedAndRecordedWithItsComponents) {
  bool isInit = false;
  auto rec = pool_->GetGameObject("Fx/Coin", {3, 4, 0}, enResourceType::BattleScene, isInit);
  ASSERT_TRUE(rec);
  EXPECT_TRUE(isInit);
  EXPECT_TRUE(rec->m_inUse);
  engine::SceneObject* obj = Obj(rec);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(obj->transform().position(), engine::Vector3(3, 4, 0));
  EXPECT_EQ(rec->m_defaultScale, engine::Vector3(2, 2, 1));
  EXPECT_EQ(rec->m_prefabKey, "Fx/Coin");
  EXPECT_EQ(rec->m_cachedIPooledMonos.size(), 2u);  // the inactive child's too
  EXPECT_EQ(rec->MeshRenderers.size(), 2u);
  EXPECT_EQ(pool_->GetPooledGameScript(obj->GetInstanceID()), rec);
  EXPECT_EQ(pool_->GetPooledGameScript(obj->GetInstanceID() + 1000), nullptr);
  // Every OnCreate of the instance comes before the first OnGet, and within each round the parent
  // comes before its child.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Coin(Clone):OnCreate", "Glow:OnCreate", "Coin(Clone):OnGet",
                                                 "Glow:OnGet"}));
  EXPECT_EQ(loader_->held.count(rec.get()), 1u);
  EXPECT_EQ(Parked(), 0);
}

TEST_F(GameObjectPoolTest, AParkedObjectIsReusedUnderAnyLetterCaseAndPlacedAfresh) {
  auto rec = pool_->GetGameObject("Fx/Coin", enResourceType::BattleScene);
  // The object is left with a far-off parent and a wrong scale, so whatever a reuse failed to
  // reset would show in the parent, position or scale checked below.
  engine::SceneObject* holder = engine::SceneObject::Create("Holder");
  holder->transform().SetPosition({100, 0, 0});
  Obj(rec)->transform().SetParent(&holder->transform(), true);
  Obj(rec)->transform().SetLocalScale({5, 5, 5});
  Journal().clear();

  pool_->RecycleGameObject(rec);
  EXPECT_FALSE(Obj(rec)->activeSelf());
  EXPECT_FALSE(rec->m_inUse);
  EXPECT_EQ(Obj(rec)->parent(), pool_->poolRoot());
  EXPECT_EQ(Parked(), 1);

  // Starts as the opposite of the expected value, so the check proves that the take wrote it.
  bool isInit = true;
  auto again = pool_->GetGameObject("fx/COIN", {7, 8, 0}, engine::Quaternion::Euler({0, 0, 90}),
                                    enResourceType::BattleScene, isInit);
  EXPECT_EQ(again, rec);
  EXPECT_FALSE(isInit);  // parked as used
  EXPECT_EQ(loader_->loads, 1);
  engine::SceneObject* obj = Obj(again);
  EXPECT_EQ(obj->parent(), nullptr);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_EQ(obj->transform().position(), engine::Vector3(7, 8, 0));
  EXPECT_NEAR(obj->transform().eulerAngles().z, 90, 1e-3);
  EXPECT_EQ(obj->transform().localScale(), engine::Vector3(2, 2, 1));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Coin(Clone):OnRecycle", "Glow:OnRecycle", "Coin(Clone):OnGet",
                                                 "Glow:OnGet"}));
}

TEST_F(GameObjectPoolTest, PathsWhoseCaseFoldedHashesCollideKeepSeparateQueues) {
  // Guards the premise of the test. The Java hash takes h * 31 + c for each character, so after
  // the common prefix the endings give 97 * 31 + 95 = 3102 for "a_" and 98 * 31 + 64 = 3102 for
  // "b@". A queue keyed by that hash would mix the two paths.
  ASSERT_EQ(StringExtension::JavaHashCodeIgnoreCase("Fx/a_"), StringExtension::JavaHashCodeIgnoreCase("Fx/b@"));
  AddTemplate("Fx/a_", R"({"name": "A"})");
  AddTemplate("Fx/b@", R"({"name": "B"})");
  auto a = pool_->GetGameObject("Fx/a_", enResourceType::BattleScene);
  pool_->GetGameObject("Fx/b@", enResourceType::BattleScene);  // makes its queue
  pool_->RecycleGameObject(a);
  // The queue of this path exists but is empty, as its first object was never parked. Were the
  // queues shared, this take would hand out the parked object of the other path.
  auto b = pool_->GetGameObject("Fx/b@", enResourceType::BattleScene);
  EXPECT_NE(b, a);
  EXPECT_EQ(Obj(b)->name(), "B(Clone)");
  EXPECT_EQ(pool_->GetGameObject("Fx/a_", enResourceType::BattleScene), a);
}

TEST_F(GameObjectPoolTest, ParkingTwiceLendsTheObjectOnce) {
  auto rec = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  pool_->RecycleGameObject(rec);
  // The second park asks for the prepared state on purpose: m_isInit staying false shows that a
  // refused park leaves the record's state alone as well as the queue.
  pool_->RecyclePreparedGameObject(rec);
  EXPECT_EQ(log_.Warnings().size(), 1u);
  EXPECT_EQ(Parked(), 1);
  EXPECT_FALSE(rec->m_isInit);  // the refused park changed nothing

  auto first = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  // The queue held the record once, so this take has to make a new instance. Had the second park
  // queued it again, two borrowers would share one object.
  auto second = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  EXPECT_EQ(first, rec);
  EXPECT_NE(second, rec);
  EXPECT_NE(Obj(second), Obj(rec));
}

TEST_F(GameObjectPoolTest, PreparedInstancesWaitInactiveAndReportHowTheyWereParked) {
  pool_->PrepareGameObject("Fx/Star", enResourceType::BattleScene, 3, false);
  EXPECT_EQ(Parked(), 3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(pool_->poolRoot()->GetChild(i)->activeSelf());
  EXPECT_EQ(loader_->loads, 3);

  struct Step {
    const char* park;  // how the taken object goes back
    bool nextIsInit;
  };
  bool isInit = false;
  // Takes the first of the three, which leaves two in the queue ahead of anything parked later.
  auto rec = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene, isInit);
  EXPECT_TRUE(isInit);
  for (const Step& step : {Step{"used", false}, Step{"prepared", true}, Step{"used", false}}) {
    if (std::string(step.park) == "used")
      pool_->RecycleGameObject(rec);
    else
      pool_->RecyclePreparedGameObject(rec);
    // The other two prepared ones are ahead in the queue.
    auto a = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
    auto b = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
    // The third take of the round gets back the record just parked, because a and b drained the
    // two in front of it.
    rec = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene, isInit);
    EXPECT_EQ(isInit, step.nextIsInit) << step.park;
    // Returning a and b restores the two waiting records, so each round starts from the same queue
    // and no further load is needed.
    pool_->RecyclePreparedGameObject(a);
    pool_->RecyclePreparedGameObject(b);
  }
  EXPECT_EQ(loader_->loads, 3);
}

TEST_F(GameObjectPoolTest, PrepareMakesOnlyWhatIsMissingAndReportsFailures) {
  pool_->PrepareGameObject("Fx/Star", enResourceType::BattleScene, 5, false);
  // Five are parked and two are asked for, so nothing is made. The lower-case path must reach the
  // same queue: the fake loader has no template under it, and an attempt would raise the load
  // count.
  pool_->PrepareGameObject("fx/star", enResourceType::BattleScene, 2, true);
  EXPECT_EQ(loader_->loads, 5);
  EXPECT_EQ(Parked(), 5);
  EXPECT_TRUE(log_.Errors().empty());

  pool_->PrepareGameObject("Fx/Nothing", enResourceType::BattleScene, 2, true);
  EXPECT_EQ(loader_->loads, 7);  // each slot tried once
  int named = 0;
  // Other errors may be logged along the way, so only those with this text are counted, one for
  // each failed slot.
  for (const auto& e : log_.Errors())
    if (e.find("Failed Create Game object from \"Fx/Nothing\"") != std::string::npos) ++named;
  EXPECT_EQ(named, 2);
}

TEST_F(GameObjectPoolTest, ParkingAnObjectWhosePathHasNoQueueLeavesItWhereItIs) {
  // Built directly and not through a take, so the path has no queue yet. The park that follows
  // then has nowhere to go and leaves the object active and without a parent.
  auto rec = pool_->CreateGameObject("Fx/Star", {1, 1, 0}, engine::Quaternion::Identity(), false,
                                     enResourceType::BattleScene, "Fx/Star");
  ASSERT_TRUE(rec);
  pool_->RecycleGameObject(rec);
  EXPECT_TRUE(Obj(rec)->activeSelf());
  EXPECT_EQ(Obj(rec)->parent(), nullptr);
  EXPECT_EQ(Parked(), 0);
  // Once a take has made the queue, the same park is taken.
  pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  pool_->RecycleGameObject(rec);
  EXPECT_EQ(Obj(rec)->parent(), pool_->poolRoot());
}

TEST_F(GameObjectPoolTest, ObjectsDestroyedWhileParkedAreSkippedAndLetGoOfTheirTemplate) {
  auto gone = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  auto dying = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  auto live = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  // The parking order puts the two doomed records at the head of the queue, so the next take must
  // pass both to reach the live one.
  for (const auto& r : {gone, dying, live}) pool_->RecycleGameObject(r);
  engine::Destroy(Obj(gone));
  Tick();  // freed at the end of the frame
  engine::Destroy(Obj(dying));  // marked only: still resolves until the frame ends
  ASSERT_NE(Obj(dying), nullptr);

  // The object of dying still resolves here, so a null test alone would hand it out; an object
  // marked for destruction has to be skipped as well. Each skipped record must also give back its
  // template.
  EXPECT_EQ(pool_->GetGameObject("Fx/Star", enResourceType::BattleScene), live);
  EXPECT_EQ(loader_->held.count(gone.get()), 0u);
  EXPECT_EQ(loader_->held.count(dying.get()), 0u);
  // The earlier take emptied the queue, so this one makes the fourth instance and the load count
  // goes from three to four.
  auto fresh = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  EXPECT_NE(fresh, gone);
  EXPECT_NE(fresh, dying);
  EXPECT_EQ(loader_->loads, 4);
}

TEST_F(GameObjectPoolTest, TheReservePathServesOnlyWhenLodObjectsAreOn) {
  struct Case {
    bool useLod;
    bool reserveHandedOut;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.useLod);
    pool_->UseLODObjects = c.useLod;
    auto star = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
    pool_->RecycleGameObject(star);
    // No Coin is ever parked in this test, so its own queue cannot serve the take. With the switch
    // off a new Coin is made; with it on the parked Star is handed out in its place.
    auto got = pool_->GetGameObject("Fx/Coin", enResourceType::BattleScene, "Fx/Star");
    EXPECT_EQ(got == star, c.reserveHandedOut);
    EXPECT_EQ(Obj(got)->name(), c.reserveHandedOut ? "Star(Clone)" : "Coin(Clone)");
    pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);  // empties the reserve queue
  }
}

TEST_F(GameObjectPoolTest, DelayedParksRunWhenDueNewestFirstAmongEqualTimes) {
  auto a = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  auto b = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  auto c = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  std::vector<std::string> order;
  auto note = [&](const char* label) {
    // The label is copied because it is a parameter that ends when note returns, while the
    // callback runs ticks later. The order list is captured by reference and outlives all the
    // ticks.
    return [&order, label](const CGameObjectPool::Record& r, const std::vector<float>& size,
                           const std::vector<engine::Vector3>& scale) {
      // The active state is read inside the callback, so "active" in the result proves that the
      // callback runs before the park.
      order.push_back(std::string(label) + (r->gameObject->activeSelf() ? " active" : " parked") + " " +
                      std::to_string(size.size()) + "/" + std::to_string(scale.size()));
    };
  };
  pool_->RecycleGameObjectDelay(a, 1500, note("a"), {1.f, 2.f}, {engine::Vector3::One()});
  pool_->RecycleGameObjectDelay(c, 2000, note("c"));
  pool_->RecycleGameObjectDelay(b, 1500, note("b"));

  // Play time in steps that are exact in binary: 1.4990234375 s, then 1.5 s.
  for (int i = 0; i < 5; ++i) Tick(0.25);
  // Five steps of 0.25 s and this one make 1.4990234375 s, about 1499 ms, just short of the 1500
  // ms due time. The next step lands on 1500 ms exactly, which must count as due.
  Tick(0.2490234375);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(Obj(a)->activeSelf());
  Tick(0.0009765625);
  EXPECT_EQ(order, (std::vector<std::string>{"b active 0/0", "a active 2/1"}));
  EXPECT_FALSE(Obj(a)->activeSelf());
  EXPECT_EQ(Obj(b)->parent(), pool_->poolRoot());
  EXPECT_FALSE(a->m_isInit);
  EXPECT_TRUE(Obj(c)->activeSelf());
  // Two more quarters bring the clock to 2.0 s, the due time of c.
  Tick(0.25);
  Tick(0.25);
  EXPECT_EQ(order.size(), 3u);
  EXPECT_EQ(Parked(), 3);
}

TEST_F(GameObjectPoolTest, AThrowingDelayedParkCallbackDoesNotHoldUpTheOthers) {
  auto a = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  auto b = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  int later = 0;
  // This one is scheduled first because equal due times run newest first. The throwing callback
  // therefore goes ahead of it, and later reaching 1 shows that the failure did not stop the list.
  pool_->RecycleGameObjectDelay(b, 0, [&](auto&&...) { ++later; });
  pool_->RecycleGameObjectDelay(a, 0, [](auto&&...) { throw std::runtime_error("callback failed"); });
  Tick();
  EXPECT_EQ(later, 1);
  EXPECT_EQ(Parked(), 2);  // the record of the failing callback is parked all the same
  ASSERT_EQ(log_.Errors().size(), 1u);
  EXPECT_NE(log_.Errors()[0].find("callback failed"), std::string::npos);
  Tick();
  EXPECT_EQ(later, 1);  // not run again
}

TEST_F(GameObjectPoolTest, ADelayedParkDoesNotTakeBackAnObjectLentAgainMeanwhile) {
  auto rec = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  int called = 0;
  pool_->RecycleGameObjectDelay(rec, 100, [&](auto&&...) { ++called; });
  pool_->RecycleGameObject(rec);
  // The second take raises the record's loan from 1 to 2, while the pending entry still carries 1.
  // When it falls due at 100 ms the numbers differ, so neither the callback nor the park happens.
  auto borrower = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  ASSERT_EQ(borrower, rec);
  Tick(0.25);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(Obj(rec)->activeSelf());
  EXPECT_TRUE(rec->m_inUse);
}

TEST_F(GameObjectPoolTest, ClearDelayRecycleObjectsSyncParksEveryPendingRecordWithoutCallbacks) {
  auto a = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  auto b = pool_->GetGameObject("Fx/Coin", enResourceType::BattleScene);
  int called = 0;
  pool_->RecycleGameObjectDelay(a, 5000, [&](auto&&...) { ++called; });
  pool_->RecycleGameObjectDelay(b, 10, [&](auto&&...) { ++called; });
  pool_->ClearDelayRecycleObjectsSync();
  EXPECT_EQ(Parked(), 2);
  EXPECT_FALSE(Obj(a)->activeSelf());
  // Thirty quarters are 7.5 s, past both delays, so an entry left in the list would have run its
  // callback by now.
  for (int i = 0; i < 30; ++i) Tick(0.25);
  EXPECT_EQ(called, 0);
}

TEST_F(GameObjectPoolTest, AClearRunsInTheNextTickAndLetsGoOfWhatWasParked) {
  auto out = pool_->GetGameObject("Fx/Coin", enResourceType::BattleScene);
  auto parked = pool_->GetGameObject("Fx/Coin", enResourceType::BattleScene);
  auto pending = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  pool_->PrepareGameObject("Fx/Star", enResourceType::BattleScene, 1, true);
  pool_->RecycleGameObject(parked);
  int called = 0;
  pool_->RecycleGameObjectDelay(pending, 60000, [&](auto&&...) { ++called; });
  pool_->GetCachedComponent<Marker>(out, true);
  // The four holds belong to out, parked, pending and the one prepared Star.
  ASSERT_EQ(loader_->held.size(), 4u);
  // These references are kept apart from the records because a clear empties the record's own
  // gameObject. Child 0 of the root is the prepared Star, which went under it before the Coin was
  // parked.
  const std::vector<engine::Ref<engine::SceneObject>> doomed = {parked->gameObject, pending->gameObject,
                                                                pool_->poolRoot()->GetChild(0)};

  pool_->ClearPooledObjects();
  pool_->ClearPooledObjects();  // a repeat changes nothing
  EXPECT_EQ(Parked(), 2);
  Tick();
  EXPECT_EQ(called, 0);
  EXPECT_EQ(loader_->held, std::multiset<const void*>{out.get()});  // only the one still out
  // The clear forgets the record of an object that is still lent, though the object lives on and
  // its template stays held.
  EXPECT_EQ(pool_->GetPooledGameScript(Obj(out)->GetInstanceID()), nullptr);
  EXPECT_EQ(parked->gameObject.Get(), nullptr);
  EXPECT_EQ(parked->bundle, nullptr);
  Tick();  // the destroyed objects are freed at the end of a frame
  for (const auto& obj : doomed) EXPECT_FALSE(obj);
  EXPECT_EQ(Parked(), 0);

  // The object that was out lives on, and its park is ignored until the path is taken again.
  ASSERT_NE(Obj(out), nullptr);
  pool_->RecycleGameObject(out);
  EXPECT_TRUE(Obj(out)->activeSelf());
  auto fresh = pool_->GetGameObject("Fx/Coin", enResourceType::BattleScene);
  EXPECT_NE(fresh, out);
  pool_->RecycleGameObject(out);
  // The take at fresh made the queue again, so the last park was accepted. A record from before
  // the clear can thus be reused after it.
  EXPECT_EQ(pool_->GetGameObject("Fx/Coin", enResourceType::BattleScene), out);
}

TEST_F(GameObjectPoolTest, AClearAskedForDuringATickWaitsForTheFollowingTick) {
  auto rec = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  auto other = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  pool_->RecycleGameObject(other);
  pool_->RecycleGameObjectDelay(rec, 0, [&](auto&&...) { pool_->ClearPooledObjects(); });
  Tick();
  // The request comes from the callback, which runs before its record is parked. Both objects
  // parked and both templates held show that this tick finished the park and left the clear alone.
  EXPECT_EQ(Parked(), 2);
  EXPECT_EQ(loader_->held.size(), 2u);
  Tick();
  EXPECT_TRUE(loader_->held.empty());
}

TEST_F(GameObjectPoolTest, AClearDueInATickWhoseParksFailStillRuns) {
  AddTemplate("Fx/Bad", R"({"name": "Bad", "components": [{"type": "PoolProbe", "throwIn": "OnRecycle"}]})");
  auto bad = pool_->GetGameObject("Fx/Bad", enResourceType::BattleScene);
  // A copy of the reference, since the clear empties the one in the record and the object's fate
  // is checked afterwards.
  engine::Ref<engine::SceneObject> obj = bad->gameObject;
  pool_->RecycleGameObjectDelay(bad, 0, [](auto&&...) { throw std::runtime_error("callback failed"); });
  pool_->ClearPooledObjects();
  Tick();
  EXPECT_EQ(log_.Errors().size(), 2u);  // the callback and the component
  EXPECT_TRUE(loader_->held.empty());
  // Destruction only marks the object until the end of a frame, so the reference still resolves
  // here and turns null after the next Tick.
  ASSERT_TRUE(obj);
  EXPECT_TRUE(obj->IsDestroying());
  Tick();
  EXPECT_FALSE(obj);
}

TEST_F(GameObjectPoolTest, AClearWhoseTickEndedEarlyRunsInTheNextTick) {
  // A park that cannot be done (the pool's root hangs below the parked object) ends the
  // tick before its due clear; the framework drops the exception and ticks again.
  auto holder = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  pool_->poolRoot()->transform().SetParent(&Obj(holder)->transform());
  pool_->RecycleGameObjectDelay(holder, 0);
  pool_->ClearPooledObjects();
  // Frame and Update are called one by one instead of through Tick, so that the expected exception
  // can only come from Update.
  engine::Engine::Instance().Frame(0);
  EXPECT_THROW(pool_->Update(), std::invalid_argument);
  EXPECT_EQ(loader_->held.size(), 1u);

  // Taking the root out from under the holder removes the cycle. The clear's own frame has passed
  // by now, so it must run when its frame is reached or exceeded and not only on an exact match.
  pool_->poolRoot()->transform().SetParent(nullptr);
  Tick();
  EXPECT_TRUE(loader_->held.empty());
  EXPECT_EQ(holder->gameObject.Get(), nullptr);
}

TEST_F(GameObjectPoolTest, OneCachedComponentPerObject) {
  auto rec = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  EXPECT_EQ(pool_->GetCachedComponent<Marker>(rec, false), nullptr);  // none, cached as none
  Obj(rec)->AddComponent<Marker>();
  EXPECT_EQ(pool_->GetCachedComponent<Marker>(rec, false), nullptr);  // still the cached none
  // The cached entry is null, which counts as stale once autoAdd is set. The lookup then finds the
  // Marker added by hand, so no second one is created.
  Marker* marker = pool_->GetCachedComponent<Marker>(rec, true);     // looks again
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(pool_->GetCachedComponent<Marker>(rec, true), marker);
  EXPECT_EQ(Obj(rec)->GetComponents<Marker>().size(), 1u);
  // The slot holds a live Marker, so there is no new lookup and no OtherMarker is added; the cast
  // of the cached Marker yields null.
  EXPECT_EQ(pool_->GetCachedComponent<OtherMarker>(rec, true), nullptr);  // the slot is taken

  auto other = pool_->GetGameObject("Fx/Star", enResourceType::BattleScene);
  OtherMarker* added = pool_->GetCachedComponent<OtherMarker>(other, true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Obj(other)->GetComponent<OtherMarker>(), added);
  EXPECT_EQ(pool_->GetCachedComponent<OtherMarker>(nullptr, true), nullptr);
}

TEST_F(GameObjectPoolTest, RecordsFindCachedBehavioursByTypeAndHideUntaggedObjects) {
  AddTemplate("Fx/Mixed", R"({"name": "Mixed", "components": [{"type": "DerivedProbe"}]})");
  auto rec = pool_->GetGameObject("Fx/Mixed", enResourceType::BattleScene);
  EXPECT_EQ(rec->GetCachedBehaviourByType<PoolProbe>(false), nullptr);
  EXPECT_NE(rec->GetCachedBehaviourByType<PoolProbe>(true), nullptr);
  EXPECT_NE(rec->GetCachedBehaviourByType<DerivedProbe>(false), nullptr);

  auto* plain = Obj(rec)->AddComponent<PlainBehaviour>();
  auto* probe = Obj(rec)->AddComponent<PoolProbe>();
  rec->AddCachedMono(plain, true);
  rec->AddCachedMono(probe, true);
  rec->AddCachedMono(probe, true);
  // The DerivedProbe of the template plus the same probe twice make three; the plain behaviour was
  // not taken in.
  EXPECT_EQ(rec->m_cachedIPooledMonos.size(), 3u);
  // The DerivedProbe comes first in the cache, yet the exact match passes over it.
  EXPECT_EQ(rec->GetCachedBehaviourByType<PoolProbe>(false), probe);

  auto coin = pool_->GetGameObject("Fx/Coin", enResourceType::BattleScene);
  coin->HideGameObjWithNoTag("Player");
  engine::SceneObject* obj = Obj(coin);
  EXPECT_EQ(obj->layer(), 9);
  EXPECT_EQ(obj->Find("Glow")->layer(), 0);        // tagged: keeps its layer
  EXPECT_EQ(obj->Find("Glow/Spark")->layer(), 9);  // its children are still visited
}

TEST_F(GameObjectPoolTest, TheRootGoesUnderSceneRootWhenThereIsOne) {
  // The root gets its parent when the pool is initialised, so the pool has to be created anew once
  // SceneRoot exists.
  CGameObjectPool::DestroyInstance();
  engine::SceneObject* sceneRoot = engine::SceneObject::Create("SceneRoot");
  CGameObjectPool::CreateInstance();
  pool_ = CGameObjectPool::Instance();
  EXPECT_EQ(pool_->poolRoot()->name(), "Pool");
  EXPECT_EQ(pool_->poolRoot()->parent(), sceneRoot);
}

TEST_F(GameObjectPoolTest, FailedTakesGiveNullAndSayWhy) {
  struct Case {
    const char* name;
    std::string path;
    bool unsetLoader;
    std::string logged;  // part of the one error expected, "" for none
  };
  const std::vector<Case> cases = {
      {"empty path", "", false, ""},
      {"unknown template", "Fx/Nothing", false, "Fx/Nothing"},
      {"no loader", "Fx/Star", true, "CGameObjectPool::SetTemplateLoader"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    if (c.unsetLoader) CGameObjectPool::SetTemplateLoader(nullptr);
    bool isInit = true;
    EXPECT_EQ(pool_->GetGameObject(c.path, enResourceType::BattleScene, isInit), nullptr);
    EXPECT_FALSE(isInit);
    const auto errors = log_.Errors();
    if (c.logged.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_FALSE(errors.empty());
      // Only the first error must contain the text; further ones may follow it.
      EXPECT_NE(errors.front().find(c.logged), std::string::npos) << errors.front();
    }
    // Restored after every case, so a case that unset the loader does not affect the next one.
    CGameObjectPool::SetTemplateLoader(loader_);
  }
  EXPECT_TRUE(loader_->held.empty());
}

// Runs on the base fixture but swaps the loader after the pool exists, which works because the
// loader is shared static state and not a member of the pool.
class BuiltinTemplateLoaderTest : public GameObjectPoolTest {
 protected:
  void SetUp() override {
    GameObjectPoolTest::SetUp();
    CGameObjectPool::SetTemplateLoader(std::make_shared<BuiltinTemplateLoader>());
    // The resource root is global too, so it is saved here and put back in TearDown before the
    // base fixture takes the rest down.
    oldRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(REDBLUE_FIXTURES) + "/resources");
  }
  void TearDown() override {
    engine::Resources::SetRoot(oldRoot_);
    GameObjectPoolTest::TearDown();
  }
  std::filesystem::path oldRoot_;
};

TEST_F(BuiltinTemplateLoaderTest, TemplatesComeFromTheBuiltInResourcesByPath) {
  bool isInit = false;
  auto rec = pool_->GetGameObject("componentprefb/gem", {1, 2, 0}, enResourceType::BattleScene, isInit);
  ASSERT_TRUE(rec);
  EXPECT_TRUE(isInit);
  EXPECT_EQ(Obj(rec)->name(), "Gem(Clone)");
  EXPECT_EQ(Obj(rec)->GetChild(0)->name(), "Shine");
  ASSERT_TRUE(rec->bundle);
  EXPECT_EQ(rec->bundle->resPrefab->resourcePath(), "componentprefb/gem");

  struct Broken {
    std::string path;
    std::string logged;
  };
  // The two failures are told apart by the first error: the missing resource must be named by its
  // path, the other by its file name.
  for (const Broken& b : {Broken{"ComponentPrefb/Missing", "ComponentPrefb/Missing"},
                          Broken{"ComponentPrefb/Broken", "Broken.json"}}) {
    SCOPED_TRACE(b.path);
    log_.Clear();
    EXPECT_EQ(pool_->GetGameObject(b.path, enResourceType::BattleScene), nullptr);
    const auto errors = log_.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(b.logged), std::string::npos) << errors.front();
  }
}

}  // namespace
