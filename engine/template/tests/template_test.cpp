/*
 * Takes templates from JSON text to built objects and checks both ends. Parsing validates the
 * whole text and throws before any object exists, and instantiating then sets the fields, connects
 * references and runs the creation hooks. The types from the widgets header must be registered
 * before a template is parsed, because entries are checked against the registry. Widgets write to
 * a shared journal when they wake, which is how the tests see the order of the hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/template/template.h"
#include "engine/template/tests/widgets.h"

namespace {

using engine::Instantiate;
using engine::SceneObject;
using engine::Template;
using engine::TemplateError;
using enginetest::Journal;
using templatetest::Marker;
using templatetest::Mode;
using templatetest::Widget;
using testing::ElementsAre;
using testing::HasSubstr;

class Templates : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    templatetest::RegisterTypes();
    engine::Resources::SetRoot(REDBLUE_FIXTURES "/resources");
  }
};

TEST_F(Templates, GoodTemplateSetsEveryFieldBeforeTheCreationHooks) {
  auto tpl = Template::Load("componentprefb/DOOR");  // any letter case
  ASSERT_TRUE(tpl);
  // Compares pointers: both spellings must reach the same cached template, so letter case plays no
  // part in the cache lookup.
  EXPECT_EQ(Template::Load("ComponentPrefb/Door"), tpl) << "loaded once, then cached";
  SceneObject* parent = SceneObject::Create("Point");
  parent->transform().SetLocalPosition({100, 0, 0});
  SceneObject* door = Instantiate(*tpl, parent);
  ASSERT_TRUE(door);

  EXPECT_EQ(door->name(), "Door(Clone)");
  EXPECT_EQ(door->parent(), parent);
  EXPECT_EQ(door->tag(), "Door");
  EXPECT_EQ(door->layer(), 5);
  EXPECT_EQ(door->transform().localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(door->transform().localScale(), engine::Vector3(2, 2, 1));
  // The parent has no rotation or scale, so world x is simply 100 + 1.
  EXPECT_NEAR(door->transform().position().x, 101, 1e-4);
  EXPECT_NEAR(door->transform().localEulerAngles().z, 90, 1e-4);

  ASSERT_EQ(door->componentCount(), 2u);
  auto* w = door->GetComponent<Widget>();
  ASSERT_TRUE(w);
  EXPECT_NE(dynamic_cast<Marker*>(door->GetComponentAt(1)), nullptr) << "component order kept";
  EXPECT_EQ(w->count, 7);
  EXPECT_FLOAT_EQ(w->speed, 1.5f);
  EXPECT_TRUE(w->flag);
  EXPECT_EQ(w->label, "门");
  EXPECT_EQ(w->size, engine::Vector2(3, 4));
  EXPECT_EQ(w->offset, engine::Vector3(1, 0, 2));
  EXPECT_FLOAT_EQ(w->tint.r, 1.0f);
  // An eight-bit channel value of 128 becomes 128 / 255, about 0.502.
  EXPECT_NEAR(w->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(w->mode, Mode::Sliced);
  EXPECT_THAT(w->steps, ElementsAre(1, 2, 3));
  EXPECT_THAT(w->words, ElementsAre("a", "b"));
  EXPECT_EQ(w->icon.path, "sprites/icon");

  SceneObject* men = door->Find("menMask/men");
  SceneObject* other = door->Find("Other");
  ASSERT_TRUE(men && other);
  EXPECT_EQ(w->target.Get(), men);
  // A component reference is written as a node path and resolves to the component of the field's
  // type on that node.
  EXPECT_EQ(w->partner.Get(), other->GetComponent<Widget>());
  ASSERT_EQ(w->points.size(), 3u);
  // The reference leads to the built object and not to anything in the shared template, so each
  // instance refers to itself.
  EXPECT_EQ(w->points[0].Get(), door);
  EXPECT_EQ(w->points[1].Get(), door->Find("menMask"));
  // An empty reference keeps its place in the list, so the size is still three and the indices do
  // not shift.
  EXPECT_FALSE(w->points[2]);
  EXPECT_EQ(other->GetComponent<Widget>()->tint, engine::Color(0, 1, 0, 1));
  EXPECT_FALSE(men->GetComponent<Widget>()->enabled());
  // Inactive through its parent "menMask", which is why its widget has no entry in the journal
  // yet.
  EXPECT_FALSE(men->activeInHierarchy());

  // Hooks ran after the fields were set, parents first; the inactive branch waits.
  EXPECT_THAT(Journal(), ElementsAre("Door(Clone):Awake target=men", "Other:Awake target=null"));
  Journal().clear();
  door->Find("menMask")->SetActive(true);
  // Activating the branch runs the Awake that was held back. The widget is disabled, so Awake
  // depends on the object being active and not on the component being enabled.
  EXPECT_THAT(Journal(), ElementsAre("men:Awake target=null"));
}

// Each case breaks one thing and lists the node, the field and a piece of the reason that must be
// reported. References to missing nodes and resources are in the table too: Parse finds them, with
// no need to instantiate.
TEST_F(Templates, LoadErrorsNameTheFileNodeAndField) {
  struct Case {
    const char* name;
    // Null selects the generated deep text, which is too long to write in the table.
    const char* json;
    // The node that holds the fault. For a child without a name that is the parent, as the child
    // has no path of its own.
    const char* node;
    // Empty when the text is not JSON at all, since there is then no node or field to name.
    const char* field;
    // Matched as a part of the message. List items count from zero, so "item 1" is the second
    // entry of [1, "x"].
    const char* reason;
  } cases[] = {
      {"unknown type", R"({"name":"R","children":[{"name":"C","components":[{"type":"Nope"}]}]})", "R/C", "type",
       "Nope"},
      {"unknown field", R"({"name":"R","components":[{"type":"Widget","colour":1}]})", "R", "colour", "Widget"},
      {"missing node", R"({"name":"R","components":[{"type":"Widget","target":"A/B"}],"children":[{"name":"A"}]})",
       "R", "target", "A/B"},
      {"node without the component",
       R"({"name":"R","components":[{"type":"Widget","partner":"A"}],"children":[{"name":"A"}]})", "R", "partner",
       "no component"},
      {"missing resource", R"({"name":"R","children":[{"name":"C","components":[{"type":"Widget","icon":"x/y"}]}]})",
       "R/C", "icon", "x/y"},
      {"wrong kind", R"({"name":"R","components":[{"type":"Widget","count":"seven"}]})", "R", "count", "integer"},
      {"unknown enum text", R"({"name":"R","components":[{"type":"Widget","mode":"Stretched"}]})", "R", "mode",
       "Stretched"},
      {"bad list item", R"({"name":"R","components":[{"type":"Widget","steps":[1,"x"]}]})", "R", "steps", "item 1"},
      {"enabled on a plain component", R"({"name":"R","components":[{"type":"Marker","enabled":false}]})", "R",
       "enabled", "Marker"},
      {"unknown node key", R"({"name":"R","colour":1})", "R", "colour", "unknown key"},
      {"child without a name", R"({"name":"R","children":[{"layer":1}]})", "R", "name", "name"},
      {"layer out of range", R"({"name":"R","layer":40})", "R", "layer", "0..31"},
      {"not JSON", R"({"name":)", "", "", "JSON"},
      {"nested too deep", nullptr, "n/n/n", "children", "deeper than 200"},
  };
  // Two hundred and one levels of "n", each the only child of the one above.
  std::string deep;
  // Each pass leaves an object and its "children" array open, and the second loop closes them in
  // the reverse order. One level more than the limit of 200 is enough to be refused.
  for (int i = 0; i < 201; ++i) deep += R"({"name":"n","children":[)";
  deep += R"({"name":"leaf"})";
  for (int i = 0; i < 201; ++i) deep += "]}";
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Without this, a message logged by an earlier case could satisfy the check for the current
    // one.
    engine::LogStore::Instance().ClearRecent();
    try {
      Template::Parse(tc.json ? std::string(tc.json) : deep, "bad.json");
      ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
      EXPECT_EQ(e.file(), "bad.json");
      if (tc.json) {
        EXPECT_EQ(e.node(), tc.node);
      } else {
        // The full path here is some two hundred segments long, so only its beginning is compared.
        EXPECT_THAT(e.node(), testing::StartsWith(tc.node));
      }
      EXPECT_EQ(e.field(), tc.field);
      EXPECT_THAT(e.reason(), HasSubstr(tc.reason));
      EXPECT_THAT(std::string(e.what()), HasSubstr("bad.json"));
      EXPECT_TRUE(ErrorContains(e.what())) << "also logged";
    }
  }
  EXPECT_TRUE(engine::SceneManager::Instance().AllRootObjects().empty()) << "nothing was built";
}

TEST_F(Templates, MissingTemplateIsLoggedAndGivesNull) {
  EXPECT_EQ(Template::Load("Nope/Nothing"), nullptr);
  // The path overload passes the null on instead of throwing, so callers must check the result.
  // Exceptions are for templates that exist but are broken.
  EXPECT_EQ(Instantiate("Nope/Nothing"), nullptr);
  EXPECT_TRUE(ErrorContains("Nope/Nothing"));
}

// "A" refers to a node under "B", which comes later in the list. References can therefore be
// connected only after the trees of both roots have been built.
TEST_F(Templates, SeveralRootsResolveReferencesByRootName) {
  auto tpl = Template::Parse(R"({"objects":[
      {"name":"A","components":[{"type":"Widget","target":"B/C"}]},
      {"name":"B","children":[{"name":"C"}]}]})",
                             "scene.json");
  // Parsing several roots is fine. It is the one-root call that refuses them, since it could
  // return only one object.
  EXPECT_THROW(Instantiate(*tpl), TemplateError);
  auto roots = engine::InstantiateAll(*tpl);
  ASSERT_EQ(roots.size(), 2u);
  // No "(Clone)" is added here, so paths that start with a root's name still match after a scene
  // is built.
  EXPECT_EQ(roots[0]->name(), "A") << "scene roots keep their names";
  EXPECT_EQ(roots[0]->GetComponent<Widget>()->target.Get(), roots[1]->Find("C"));
}

TEST_F(Templates, RectTransformComesFirst) {
  // The host's RectTransform (registered by RegisterEngineTypes, as this executable's main
  // does) goes before the node's listed components.
  const char* json = R"({"name":"UI","rectTransform":{"anchorMin":[0,1]},"components":[{"type":"Marker"}]})";
  // The parsed template is a temporary that lives until the end of this statement. The object
  // built from it is used afterwards, so it must not depend on the template staying alive.
  SceneObject* ui = Instantiate(*Template::Parse(json, "ui.json"));
  auto* rect = dynamic_cast<engine::RectTransform*>(ui->GetComponentAt(0));
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 1));
  EXPECT_TRUE(dynamic_cast<Marker*>(ui->GetComponentAt(1)));
}

}  // namespace
