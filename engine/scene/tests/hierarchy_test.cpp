/*
 * Tests the scene tree: world and local placement under a parent, reparenting, sibling order, path
 * and component queries, and scene-wide lookups by name, tag, path and type. Each test builds a
 * small tree with SceneObject::Create, changes it through Transform or SetActive and reads it
 * back. Placements are compared with a tolerance, because chained rotations and scales are not
 * exact in floating point.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/frame/tests/test_support.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using enginetest::Journal;
using enginetest::Probe;
using testing::ElementsAre;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Hierarchy : public enginetest::EngineTest {};

TEST_F(Hierarchy, WorldPlacementFollowsTheParentChain) {
  SceneObject* p = SceneObject::Create("P");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalEulerAngles({0, 0, 90});
  p->transform().SetLocalScale({2, 2, 1});
  SceneObject* c = SceneObject::Create("C", p);
  // Local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0) and moved by
  // the parent's (10, 0, 0) to (10, 2, 0).
  c->transform().SetLocalPosition({1, 0, 0});
  ExpectNear(c->transform().position(), {10, 2, 0});
  ExpectNear(c->transform().lossyScale(), {2, 2, 1});
  EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-3f);

  // Now the other way round: (10, 4, 0) less the parent's position is (0, 4, 0), turned back it is
  // (4, 0, 0), and halved (2, 0, 0).
  c->transform().SetPosition({10, 4, 0});
  ExpectNear(c->transform().localPosition(), {2, 0, 0});
  // The point (3, 1, 0) scales to (6, 2, 0), turns to (-2, 6, 0) and lands at world (8, 10, 0)
  // before the inverse brings it back.
  ExpectNear(c->transform().InverseTransformPoint(c->transform().TransformPoint({3, 1, 0})), {3, 1, 0});
}

TEST_F(Hierarchy, SetParentKeepsWorldOrLocalPlacement) {
  // The parent stands at x = 5 and the child at (0, 1, 0). Keeping the world position needs local
  // x = 0 - 5 = -5; keeping the local one shifts the child to world x = 5.
  struct Case {
    bool worldStays;
    Vector3 expectLocal, expectWorld;
  } cases[] = {
      {true, {-5, 1, 0}, {0, 1, 0}},  // world kept
      {false, {0, 1, 0}, {5, 1, 0}},  // local kept
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.worldStays);
    SceneObject* p = SceneObject::Create("P");
    p->transform().SetLocalPosition({5, 0, 0});
    SceneObject* c = SceneObject::Create("C");
    c->transform().SetLocalPosition({0, 1, 0});
    c->transform().SetParent(&p->transform(), tc.worldStays);
    ExpectNear(c->transform().localPosition(), tc.expectLocal);
    ExpectNear(c->transform().position(), tc.expectWorld);
    EXPECT_EQ(c->parent(), p);
    c->transform().SetParent(nullptr);
    EXPECT_EQ(c->parent(), nullptr);
    ExpectNear(c->transform().position(), tc.expectWorld);  // unparenting keeps the world position
  }
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B", a);
  // A cycle would make every walk up the parents, such as Path or IsDestroying, run forever, so a
  // descendant or the object itself is refused as parent.
  EXPECT_THROW(a->transform().SetParent(&b->transform()), std::invalid_argument);
  EXPECT_THROW(a->transform().SetParent(&a->transform()), std::invalid_argument);
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveObjectDisables) {
  SceneObject* hidden = SceneObject::Create("Hidden");
  hidden->SetActive(false);
  SceneObject* o = SceneObject::Create("O");
  o->AddComponent<Probe>();
  // Drops the Awake and OnEnable lines that adding the probe to an active object has written.
  Journal().clear();
  // O's own flag is not touched; gaining an inactive ancestor is enough to disable its behaviours.
  o->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_THAT(Journal(), ElementsAre("O.0:OnDisable"));
}

TEST_F(Hierarchy, ChildrenKeepTheirOrder) {
  SceneObject* p = SceneObject::Create("P");
  SceneObject* a = SceneObject::Create("A", p);
  SceneObject* b = SceneObject::Create("B", p);
  SceneObject* c = SceneObject::Create("C", p);
  auto names = [&] {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < p->childCount(); ++i) out.push_back(p->GetChild(i)->name());
    return out;
  };
  EXPECT_THAT(names(), ElementsAre("A", "B", "C"));
  // The others close up, giving B, C, A. Moving C to index 0 then gives C, B, A, which leaves B at
  // index 1.
  a->transform().SetAsLastSibling();
  EXPECT_THAT(names(), ElementsAre("B", "C", "A"));
  c->transform().SetSiblingIndex(0);
  EXPECT_THAT(names(), ElementsAre("C", "B", "A"));
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  // An index past the end gives null and does not throw.
  EXPECT_EQ(p->GetChild(7), nullptr);
}

TEST_F(Hierarchy, FindAndComponentQueries) {
  SceneObject* root = SceneObject::Create("Bg");
  SceneObject* gold = SceneObject::Create("Panel", root);
  SceneObject* text = SceneObject::Create("Label", gold);
  SceneObject* twin = SceneObject::Create("Label", gold);
  // Panel goes inactive before the probes are added, so both labels below it count as inactive
  // while Bg stays active.
  gold->SetActive(false);
  auto* deep = text->AddComponent<Probe>();
  auto* top = root->AddComponent<Probe>();
  twin->AddComponent<Probe>();

  EXPECT_EQ(root->Find("Panel/Label"), text) << "the first child of a name, inactive included";
  EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
  // A trailing slash adds no further step to the path.
  EXPECT_EQ(root->Find("Panel/Label/"), text);
  EXPECT_EQ(text->Path(), "Bg/Panel/Label");

  EXPECT_EQ(root->GetComponentInChildren<Probe>(), top) << "self first";
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u) << "inactive branch skipped";
  // The three are the probe on Bg and one on each Label.
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 3u);
  // The downward search returns at once on an inactive object and does not look at its children.
  EXPECT_EQ(gold->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(gold->GetComponentInChildren<Probe>(true), deep);
  EXPECT_EQ(text->GetComponentInParent<Probe>(true), deep);
  // Label and Panel are inactive, but the upward walk passes over them and goes on to Bg, since an
  // active ancestor can stand above inactive objects.
  EXPECT_EQ(text->GetComponentInParent<engine::Behaviour>(), top) << "inactive objects skipped";
  EXPECT_EQ(gold->GetComponentInParent<Probe>(true), top);
  EXPECT_EQ(text->GetComponent<engine::Behaviour>(), deep) << "finds subclasses";
  EXPECT_EQ(text->GetComponents<Probe>().size(), 1u);
  EXPECT_THROW(text->SetLayer(32), std::out_of_range);
}

TEST_F(Hierarchy, SceneLookups) {
  auto& sm = engine::SceneManager::Instance();
  SceneObject* game = SceneObject::Create("GameRoot");
  game->SetTag("GameRoot");
  SceneObject* level = SceneObject::Create("LevelRoot", game);
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  SceneObject* sleeping = SceneObject::Create("Sleeping");
  sleeping->SetTag("MainCamera");
  // Sleeping shares its tag with the camera, so a tag lookup that let inactive objects in would
  // count two.
  sleeping->SetActive(false);
  sleeping->AddComponent<Probe>();
  SceneObject* kept = SceneObject::Create("Kept");
  kept->AddComponent<Probe>();
  // Moves Kept out of the active scene, so finding it below shows that the lookups cover more than
  // that scene.
  sm.DontDestroyOnLoad(kept);

  EXPECT_EQ(sm.FindObjectByName("LevelRoot"), level);
  EXPECT_EQ(sm.FindObjectByName("Sleeping"), nullptr) << "active objects only";
  EXPECT_EQ(sm.FindObjectByName("Kept"), kept) << "the keep-alive scene is searched too";
  EXPECT_EQ(sm.FindWithTag("MainCamera"), cam);
  EXPECT_EQ(sm.FindObjectsWithTag("MainCamera").size(), 1u);
  EXPECT_EQ(sm.FindByPath("GameRoot/LevelRoot"), level);
  EXPECT_EQ(sm.FindByPath("Sleeping"), nullptr);
  EXPECT_EQ(sm.FindByPath("Sleeping", true), sleeping);
  // Only Kept's probe is on an active object; passing true adds the one on Sleeping.
  EXPECT_EQ(sm.FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(sm.FindObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(sm.FindObjectOfType<Probe>(), kept->GetComponent<Probe>());
  EXPECT_EQ(kept->scene().name, "DontDestroyOnLoad");
  // LevelRoot is a child, so its scene is the one its root GameRoot belongs to.
  EXPECT_EQ(level->scene(), sm.GetActiveScene());
}

}  // namespace
