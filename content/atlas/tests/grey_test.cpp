// Greying UI trees: one grey component per graphic's object, one grey material per source
// material, and the original material back on restore.

#include "content/atlas/c_ui_grey.h"
#include "content/atlas/tests/atlas_fixture.h"
#include "engine/ui/image.h"

namespace atlastest {
namespace {

// Greys a small UI tree through AbAtlasMgr and checks the resulting materials and grey components,
// then checks that the shared grey materials stay the same between calls. Two graphics share one
// material and a third keeps its default, so both sharing and separation can be compared. Both
// tests create the manager before using Instance() and destroy it at the end.
TEST_F(AtlasFixture, SetGreyGreysAndRestoresEveryGraphicUnderTheObject) {
  AbAtlasMgr::CreateInstance();
  auto shared = engine::Material::Create("UI/Default");
  engine::SceneObject* root = engine::SceneObject::Create("Root");
  auto* a = root->AddComponent<engine::Image>();
  a->SetMaterial(shared);
  engine::SceneObject* child = engine::SceneObject::Create("Child", root);
  auto* b = child->AddComponent<engine::Image>();
  b->SetMaterial(shared);
  child->SetActive(false);  // inactive ones are greyed too
  engine::SceneObject* other = engine::SceneObject::Create("Other", root);
  auto* c = other->AddComponent<engine::Image>();  // the default material
  // One object already carries a grey component: it is reused.
  auto* existing = root->AddComponent<CUIGrey>();
  existing->Init(a);

  AbAtlasMgr::Instance()->SetGrey(root, true);
  for (engine::SceneObject* o : {root, child, other}) EXPECT_EQ(o->GetComponents<CUIGrey>().size(), 1u) << o->name();
  EXPECT_EQ(a->material()->shader(), "UI/Default_Grey");
  EXPECT_TRUE(a->material()->greyscale());
  EXPECT_EQ(a->material(), b->material()) << "graphics sharing a material share its grey copy";
  // The third graphic was given no material, so its grey copy comes from another source and must
  // differ from the first one's.
  EXPECT_NE(c->material(), a->material());
  EXPECT_EQ(shared->shader(), "UI/Default") << "the source material is untouched";

  AbAtlasMgr::Instance()->SetGrey(root, false);
  EXPECT_EQ(a->material(), shared);
  EXPECT_EQ(b->material(), shared);
  EXPECT_FALSE(c->material()->greyscale());
  // Greying again after a restore must reuse the components of the first round, so the count per
  // object stays at one.
  AbAtlasMgr::Instance()->SetGrey(root, true);
  for (engine::SceneObject* o : {root, child, other}) EXPECT_EQ(o->GetComponents<CUIGrey>().size(), 1u);
  AbAtlasMgr::DestroyInstance();
  // The map is static and outlives this test, so it is emptied to keep its entries out of the next
  // one.
  CUIGrey::matMap.clear();
}

TEST_F(AtlasFixture, TheSharedMaterialsAreMadeOnceWithTheirShaders) {
  AbAtlasMgr::CreateInstance();
  EXPECT_EQ(AbAtlasMgr::Instance()->defaultGreyMat()->shader(), "UI/Default_Grey");
  EXPECT_EQ(AbAtlasMgr::Instance()->defaultGreyMat(), AbAtlasMgr::Instance()->defaultGreyMat());
  EXPECT_TRUE(ShaderUtil::GrayMaterial()->greyscale());
  EXPECT_EQ(ShaderUtil::GrayMaterial(), ShaderUtil::GrayMaterial());
  EXPECT_TRUE(ShaderUtil::BlurEffevtMaterial()->blurred());
  AbAtlasMgr::DestroyInstance();
}

}  // namespace
}  // namespace atlastest
