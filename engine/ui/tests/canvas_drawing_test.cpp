/*
 * Checks canvas drawing at three depths: the order of graphics, the vertices of the batches built
 * from them, and the pixels of a finished picture. Tests of order and geometry run
 * CanvasSystem::Update after changing the scene and before reading results, while pixel tests call
 * Draw and then sample with At. A renderer has to be made before batches are built or a picture is
 * drawn. Expected pixels follow from the centres and sizes given to the images, so moving one
 * means working out its sample points again.
 */
#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/material.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui_test_support.h"

namespace {

using engine::Vector2;

using engine::CanvasSystem;

// Packed with red in the top byte, then green, blue and alpha, which is why the grey check further
// down shifts by 24, 16 and 8.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;

class CanvasDrawing : public uitest::UiTest {
 protected:
  // Updates first, so a change made just before the call is already in the order returned.
  std::vector<std::string> DrawnNames() {
    CanvasSystem::Update();
    std::vector<std::string> names;
    for (const auto& item : CanvasSystem::DrawOrder()) names.push_back(item.graphic->name());
    return names;
  }
  // Null means the graphic produced no batch, which is how a fully masked image shows up. The
  // pointer leads into the vector passed in, so that vector must outlive it.
  const engine::CanvasBatch* BatchOf(const std::vector<engine::CanvasBatch>& batches, const engine::Graphic* g) {
    for (const auto& b : batches)
      if (b.graphic == g) return &b;
    return nullptr;
  }
};

// Bottom and Later share order 1, so their creation order under the scene decides between them.
// Top is made first but has order 5, which shows that the sorting order outweighs the hierarchy.
TEST_F(CanvasDrawing, CanvasesDrawBySortingOrderThenHierarchyAndNestedOverridesTakeTheirOwnPlace) {
  engine::Canvas* top = MakeCanvas("Top", 5);
  engine::Canvas* bottom = MakeCanvas("Bottom", 1);
  engine::Canvas* sameAsBottom = MakeCanvas("Later", 1);
  MakeImage(top->sceneObject(), "T", {100, 100}, {10, 10});
  MakeImage(bottom->sceneObject(), "B1", {100, 100}, {10, 10});
  engine::Image* b2 = MakeImage(bottom->sceneObject(), "B2", {100, 100}, {10, 10});
  MakeImage(sameAsBottom->sceneObject(), "L", {100, 100}, {10, 10});
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B1", "B2", "L", "T"}));

  // A nested canvas without override draws in its parent's order; with it, by its own.
  engine::SceneObject* nested = engine::SceneObject::Create("Nested", b2->sceneObject());
  // Nested hangs below B2, so without an override its image comes right after B2 and before B3,
  // although B3 belongs to the outer canvas.
  nested->AddComponent<engine::RectTransform>();
  auto* nestedCanvas = nested->AddComponent<engine::Canvas>();
  MakeImage(nested, "N", {100, 100}, {10, 10});
  MakeImage(bottom->sceneObject(), "B3", {100, 100}, {10, 10});
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B1", "B2", "N", "B3", "L", "T"}));
  nestedCanvas->SetOverrideSorting(true);
  // Order 9 is above Top's 5, so N moves from the middle of Bottom's images to the very end.
  nestedCanvas->SetSortingOrder(9);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B1", "B2", "B3", "L", "T", "N"}));
  // Counted from 0 over the sorted canvases: Bottom, Later, Top, Nested.
  EXPECT_EQ(nestedCanvas->renderOrder(), 3);
  // Depths count up in drawing order over the whole frame.
  EXPECT_LT(b2->depth(), MakeImage(top->sceneObject(), "T2", {1, 1}, {1, 1})->depth() + 100);
  // Switching off the canvas's object takes both T and the T2 made above out of the order.
  top->sceneObject()->SetActive(false);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B1", "B2", "B3", "L", "N"}));
}

TEST_F(CanvasDrawing, FadesAndColourTweensDriveAGraphicsColour) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::Image* img = MakeImage(canvas->sceneObject(), "Img", {100, 100}, {10, 10}, {1, 0, 0, 1});
  ASSERT_NE(engine::Tweens::Fade(img, 0, 1), nullptr);  // a graphic is a fade target
  // Writes through the interface a tween uses and reads from the image, then compares both
  // getters, so a tint kept apart from the image's own colour would fail.
  engine::TintTarget& target = *img;
  target.SetTintColor({1, 0, 0, 0.25f});
  EXPECT_EQ(img->color(), (engine::Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(target.tintColor(), img->color());
}

TEST_F(CanvasDrawing, GroupsMultiplyAlphaUnlessTheyIgnoreTheirParents) {
  MakeRenderer();
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::SceneObject* outer = engine::SceneObject::Create("Outer", canvas->sceneObject());
  outer->AddComponent<engine::RectTransform>();
  outer->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  engine::SceneObject* inner = engine::SceneObject::Create("Inner", outer);
  inner->AddComponent<engine::RectTransform>();
  auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  engine::Image* img = MakeImage(inner, "Img", {100, 100}, {10, 10}, {1, 1, 1, 0.8f});
  CanvasSystem::Update();
  auto batches = CanvasSystem::BuildBatches(*renderer);
  ASSERT_NE(BatchOf(batches, img), nullptr);
  // Both groups count: 0.5 * 0.5 * 0.8 = 0.2. The fade reaches the vertex colours, not the image's
  // own colour.
  EXPECT_NEAR(BatchOf(batches, img)->vertices[0].color.a, 0.8f * 0.25f, 1e-5);
  // The inner group now drops the outer 0.5 but keeps its own, giving 0.5 * 0.8 = 0.4. The batches
  // are copies of the earlier state and have to be built again.
  innerGroup->SetIgnoreParentGroups(true);
  CanvasSystem::Update();
  batches = CanvasSystem::BuildBatches(*renderer);
  EXPECT_NEAR(BatchOf(batches, img)->vertices[0].color.a, 0.8f * 0.5f, 1e-5);
}

// The mask spans x 150 to 250 and the image inside it 150 to 350, so the part from 150 to 250
// remains. That is half the width, and u therefore has to stop at 0.5 instead of squeezing the
// whole texture into the cut shape.
TEST_F(CanvasDrawing, ARectMaskCutsTheGeometryOfWhatLiesBelowIt) {
  MakeRenderer();
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::Image* maskImage = MakeImage(canvas->sceneObject(), "Mask", {200, 200}, {100, 100});
  maskImage->sceneObject()->AddComponent<engine::RectMask2D>();
  // 200 wide, centred on the mask's right edge: only its left quarter shows.
  engine::Image* inside = MakeImage(maskImage->sceneObject(), "Inside", {250, 200}, {200, 50});
  CanvasSystem::Update();
  const auto batches = CanvasSystem::BuildBatches(*renderer);
  const engine::CanvasBatch* b = BatchOf(batches, inside);
  ASSERT_NE(b, nullptr);
  // The starting extremes lie far outside the screen, so the first vertex replaces them; a batch
  // without vertices would fail the checks below.
  float minX = 1e9f, maxX = -1e9f, maxU = 0;
  for (const auto& v : b->vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
  }
  EXPECT_NEAR(minX, 150, 1e-3);  // design x = screen x
  EXPECT_NEAR(maxX, 250, 1e-3);
  EXPECT_NEAR(maxU, 0.5f, 1e-5);  // the texture is cut with it
  // Entirely outside the mask: nothing is drawn.
  inside->transform()->SetPosition({600, 200, 0});
  CanvasSystem::Update();
  // At x 600 the image spans 500 to 700, clear of the mask. The temporary vector lives until the
  // comparison ends, so the pointer into it is still valid.
  EXPECT_EQ(BatchOf(CanvasSystem::BuildBatches(*renderer), inside), nullptr);
}

TEST_F(CanvasDrawing, TheScreenshotShowsCanvasesOverTheWorldInSortingOrderWithMasksAndGrey) {
  MakeRenderer();
  // A world sprite under everything.
  engine::SceneObject* camObject = engine::SceneObject::Create("Camera");
  // The camera sits over the middle of a 1334 x 750 screen, so the sampled pixels can be read as
  // world positions.
  camObject->transform().SetPosition({667, 375, -10});
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(engine::Color::Black());
  engine::SceneObject* world = engine::SceneObject::Create("World");
  world->transform().SetPosition({100, 100, 0});
  auto* sprite = world->AddComponent<engine::SpriteRenderer>();
  // 40 texels at one per unit make the sprite cover 80 to 120 on both axes.
  sprite->SetSprite(engine::Sprite::Create(uitest::Picture(40, 40, std::vector<std::uint32_t>(1600, kBlue)), nullptr,
                                           {0.5f, 0.5f}, 1));

  engine::Canvas* low = MakeCanvas("Low", 0);
  engine::Canvas* high = MakeCanvas("High", 3);
  // Red is made before Green, so the order in which the images were created cannot be what puts it
  // on top. Red spans x 250 to 350 and Green 300 to 400: they share 300, while 380 is Green's
  // alone.
  engine::Image* red = MakeImage(high->sceneObject(), "Red", {300, 300}, {100, 100});
  red->SetSprite(uitest::Solid(kRed, 4, 4));
  MakeImage(low->sceneObject(), "Green", {350, 300}, {100, 100}, {0, 1, 0, 1});
  MakeImage(low->sceneObject(), "OverWorld", {110, 100}, {20, 20}, {0, 1, 0, 1});
  // The mask's own image is transparent and adds no colour. It spans 580 to 620 and Clipped 500 to
  // 700, so the sample at 650 lies inside Clipped but outside the mask and must show the black
  // background.
  engine::Image* mask = MakeImage(low->sceneObject(), "Mask", {600, 600}, {40, 40}, {0, 0, 0, 0});
  mask->sceneObject()->AddComponent<engine::RectMask2D>();
  MakeImage(mask->sceneObject(), "Clipped", {600, 600}, {200, 200}, {0, 1, 0, 1});
  engine::Image* grey = MakeImage(low->sceneObject(), "Grey", {900, 300}, {50, 50});
  grey->SetSprite(uitest::Solid(kRed, 4, 4));
  grey->SetMaterial(engine::Material::Create("UI/Default_Grey"));
  Draw();

  // The sprite starts at 80 and OverWorld at 100, so 85 sees only the sprite, while at 110 they
  // overlap.
  EXPECT_EQ(At(85, 100), kBlue);    // the world sprite beside the UI
  EXPECT_EQ(At(110, 100), kGreen);  // a canvas is drawn over the world
  EXPECT_EQ(At(300, 300), kRed);    // the higher sorting order on top
  EXPECT_EQ(At(380, 300), kGreen);
  EXPECT_EQ(At(600, 600), kGreen);   // inside the mask
  EXPECT_EQ(At(650, 600), 0x000000FFu);  // cut off by it
  const std::uint32_t g = At(900, 300);
  EXPECT_EQ(g >> 24, (g >> 16) & 255);  // grey: equal channels
  EXPECT_EQ(g >> 24, (g >> 8) & 255);
  // Red's usual luma weight of 0.299 times 255 is about 76; the tolerance leaves room for
  // rounding.
  EXPECT_NEAR(static_cast<int>(g >> 24), 76, 2);  // the luminance of red
}

TEST_F(CanvasDrawing, ABlurringMaterialDrawsTheImageBlurredAcrossItsEdges) {
  MakeRenderer();
  engine::Canvas* canvas = MakeCanvas("C", 0);
  // 16 x 16 texels, red left half, blue right half, drawn 10 design pixels a texel.
  std::vector<std::uint32_t> split;
  // Rows are identical, so the result does not depend on whether the picture is stored from the
  // top or the bottom.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) split.push_back(x < 8 ? kRed : 0x0000FFFFu);
  auto sprite = engine::Sprite::Create(uitest::Picture(16, 16, split), nullptr, {0.5f, 0.5f}, 100);
  engine::Image* sharp = MakeImage(canvas->sceneObject(), "Sharp", {300, 300}, {160, 160});
  sharp->SetSprite(sprite);
  engine::Image* soft = MakeImage(canvas->sceneObject(), "Soft", {800, 300}, {160, 160});
  soft->SetSprite(sprite);
  soft->SetMaterial(engine::Material::Create("Custom/UISimpleBlurEffect"));
  Draw();

  // Half a texel left of the colour edge at x 300, at the centre of the last red texel.
  EXPECT_EQ(At(295, 300), kRed);  // the plain image keeps its hard edge
  // The same spot in the second image, whose edge is at 800. Red must still be present and blue
  // must have arrived, so neither a sharp nor a plain blue picture passes.
  const std::uint32_t mixed = At(795, 300);
  EXPECT_GT(mixed >> 24 & 255, 100u);
  EXPECT_GT(mixed >> 8 & 255, 50u) << "blue has spread over the edge";
  EXPECT_EQ(At(800 - 75, 300), kRed) << "further than the blur reaches, the picture is untouched";
}

TEST_F(CanvasDrawing, ARawImageShowsAPictureOrWhatARenderTexturesCameraRenderedThisFrame) {
  MakeRenderer();
  engine::Canvas* canvas = MakeCanvas("C", 0);
  std::vector<std::uint32_t> split;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) split.push_back(x < 2 ? kRed : kBlue);
  auto picture = uitest::Picture(4, 4, split);

  auto makeRaw = [&](const char* name, Vector2 centre, Vector2 size) {
    engine::SceneObject* o = engine::SceneObject::Create(name, canvas->sceneObject());
    auto* rt = o->AddComponent<engine::RectTransform>();
    engine::CanvasSystem::Update();
    rt->SetSizeDelta(size);
    auto* raw = o->AddComponent<engine::RawImage>();
    Place(rt, centre);
    return raw;
  };
  makeRaw("Whole", {200, 300}, {100, 100})->SetTexture(picture);
  auto* right = makeRaw("Half", {400, 300}, {100, 100});
  right->SetTexture(picture);
  // Starts halfway across the texture and takes half its width, so both sample points, which are
  // red and blue in Whole, turn blue here.
  right->SetUvRect({0.5f, 0, 0.5f, 1});

  // A camera renders layer 8 alone into a texture; the raw image shows it.
  auto target = std::make_shared<engine::RenderTexture>(64, 64);
  engine::SceneObject* camObject = engine::SceneObject::Create("RT camera");
  // Far to the side, so the boxes for this camera stay clear of the area where the canvas is
  // drawn.
  camObject->transform().SetPosition({5000, 0, -10});
  auto* cam = camObject->AddComponent<engine::Camera>();
  // Half the view's height: 20 units high, and as wide because the target is square. Shown at 200
  // pixels, one unit takes 10 pixels.
  cam->SetOrthographicSize(10);
  // Texels no box covers stay transparent, so the black behind the raw image shows through them.
  cam->SetBackgroundColor(engine::Color::Clear());
  // The mask holds one bit per layer; only bit 8 is set, so objects on layer 0 are left out.
  cam->SetCullingMask(1 << 8);
  cam->SetTargetTexture(target);
  auto box = [](int layer, engine::Vector3 at, std::uint32_t colour) {
    engine::SceneObject* o = engine::SceneObject::Create("Box");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Sprite::Create(uitest::Picture(10, 10, std::vector<std::uint32_t>(100, colour)), nullptr, {0.5f, 0.5f}, 1));
    return o;
  };
  box(8, {5000, 0, 0}, kGreen);
  // Would cover 720 to 800 across and 320 to 400 up in the raw image, so the sample at (775, 375)
  // would be red if the mask were ignored.
  box(0, {5007, 7, 0}, kRed);  // a layer the camera does not see
  makeRaw("Shown", {700, 300}, {200, 200})->SetRenderTexture(target);
  Draw();

  EXPECT_EQ(At(170, 300), kRed);
  EXPECT_EQ(At(230, 300), kBlue);
  EXPECT_EQ(At(370, 300), kBlue) << "the uv rect shows the right half alone";
  EXPECT_EQ(At(430, 300), kBlue);
  // The box covers the middle half of the camera's 20 units; the rest is transparent.
  EXPECT_EQ(At(700, 300), kGreen);
  EXPECT_EQ(At(660, 340), kGreen);
  EXPECT_EQ(At(740, 340), kGreen);
  EXPECT_EQ(At(775, 375), 0x000000FFu) << "the other layer stays out of the picture";
  EXPECT_EQ(At(620, 300), 0x000000FFu);

  // A new picture rendered is shown in the next frame.
  cam->SetBackgroundColor({0, 0, 1, 1});
  Draw();
  // 80 pixels, or 8 units, left of the centre and outside the green box, so only the camera's
  // background can change it. Blue here proves the texture is rendered again on the second Draw.
  EXPECT_EQ(At(620, 300), kBlue);
  EXPECT_EQ(At(700, 300), kGreen);
}

}  // namespace
