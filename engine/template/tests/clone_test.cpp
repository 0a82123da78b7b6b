/*
 * Copies live object trees with Instantiate and compares each copy with its original. The door
 * test changes the original after loading it, so a copy made from the template's stored values
 * would fail. Other tests cover where a copy is placed and what remains after a copy fails. Type
 * registration in the fixture must come before any copy, because components are copied through
 * their registered fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/template/template.h"
#include "engine/template/tests/widgets.h"

namespace {

using engine::Instantiate;
using engine::SceneObject;
using engine::Template;
using enginetest::Journal;
using templatetest::Widget;
using testing::ElementsAre;

class Clone : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    templatetest::RegisterTypes();
    engine::Resources::SetRoot(REDBLUE_FIXTURES "/resources");
  }
};

TEST_F(Clone, CopiesFieldsAndRedirectsInnerReferences) {
  SceneObject* door = Instantiate("ComponentPrefb/Door");
  ASSERT_TRUE(door);
  SceneObject* outside = SceneObject::Create("Outside");
  auto* w = door->GetComponent<Widget>();
  w->count = 42;  // changed at run time: the copy takes the live value
  // The door starts with three points, so this one lands at index 3. It is the entry that refers
  // outside the door's subtree and must be kept as it is.
  w->points.push_back(outside);
  door->GetComponent<Widget>()->SetEnabled(false);
  // Drops the entries from building the original, so the last check sees those of the copy alone.
  Journal().clear();

  SceneObject* holder = SceneObject::Create("Holder");
  SceneObject* copy = Instantiate(door, holder);
  ASSERT_TRUE(copy);
  // Each instantiation appends its own suffix: "Door" became "Door(Clone)" when built from the
  // template, and copying that adds a second one.
  EXPECT_EQ(copy->name(), "Door(Clone)(Clone)");
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->transform().localPosition(), door->transform().localPosition());
  EXPECT_EQ(copy->layer(), 5);
  ASSERT_EQ(copy->componentCount(), 2u);
  auto* cw = copy->GetComponent<Widget>();
  EXPECT_EQ(cw->count, 42);
  EXPECT_EQ(cw->label, "门");
  // Being disabled does not hold back Awake: the journal check below still expects an entry for
  // this widget.
  EXPECT_FALSE(cw->enabled());
  EXPECT_EQ(cw->target.Get(), copy->Find("menMask/men")) << "inner references point into the copy";
  EXPECT_EQ(cw->partner.Get(), copy->Find("Other")->GetComponent<Widget>());
  ASSERT_EQ(cw->points.size(), 4u);
  EXPECT_EQ(cw->points[0].Get(), copy);
  EXPECT_EQ(cw->points[3].Get(), outside) << "outer references stay";
  EXPECT_FALSE(copy->Find("menMask")->activeSelf());
  EXPECT_FALSE(copy->Find("menMask/men")->GetComponent<Widget>()->enabled());
  // Awake runs for the active part of the copy, after the fields are in.
  EXPECT_THAT(Journal(), ElementsAre("Door(Clone)(Clone):Awake target=men", "Other:Awake target=null"));
}

TEST_F(Clone, PlacementRules) {
  SceneObject* p = SceneObject::Create("P");
  p->transform().SetLocalPosition({1, 0, 0});
  SceneObject* original = SceneObject::Create("O", p);
  original->transform().SetLocalPosition({4, 0, 0});  // world (5, 0, 0)
  SceneObject* target = SceneObject::Create("T");
  target->transform().SetLocalPosition({10, 0, 0});

  EXPECT_EQ(Instantiate(original, target)->transform().position(), engine::Vector3(14, 0, 0)) << "local kept";
  // The parent is at x 10, so keeping world x 5 gives the copy a local x of -5, where the call
  // above kept local 4 and reached 14.
  EXPECT_EQ(Instantiate(original, target, true)->transform().position(), engine::Vector3(5, 0, 0)) << "world kept";
  // Without a parent the world placement is taken even though worldPositionStays is false: x is 5,
  // not the local 4.
  SceneObject* loose = Instantiate(original);
  EXPECT_EQ(loose->parent(), nullptr);
  EXPECT_EQ(loose->transform().position(), engine::Vector3(5, 0, 0));
}

class Unregistered : public engine::Component {};

TEST_F(Clone, UnregisteredComponentTypeIsAnErrorAndLeavesNothing) {
  SceneObject* o = SceneObject::Create("Odd");
  // The unregistered type sits on the child, so the error has to carry a path below the copied
  // root.
  SceneObject::Create("Child", o)->AddComponent<Unregistered>();
  // Counted after "Odd" exists, so an equal count after the throw means no partial copy stayed
  // behind as a root.
  std::size_t roots = engine::SceneManager::Instance().AllRootObjects().size();
  try {
    Instantiate(o);
    ADD_FAILURE() << "no error";
  } catch (const engine::TemplateError& e) {
    EXPECT_EQ(e.node(), "Odd/Child");
    EXPECT_THAT(e.reason(), testing::HasSubstr("Unregistered"));
  }
  EXPECT_EQ(engine::SceneManager::Instance().AllRootObjects().size(), roots);
  EXPECT_TRUE(ErrorContains("Unregistered"));
}

}  // namespace
