// An instance of a template shown in a raw image through the off-screen camera: pixels of
// a headless frame at known places, the instance replaced and removed, the roots placed
// apart, and everything the component made freed with it.

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/log/log_store.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "ui/form/ui_form.h"
#include "ui/widget/obj_3d_2_ui.h"
#include "ui/widget/tests/widget_fixture.h"

namespace widgettest {
namespace {

struct Rgb {
  int r, g, b;
};

// Draws through a software renderer with two box pictures of its own, so that expected colours are
// known exactly. Tests call SetData, then Show for a fresh capture, then read it with At.
class Obj3D2UITest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // Root positions are counted in state shared by the component's instances; without the reset,
    // the 21000 expected of the first root would depend on the tests run before.
    UGUI::Obj3D2UI::ResetForTesting();
    std::filesystem::create_directories(root_ / "resources/UI");
    ASSERT_TRUE(engine::SavePng(SolidFrame(230, 30, 30), (root_ / "resources/UI/obj3d_red.png").string()));
    ASSERT_TRUE(engine::SavePng(SolidFrame(30, 200, 30), (root_ / "resources/UI/obj3d_green.png").string()));
    // The index is rebuilt after both pictures are written, so that the templates can find them by
    // their resource path.
    engine::Resources::RebuildIndex();
    renderer = engine::Renderer::CreateSoftware(engine::Renderer::kDesignWidth, engine::Renderer::kDesignHeight);
    ASSERT_NE(renderer, nullptr);
    engine::Renderer::SetCurrent(renderer.get());
    engine::LogStore::Instance().ClearRecent();
  }
  void TearDown() override {
    // Cleared before the renderer is freed, so that the global pointer does not outlive what it
    // points to.
    engine::Renderer::SetCurrent(nullptr);
    renderer.reset();
    WidgetFixture::TearDown();
  }
  static engine::FrameCapture SolidFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    engine::FrameCapture f;
    f.width = f.height = 16;
    for (int i = 0; i < 16 * 16; ++i) f.rgba.insert(f.rgba.end(), {r, g, b, 255});
    return f;
  }
  static std::shared_ptr<const engine::Template> Tpl(const char* path) { return engine::Template::Load(path); }

  // The form's raw image: 200 x 200 at the centre of the screen.
  UGUI::Obj3D2UI* OpenShown() {
    UGUI::CUIForm* form = Open("Canvas_Obj3D");
    if (!form) return nullptr;
    ui().Update();
    // Drops whatever opening the form logged, so a later check that Logged is empty speaks for the
    // component's own work.
    engine::LogStore::Instance().ClearRecent();
    return form->sceneObject()->Find("Shown")->GetComponent<UGUI::Obj3D2UI>();
  }
  // Every line logged since the form opened.
  static std::string Logged() {
    std::string all;
    for (const engine::LogEntry& e : engine::LogStore::Instance().Recent()) all += e.message + "\n";
    return all;
  }
  // A frame through the loop, then drawn.
  void Show() {
    // The loop runs before the drawing, so changes made since the last call take effect in the
    // captured picture. At reads this capture, and keeps reading the old one until Show is called
    // again.
    Frames(1);
    renderer->DrawFrame();
    frame = renderer->CaptureFrame();
  }
  // Screen pixel (x, y), y up from the bottom-left corner.
  Rgb At(int x, int y) const {
    // Captured rows count from the top, so y is turned over: with a height of 750, y 0 reads row
    // 749.
    const std::uint32_t p = frame.PixelRgba(x, engine::Renderer::kDesignHeight - 1 - y);
    // Red is in the highest byte and alpha in the lowest: 0xE61E1EFF gives 230, 30, 30.
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
  }
  void ExpectNear(Rgb got, Rgb want, const char* where) const {
    EXPECT_NEAR(got.r, want.r, 4) << where;
    EXPECT_NEAR(got.g, want.g, 4) << where;
    EXPECT_NEAR(got.b, want.b, 4) << where;
  }

  // What the screen shows where the raw image is transparent or absent.
  static constexpr Rgb kBg{26, 26, 77};
  static constexpr Rgb kRed{230, 30, 30};
  static constexpr Rgb kGreen{30, 200, 30};
  // In front of the camera, inside its far plane.
  static constexpr engine::Vector3 kPos{0, 0, 10};

  std::unique_ptr<engine::Renderer> renderer;
  engine::FrameCapture frame;
};

TEST_F(Obj3D2UITest, TheInstanceIsShownInTheRawImageAndReplaced) {
  UGUI::Obj3D2UI* shown = OpenShown();
  ASSERT_NE(shown, nullptr);
  // The box is 16 units wide; a camera 32 units high shows it over the middle half.
  shown->SetData(Tpl("UI3D/box_red"), 16, 100, kPos, UGUI::enUI3DType::eNone);
  ASSERT_NE(shown->renderObj(), nullptr);
  ASSERT_NE(shown->camera(), nullptr);
  EXPECT_EQ(shown->camera()->targetTexture(), shown->texture());
  // The form's component works with a 128 pixel texture; those built without a size in
  // RootsStandApartAndAreMadeOnce get 512.
  EXPECT_EQ(shown->texture()->width(), 128);
  // The root takes the instance's name and changes it when the instance is replaced, though the
  // root object itself stays.
  EXPECT_EQ(shown->rootObj()->name(), "BoxRed(Clone)");
  EXPECT_EQ(shown->renderObj()->transform().localPosition(), kPos);
  // The size is half the height of the view, so 16 shows 32 units from top to bottom.
  EXPECT_EQ(shown->camera()->orthographicSize(), 16);
  EXPECT_EQ(shown->camera()->farClipPlane(), 100);
  EXPECT_EQ(shown->uiImage()->material(), engine::Material::Default());

  // Something on another layer right in front of the camera stays out of the picture.
  engine::SceneObject* other = engine::SceneObject::Create("Other");
  // Ten units to the right and at depth 5, nearer than the box at depth 10, so without the layer
  // mask it would cover part of the picture.
  other->transform().SetPosition(shown->rootObj()->transform().position() + engine::Vector3{10, 0, 5});
  auto* otherSprite = other->AddComponent<engine::SpriteRenderer>();
  otherSprite->SetSprite(Solid(16, 16, 255));
  // 16 pixels at 100 per unit are 0.16 units; scaled by 100 the sprite is 16 units wide, as wide
  // as the box.
  other->transform().SetLocalScale({100, 100, 1});

  Show();
  // The raw image covers x 567 to 767 and shows 32 units in 200 pixels, 6.25 each. The box's 16
  // units are therefore 100 pixels, x 617 to 717 and y 325 to 425; (622, 330) lies 5 pixels inside
  // a corner and (607, 375) 10 pixels left of it.
  ExpectNear(At(667, 375), kRed, "the box at the image's centre");
  ExpectNear(At(622, 330), kRed, "near the box's corner");
  ExpectNear(At(607, 375), kBg, "the texture around the box is transparent");
  // The sprite's centre would be at 667 + 62.5 = 729.5, covering x 679.5 to 779.5, so this point
  // is right of the box but within both the sprite and the raw image.
  ExpectNear(At(740, 420), kBg, "where the other layer's sprite would be");
  ExpectNear(At(500, 375), kBg, "outside the raw image");

  engine::SceneObject* first = shown->renderObj();
  // The reference turns false once its object is destroyed, whereas the raw pointer could not be
  // tested after that.
  const engine::Ref<engine::SceneObject> firstRef(first);
  shown->SetData(Tpl("UI3D/box_green"), 16, 100, kPos, UGUI::enUI3DType::eNone);
  Show();
  EXPECT_FALSE(firstRef) << "the previous instance is destroyed";
  EXPECT_EQ(shown->rootObj()->name(), "BoxGreen(Clone)");
  ExpectNear(At(667, 375), kGreen, "the new instance");

  // Beyond the far plane the instance is cut away.
  shown->SetData(Tpl("UI3D/box_green"), 16, 5, kPos, UGUI::enUI3DType::eNone);
  Show();
  // The instance still stands at depth 10, but the far plane is now at 5.
  ExpectNear(At(667, 375), kBg, "beyond the far plane");

  const engine::Ref<engine::SceneObject> greenRef(shown->renderObj());
  shown->SetData(nullptr, 16, 100, kPos, UGUI::enUI3DType::eNone);
  // The component lets go of the instance at once; the object itself is checked after a frame has
  // run.
  EXPECT_EQ(shown->renderObj(), nullptr);
  Show();
  EXPECT_FALSE(greenRef);
  ExpectNear(At(667, 375), kBg, "no template shows nothing");
  EXPECT_EQ(Logged(), "");
}

TEST_F(Obj3D2UITest, TheInstanceGoesToThe3DUILayerAndParticlesGetTheirMaterial) {
  UGUI::Obj3D2UI* shown = OpenShown();
  ASSERT_NE(shown, nullptr);
  shown->SetData(Tpl("UI3D/box_red"), 16, 100, kPos, UGUI::enUI3DType::eParticle);
  engine::SceneObject* box = shown->renderObj();
  ASSERT_NE(box, nullptr);
  // The instance's layer and the camera's mask have to agree: the mask has the single bit 8 set,
  // which also keeps objects on other layers out of the picture.
  EXPECT_EQ(box->layer(), 8);
  engine::SceneObject* hidden = box->Find("Hidden");
  ASSERT_NE(hidden, nullptr);
  // The layer change reaches inactive children without switching them on.
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(hidden->layer(), 8) << "inactive children move too";
  EXPECT_EQ(shown->camera()->cullingMask(), 1 << 8);
  ASSERT_NE(shown->particleMaterial(), nullptr);
  EXPECT_EQ(shown->uiImage()->material(), shown->particleMaterial());
  EXPECT_EQ(shown->particleMaterial()->shader(), "Framework/UGUI/Obj3D2UI");
  EXPECT_EQ(Logged(), "") << "a shader we do not have is not worth a line";
  // The particle material still draws the picture.
  Show();
  ExpectNear(At(667, 375), kRed, "drawn with the particle material");

  shown->SetData(Tpl("UI3D/box_red"), 16, 100, kPos, UGUI::enUI3DType::eNone);
  // The material follows the type given to the latest SetData, so going back to eNone takes the
  // particle material off the image.
  EXPECT_EQ(shown->uiImage()->material(), engine::Material::Default());
}

TEST_F(Obj3D2UITest, RootsStandApartAndAreMadeOnce) {
  std::vector<UGUI::Obj3D2UI*> all;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* o = Build(R"({"name": "O", "rectTransform": {},
        "components": [{"type": "RawImage"}, {"type": "Obj3D2UI"}]})");
    all.push_back(o->GetComponent<UGUI::Obj3D2UI>());
    all.back()->SetData(Tpl("UI3D/box_red"), 16, 100, kPos, UGUI::enUI3DType::eNone);
  }
  // Roots are 1000 units apart along x, starting at 21000. They share one layer, so the distance,
  // not the mask, keeps an instance out of its neighbours' cameras.
  EXPECT_EQ(all[0]->rootObj()->transform().position(), (engine::Vector3{21000, 20000, 0}));
  EXPECT_EQ(all[1]->rootObj()->transform().position().x, 22000);
  EXPECT_EQ(all[2]->rootObj()->transform().position().x, 23000);
  engine::SceneObject* roots = engine::SceneManager::Instance().FindObjectByName("3DUIRoot");
  ASSERT_NE(roots, nullptr);
  EXPECT_EQ(roots->childCount(), 3u);
  EXPECT_EQ(all[0]->rootObj()->parent(), roots);
  EXPECT_EQ(all[0]->texture()->width(), 512);

  // A second SetData keeps the root, the camera and the texture.
  engine::SceneObject* root = all[0]->rootObj();
  const auto texture = all[0]->texture();
  all[0]->SetData(Tpl("UI3D/box_green"), 16, 100, kPos, UGUI::enUI3DType::eNone);
  // Code that holds the root or the texture can go on using them after the instance is replaced.
  EXPECT_EQ(all[0]->rootObj(), root);
  EXPECT_EQ(all[0]->texture(), texture);
  EXPECT_EQ(roots->childCount(), 3u);

  // Without a raw image there is nothing to show the picture in.
  engine::SceneObject* bare = Build(R"({"name": "Bare", "components": [{"type": "Obj3D2UI"}]})");
  EXPECT_THROW(bare->GetComponent<UGUI::Obj3D2UI>()->SetData(Tpl("UI3D/box_red"), 16, 100, kPos,
                                                            UGUI::enUI3DType::eNone),
               std::logic_error);
  // The exception comes without a fourth root being left behind under the shared parent.
  EXPECT_EQ(roots->childCount(), 3u);
}

TEST_F(Obj3D2UITest, DisablingSwitchesTheRootAndDestroyingFreesWhatItMade) {
  engine::SceneObject* o = Build(R"({"name": "O", "rectTransform": {},
      "components": [{"type": "RawImage"}, {"type": "Obj3D2UI"}]})");
  auto* shown = o->GetComponent<UGUI::Obj3D2UI>();
  shown->SetData(Tpl("UI3D/box_red"), 16, 100, kPos, UGUI::enUI3DType::eParticle);
  // References and weak pointers watch without owning. A shared pointer held here would keep the
  // texture or the material alive and the expiry checks below would fail.
  const engine::Ref<engine::SceneObject> root(shown->rootObj());
  const engine::Ref<engine::SceneObject> box(shown->renderObj());
  const engine::Ref<engine::Camera> camera(shown->camera());
  const std::weak_ptr<engine::RenderTexture> texture = shown->texture();
  const std::weak_ptr<engine::Material> material = shown->particleMaterial();

  shown->SetEnabled(false);
  EXPECT_FALSE(root->activeSelf());
  // Switching the root off takes its camera out of the list of live cameras, though the camera
  // object still exists.
  const std::vector<engine::Camera*> live = engine::Camera::allCameras();
  EXPECT_TRUE(std::find(live.begin(), live.end(), camera.Get()) == live.end()) << "its camera stops rendering";
  shown->SetEnabled(true);
  EXPECT_TRUE(root->activeSelf());

  engine::Destroy(o);
  // Gives the destruction a frame to finish before the objects are looked for.
  Frames(1);
  EXPECT_FALSE(root);
  EXPECT_FALSE(box);
  EXPECT_FALSE(camera);
  EXPECT_TRUE(texture.expired());
  EXPECT_TRUE(material.expired());
  // Looking up by name also finds leftovers that none of the references above point to.
  EXPECT_EQ(engine::SceneManager::Instance().FindObjectByName("GameObject3d2UI"), nullptr);
  EXPECT_EQ(engine::SceneManager::Instance().FindObjectByName("BoxRed(Clone)"), nullptr);
}

}  // namespace
}  // namespace widgettest
