/*
 * Checks which hooks reach a behaviour, in what order and in which frame, from creation through
 * activation and stepping to destruction. Probes write lines such as A.0:Awake to a shared
 * Journal, made of the object's name, a number that tells its probes apart, and the hook. The
 * tests advance the engine with Frames and compare those lines, clearing the Journal between
 * phases so that an assertion covers one action. Small extra behaviours destroy or create objects
 * from inside their hooks, or listen for contacts.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/frame/tests/test_support.h"

namespace {

using engine::Destroy;
using engine::DestroyImmediate;
using engine::Ref;
using engine::SceneObject;
using enginetest::Journal;
using enginetest::JournalWith;
using enginetest::Probe;
using testing::ElementsAre;
using testing::IsEmpty;

class Lifecycle : public enginetest::EngineTest {};

TEST_F(Lifecycle, HooksRunInOrderAcrossTheFrame) {
  SceneObject* a = SceneObject::Create("A");
  a->AddComponent<Probe>();
  a->AddComponent<Probe>();
  SceneObject* b = SceneObject::Create("B", a);
  b->AddComponent<Probe>();
  // Creation hooks run inside AddComponent, Awake then OnEnable.
  EXPECT_THAT(Journal(), ElementsAre("A.0:Awake", "A.0:OnEnable", "A.1:Awake", "A.1:OnEnable", "B.0:Awake",
                                     "B.0:OnEnable"));
  Journal().clear();
  Frames(1, 0.02);  // exactly one physics step
  // Each hook runs on all three probes before the next hook begins, so a LateUpdate can count on
  // every Update of the frame being done.
  EXPECT_THAT(Journal(), ElementsAre("A.0:Start", "A.1:Start", "B.0:Start", "A.0:FixedUpdate", "A.1:FixedUpdate",
                                     "B.0:FixedUpdate", "A.0:Update", "A.1:Update", "B.0:Update", "A.0:LateUpdate",
                                     "A.1:LateUpdate", "B.0:LateUpdate"));
  Journal().clear();
  Frames(1, 0.02);
  EXPECT_THAT(JournalWith("Start"), IsEmpty()) << "Start runs once";
  // The colon keeps FixedUpdate and LateUpdate lines out, so three means one Update for each
  // probe.
  EXPECT_EQ(JournalWith(":Update").size(), 3u);
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivation) {
  SceneObject* parent = SceneObject::Create("P");
  parent->SetActive(false);
  SceneObject* child = SceneObject::Create("C", parent);
  // The child's probe is added before the parent's, so creation order and activation order differ
  // and the expectations below can tell which one a hook follows.
  child->AddComponent<Probe>();
  parent->AddComponent<Probe>();
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  Frames(2);
  EXPECT_THAT(Journal(), IsEmpty()) << "no hook reaches an object that was never active";

  parent->SetActive(true);  // takes effect at once, parents first
  EXPECT_THAT(Journal(), ElementsAre("P.0:Awake", "P.0:OnEnable", "C.0:Awake", "C.0:OnEnable"));
  Journal().clear();

  parent->SetActive(false);
  EXPECT_THAT(Journal(), ElementsAre("P.0:OnDisable", "C.0:OnDisable"));
  Journal().clear();
  Frames(1);
  EXPECT_THAT(Journal(), IsEmpty()) << "Start waits until the behaviour is active";

  parent->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("P.0:OnEnable", "C.0:OnEnable")) << "Awake runs only once";
  Journal().clear();
  // A frame of zero length has no time for a physics step, so no FixedUpdate lines appear.
  Frames(1, 0.0);
  // Start follows activation order; the steps follow creation order (C's probe came first).
  EXPECT_THAT(Journal(), ElementsAre("P.0:Start", "C.0:Start", "C.0:Update", "P.0:Update", "C.0:LateUpdate",
                                     "P.0:LateUpdate"));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwakeButNotStepped) {
  SceneObject* o = SceneObject::Create("O");
  o->SetActive(false);
  auto* p = o->AddComponent<Probe>();
  // Disabled while the object is still inactive, so its first activation meets a behaviour that is
  // already disabled.
  p->SetEnabled(false);
  o->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("O.0:Awake")) << "Awake runs whether or not the behaviour is enabled";
  Journal().clear();
  Frames(1);
  EXPECT_THAT(Journal(), IsEmpty());
  // Awake has run already, so enabling brings only OnEnable at once; Start waits for the next
  // frame.
  p->SetEnabled(true);
  EXPECT_THAT(Journal(), ElementsAre("O.0:OnEnable"));
  Journal().clear();
  Frames(1, 0.0);
  EXPECT_THAT(Journal(), ElementsAre("O.0:Start", "O.0:Update", "O.0:LateUpdate"));
  Journal().clear();
  p->SetEnabled(false);
  p->SetEnabled(false);  // no change, no second OnDisable
  EXPECT_THAT(Journal(), ElementsAre("O.0:OnDisable"));
  EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  SceneObject* root = SceneObject::Create("R");
  root->AddComponent<Probe>();
  SceneObject* child = SceneObject::Create("K", root);
  auto* childProbe = child->AddComponent<Probe>();
  SceneObject* other = SceneObject::Create("Other");
  other->AddComponent<Probe>();
  // The handles are taken before the destruction because the raw pointers dangle once the frame
  // has ended.
  Ref<SceneObject> rootRef = root, childRef = child;
  Ref<Probe> probeRef = childProbe;
  // Gets Start out of the way, so that only steps and destroy hooks can show up later.
  Frames(1);
  Journal().clear();

  Destroy(root);
  EXPECT_TRUE(rootRef->IsDestroying());
  EXPECT_TRUE(childRef->IsDestroying()) << "a child goes with its parent";
  EXPECT_TRUE(probeRef->IsDestroying());
  EXPECT_TRUE(rootRef) << "handles resolve until the end of the frame";
  EXPECT_THAT(Journal(), IsEmpty());

  Frames(1, 0.0);
  // The dying tree gets no more steps; its destroy hooks run children first.
  EXPECT_THAT(Journal(), ElementsAre("Other.0:Update", "Other.0:LateUpdate", "K.0:OnDisable", "K.0:OnDestroy",
                                     "R.0:OnDisable", "R.0:OnDestroy"));
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(rootRef.Get(), nullptr);
  // Using the arrow on a handle whose object is gone throws, so the mistake does not become a null
  // dereference.
  EXPECT_THROW(rootRef->name(), engine::NullRefError);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  SceneObject* o = SceneObject::Create("O");
  o->AddComponent<Probe>();
  auto* second = o->AddComponent<Probe>();
  Ref<Probe> ref = second;
  Frames(1);
  Journal().clear();
  Destroy(second);
  EXPECT_TRUE(ref);
  Frames(1, 0.0);
  // The marked probe O.1 is no longer stepped and gets only its destroy hooks, while O.0 on the
  // same object runs as usual.
  EXPECT_THAT(Journal(), ElementsAre("O.0:Update", "O.0:LateUpdate", "O.1:OnDisable", "O.1:OnDestroy"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->componentCount(), 1u);
}

TEST_F(Lifecycle, NeverActivatedObjectGetsNoDestroyHooks) {
  SceneObject* o = SceneObject::Create("O");
  // Deactivated before the probe is added, so Awake never runs. With no Awake there is no
  // OnDisable or OnDestroy either, yet the object is still freed at the end of the frame.
  o->SetActive(false);
  o->AddComponent<Probe>();
  Ref<SceneObject> ref = o;
  Destroy(o);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_THAT(Journal(), IsEmpty());
}

// A behaviour that destroys itself at once from inside its own step: the object must stay
// readable until the hook returns (address sanitizer checks this).
class SelfDestroyer : public engine::Behaviour {
 public:
  void Update() override {
    DestroyImmediate(sceneObject());
    // The name is read through the owner, so this needs both the component and its object to be
    // alive after the destroy call.
    enginetest::Note("after:" + name());  // still safe to read
  }
};

class Spawner : public engine::Behaviour {
 public:
  void OnDestroy() override {
    // Objects made and destroyed while destruction runs are handled in the same frame.
    SceneObject* late = SceneObject::Create("Late");
    // Late is an active root, so Awake and OnEnable run inside this call, even in the middle of
    // the destruction pass.
    late->AddComponent<Probe>();
    // The pass has to keep taking up new marks until none are left; otherwise Late would survive
    // into the next frame and the test's single frame would not show its OnDestroy.
    Destroy(late);
  }
};

TEST_F(Lifecycle, DestructionFromInsideHooksIsSafe) {
  SceneObject* a = SceneObject::Create("A");
  a->AddComponent<SelfDestroyer>();
  Ref<SceneObject> aRef = a;
  SceneObject* s = SceneObject::Create("S");
  s->AddComponent<Spawner>();
  Frames(1);
  EXPECT_FALSE(aRef);
  EXPECT_THAT(JournalWith("after:"), ElementsAre("after:A"));

  Journal().clear();
  Destroy(s);
  Frames(1);
  // Spawner writes nothing to the Journal itself, so its four lines are the whole life of Late
  // within one frame.
  EXPECT_THAT(Journal(), ElementsAre("Late.0:Awake", "Late.0:OnEnable", "Late.0:OnDisable", "Late.0:OnDestroy"));
  EXPECT_EQ(engine::SceneManager::Instance().FindObjectByName("Late"), nullptr);
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheLoopGoesOn) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* bad = SceneObject::Create("Bad", root);
  auto* p = bad->AddComponent<Probe>();
  p->throwIn = "Update";
  // Good is created after Bad and so steps after it; its Update lines prove that the loop went on
  // past the throw.
  SceneObject* good = SceneObject::Create("Good");
  good->AddComponent<Probe>();
  Frames(2, 0.0);
  EXPECT_EQ(JournalWith("Good.0:Update").size(), 2u);
  EXPECT_EQ(JournalWith("Bad.0:LateUpdate").size(), 2u) << "the thrower's other hooks still run";
  auto errors = Errors();
  // One error for each of the two frames: a behaviour that throws is called again in the next
  // frame.
  ASSERT_EQ(errors.size(), 2u);
  // The message carries the hook's name, the object's full path and the exception's text.
  EXPECT_NE(errors[0].find("Update"), std::string::npos);
  EXPECT_NE(errors[0].find("\"Root/Bad\""), std::string::npos);
  EXPECT_NE(errors[0].find("boom in Update"), std::string::npos);

  // A throwing creation hook does not stop the object being created and enabled.
  engine::LogStore::Instance().ClearRecent();
  Journal().clear();
  SceneObject* c = SceneObject::Create("C");
  c->SetActive(false);
  // C has to be inactive here. On an active object Awake would run inside AddComponent, before
  // throwIn could be set.
  c->AddComponent<Probe>()->throwIn = "Awake";
  c->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("C.0:Awake", "C.0:OnEnable"));
  EXPECT_TRUE(ErrorContains("boom in Awake"));
}

TEST_F(Lifecycle, ApplicationHooksReachActiveEnabledBehaviours) {
  SceneObject* on = SceneObject::Create("On");
  on->AddComponent<Probe>();
  SceneObject* off = SceneObject::Create("Off");
  off->AddComponent<Probe>()->SetEnabled(false);
  SceneObject* hidden = SceneObject::Create("Hidden");
  hidden->AddComponent<Probe>();
  hidden->SetActive(false);
  // Clears the creation and disable lines, leaving only what the three application calls cause.
  Journal().clear();
  auto& e = engine::Engine::Instance();
  e.SendApplicationPause(true);
  e.SendApplicationFocus(false);
  e.SendApplicationQuit();
  // Losing focus is noted as Blur. Off is missing because its behaviour is disabled, Hidden
  // because its object is inactive.
  EXPECT_THAT(Journal(), ElementsAre("On.0:Pause", "On.0:Blur", "On.0:Quit"));
}

}  // namespace

namespace {

// Overrides one enter and one exit hook; neither reads its argument, which lets the test send null
// contacts.
class Toucher : public engine::Behaviour {
 public:
  void OnTriggerEnter2D(engine::Collider2D*) override { enginetest::Note(name() + ":TriggerEnter"); }
  void OnCollisionExit2D(engine::Collision2D*) override { enginetest::Note(name() + ":CollisionExit"); }
};

TEST_F(Lifecycle, PhysicsCallbacksSkipInactiveAndDyingObjects) {
  SceneObject* on = SceneObject::Create("On");
  on->AddComponent<Toucher>()->SetEnabled(false);  // disabled behaviours still hear contacts
  SceneObject* off = SceneObject::Create("Off");
  off->AddComponent<Toucher>();
  off->SetActive(false);
  SceneObject* dying = SceneObject::Create("Dying");
  dying->AddComponent<Toucher>();
  // No frame runs after this, so the object is marked but not yet freed. The calls below are still
  // valid, and the mark alone keeps the hooks from running.
  Destroy(dying);
  for (SceneObject* o : {on, off, dying}) {
    o->SendTriggerEnter2D(nullptr);
    o->SendCollisionExit2D(nullptr);
  }
  EXPECT_THAT(Journal(), ElementsAre("On:TriggerEnter", "On:CollisionExit"));
  // Two handles made separately from one object compare equal; handles to different objects do
  // not.
  EXPECT_EQ(Ref<SceneObject>(on), Ref<SceneObject>(on));
  EXPECT_FALSE(Ref<SceneObject>(on) == Ref<SceneObject>(off));
}

}  // namespace
