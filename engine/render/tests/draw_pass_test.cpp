// The draw pass on the headless software renderer: where sprites land, what the culling
// mask and the sort keep out or put on top, sprite orientation and draw modes, clear
// flags, render textures, image effects, sprites loaded from resources and templates, and
// bounds.

#include "engine/render/draw_pass.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/render/image_effect.h"
#include "engine/render/image_file.h"
#include "engine/render/render_texture.h"
#include "engine/render/tests/drawing_support.h"
#include "engine/resources/resources.h"
#include "engine/template/template.h"

namespace {

namespace fs = std::filesystem;
using namespace drawingtest;
using engine::SpriteDrawMode;
using engine::Vector3;

using DrawPassTest = DrawingTest;

TEST_F(DrawPassTest, ASpriteLandsWhereTheCameraShowsIt) {
  DesignCamera();
  // The camera pass has to be registered with the renderer, since the frames drawn below go
  // through the renderer's passes.
  EXPECT_TRUE(engine::Renderer::DrawPasses().Contains(&engine::DrawCameras));
  SpriteAt(Solid(kRed), {100, 100, 0});
  Draw();
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(96, 96), kRed);
  EXPECT_EQ(At(103, 103), kRed);
  EXPECT_EQ(At(108, 100), kBlack);
  EXPECT_EQ(At(100, 92), kBlack);

  // Through the engine's frame: the drivers draw in the draw phase the same way.
  engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Draw,
                                             std::function<void()>([this] { renderer->DrawFrame(); }));
  // Frame runs the Draw handler set above; the picture is then captured again so that At reads
  // this frame and not the earlier one.
  engine::Engine::Instance().Frame(1.0 / 60);
  frame = renderer->CaptureFrame();
  EXPECT_EQ(At(100, 100), kRed);
}

TEST_F(DrawPassTest, CullingMaskAndInactiveOrDisabledRenderersStayOut) {
  engine::Camera* cam = DesignCamera();
  // The last two arguments are the sorting order and the object's layer, so this sprite is on
  // layer 8 while the other two stay on layer 0.
  SpriteAt(Solid(kRed), {100, 100, 0}, 0, 8);
  engine::SpriteRenderer* hidden = SpriteAt(Solid(kGreen), {300, 100, 0});
  engine::SpriteRenderer* off = SpriteAt(Solid(kBlue), {500, 100, 0});
  hidden->sceneObject()->SetActive(false);
  off->SetEnabled(false);
  // Clearing bit 8 hides the red sprite alone. The green and blue ones are on a layer the camera
  // sees, so their absence is due to the inactive object and the disabled renderer.
  cam->SetCullingMask(~(1 << 8));
  Draw();
  EXPECT_EQ(At(100, 100), kBlack);
  EXPECT_EQ(At(300, 100), kBlack);
  EXPECT_EQ(At(500, 100), kBlack);
  cam->SetCullingMask(1 << 8);
  hidden->sceneObject()->SetActive(true);
  off->SetEnabled(true);
  Draw();
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(300, 100), kBlack);  // layer 0 is not in the mask now
}

TEST_F(DrawPassTest, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
  engine::SortingLayers::Set({"Back", "Default", "Front"});
  struct Case {
    const char* what;
    const char* redLayer;
    int redOrder;
    float redZ;
    const char* greenLayer;
    int greenOrder;
    float greenZ;
    std::uint32_t top;
  };
  // Both sprites cover the same spot, so the colour there tells which was drawn last. The camera
  // looks towards positive z, which makes the smaller z the nearer one. In the "beats" rows the
  // weaker key favours the other sprite: at order 2 against 1, red wins although it is 10 units
  // farther away. In the last row the unknown layer takes the place of "Default", 1, which is
  // above "Back" at 0 whatever green's order.
  const Case cases[] = {
      {"higher order on top", "Default", 1, 0, "Default", 0, 0, kRed},
      {"lower order below", "Default", -1, 0, "Default", 0, 0, kGreen},
      {"order beats distance", "Default", 2, 5, "Default", 1, -5, kRed},
      {"nearer on top at the same order", "Default", 0, -1, "Default", 0, 1, kRed},
      {"farther below at the same order", "Default", 0, 3, "Default", 0, 1, kGreen},
      {"layer beats order", "Front", -10, 0, "Default", 10, 0, kRed},
      {"an unknown layer sorts as Default", "NoSuchLayer", 0, 0, "Back", 5, 0, kRed},
  };
  DesignCamera();
  for (const Case& c : cases) {
    engine::SpriteRenderer* red = SpriteAt(Solid(kRed), {200, 200, c.redZ}, c.redOrder);
    engine::SpriteRenderer* green = SpriteAt(Solid(kGreen), {200, 200, c.greenZ}, c.greenOrder);
    red->SetSortingLayerName(c.redLayer);
    green->SetSortingLayerName(c.greenLayer);
    Draw();
    EXPECT_EQ(At(200, 200), c.top) << c.what;
    // Both objects go before the next case; left in place, they would cover the same spot as its
    // sprites.
    engine::DestroyImmediate(red->sceneObject());
    engine::DestroyImmediate(green->sceneObject());
  }
  // An empty list becomes just "Default", because Set puts that name in when it is absent.
  engine::SortingLayers::Set({});
}

TEST_F(DrawPassTest, FlipsTurnsAndMirrorsShowTheRightCorners) {
  DesignCamera();
  constexpr std::uint32_t kWhite = 0xFFFFFFFF;
  // 20 x 20 units in quarters: red top-left, blue top-right, green bottom-left, white
  // bottom-right.
  std::vector<std::uint32_t> texels;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) texels.push_back(y < 10 ? (x < 10 ? kRed : kBlue) : (x < 10 ? kGreen : kWhite));
  // At one pixel per unit and a centred pivot the picture spans 390..410 by 290..310 around (400,
  // 300), so probes 5 units off the centre fall in the middle of each quarter.
  auto sprite = engine::Sprite::Create(Picture(20, 20, texels), nullptr, {0.5f, 0.5f}, 1);
  struct Case {
    const char* what;
    bool flipX, flipY;
    float turn;
    float scaleX;
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
  };
  // A positive turn is counter-clockwise: after 90 degrees the top-right blue is at the top left
  // and the top-left red at the bottom left. A scale of -1 reaches the renderer as a half turn
  // plus a vertical flip, which together make a left-right mirror; with flipX on top the two
  // mirrors cancel and the plain picture returns.
  const Case cases[] = {
      {"plain", false, false, 0, 1, kRed, kBlue, kGreen, kWhite},
      {"flipX", true, false, 0, 1, kBlue, kRed, kWhite, kGreen},
      {"flipY", false, true, 0, 1, kGreen, kWhite, kRed, kBlue},
      {"half turn", false, false, 180, 1, kWhite, kGreen, kBlue, kRed},
      {"quarter turn", false, false, 90, 1, kBlue, kWhite, kRed, kGreen},
      {"mirrored by scale", false, false, 0, -1, kBlue, kRed, kWhite, kGreen},
      {"flipX and mirrored", true, false, 0, -1, kRed, kBlue, kGreen, kWhite},
      {"flipY and mirrored", false, true, 0, -1, kWhite, kGreen, kBlue, kRed},
  };
  for (const Case& c : cases) {
    engine::SpriteRenderer* r = SpriteAt(sprite, {400, 300, 0});
    r->SetFlipX(c.flipX);
    r->SetFlipY(c.flipY);
    r->transform()->SetLocalEulerAngles({0, 0, c.turn});
    r->transform()->SetLocalScale({c.scaleX, 1, 1});
    Draw();
    EXPECT_EQ(At(395, 305), c.topLeft) << c.what;
    EXPECT_EQ(At(405, 305), c.topRight) << c.what;
    EXPECT_EQ(At(395, 295), c.bottomLeft) << c.what;
    EXPECT_EQ(At(405, 295), c.bottomRight) << c.what;
    engine::DestroyImmediate(r->sceneObject());
  }
  // A quarter turn of a wide sprite stands it up.
  auto wide = engine::Sprite::Create(Picture(2, 1, {kRed, kBlue}), nullptr, {0.5f, 0.5f}, 0.1f);
  // The sprite is 20 by 10 units. Turned, it is 10 wide and 20 high, with its left texel, red, at
  // the bottom; x = 393 is 7 from the centre and so outside the half width of 5.
  engine::SpriteRenderer* r = SpriteAt(wide, {400, 300, 0});
  r->transform()->SetLocalEulerAngles({0, 0, 90});
  Draw();
  EXPECT_EQ(At(400, 293), kRed);
  EXPECT_EQ(At(400, 306), kBlue);
  EXPECT_EQ(At(393, 300), kBlack);  // 10 wide now
}

TEST_F(DrawPassTest, SlicedTiledAndOffsetDrawModes) {
  DesignCamera();
  // 3 x 3 texels, 10 units each; corners red, edges green, middle blue; border 1 texel.
  const std::vector<std::uint32_t> nine = {kRed, kGreen, kRed, kGreen, kBlue, kGreen, kRed, kGreen, kRed};
  auto sliced = engine::Sprite::Create(Picture(3, 3, nine), nullptr, {0, 0}, 0.1f, {1, 1, 1, 1});
  engine::SpriteRenderer* s = SpriteAt(sliced, {100, 100, 0});
  // The object's position is the area's lower-left corner, as the pivot is (0, 0). Of the 100 by
  // 60 area the borders take 10 units on every side, which leaves the blue middle 110..190 by
  // 110..150; the probe at (112, 112) is just inside it.
  s->SetDrawMode(SpriteDrawMode::Sliced);
  s->SetSize({100, 60});
  // Two texels: red then blue, tiled at 10 units per texel.
  auto pair = engine::Sprite::Create(Picture(2, 1, {kRed, kBlue}), nullptr, {0, 0}, 0.1f);
  engine::SpriteRenderer* t = SpriteAt(pair, {300, 100, 0});
  // A tile is 2 texels at 10 units, so 20 units wide. A width of 50 holds two whole tiles and 10
  // units of a third, which shows 2 * 10 / 20 = 1 texel, the red one.
  t->SetDrawMode(SpriteDrawMode::Tiled);
  t->SetSize({50, 10});
  // Four texels shifted by a quarter of the texture: sampling starts at the second.
  auto four = engine::Sprite::Create(Picture(4, 1, {kRed, kGreen, kBlue, kBlack}), nullptr, {0, 0}, 0.1f);
  engine::SpriteRenderer* o = SpriteAt(four, {500, 100, 0});
  // A quarter of 4 texels moves the start of sampling to texel 1. The run then passes the end of
  // the rect and is split: texels 1 to 3 over the first 30 units, texel 0 over the last 10.
  o->SetMainTextureOffset({0.25f, 0});
  Draw();

  struct Probe {
    const char* what;
    float x, y;
    std::uint32_t colour;
  };
  const Probe probes[] = {
      {"sliced corner keeps its size", 105, 105, kRed},
      {"sliced top-right corner", 195, 155, kRed},
      {"sliced left edge", 105, 130, kGreen},
      {"sliced bottom edge", 150, 105, kGreen},
      {"sliced middle stretched", 150, 130, kBlue},
      {"sliced middle near the border", 112, 112, kBlue},
      {"outside the sliced area", 205, 130, kBlack},
      {"tile 1", 305, 105, kRed},
      {"tile 1, second texel", 315, 105, kBlue},
      {"tile 2", 325, 105, kRed},
      {"tile 2, second texel", 335, 105, kBlue},
      {"last tile cut to its first texel", 345, 105, kRed},
      {"after the tiles", 355, 105, kBlack},
      {"offset: second texel first", 505, 105, kGreen},
      {"offset: third texel second", 515, 105, kBlue},
      {"offset: the first texel wraps round to the end", 535, 105, kRed},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
  // Three runs across and one row up; the sprite has no border, so no border pieces are added.
  EXPECT_EQ(t->Pieces().size(), 3u);

  // Bounds cover the drawn area, in world space.
  const engine::Bounds b = s->bounds();
  EXPECT_NEAR(b.center.x, 150, 1e-3f);
  EXPECT_NEAR(b.center.y, 130, 1e-3f);
  EXPECT_NEAR(b.size.x, 100, 1e-3f);
  EXPECT_NEAR(b.size.y, 60, 1e-3f);
  // Scale applies before the turn: the 100 by 60 area becomes 200 by 60 and then stands upright,
  // so its world box is 60 wide and 200 high.
  s->transform()->SetLocalEulerAngles({0, 0, 90});
  s->transform()->SetLocalScale({2, 1, 1});
  EXPECT_NEAR(s->bounds().size.x, 60, 1e-3f);
  EXPECT_NEAR(s->bounds().size.y, 200, 1e-3f);
  engine::SpriteRenderer* empty = SpriteAt(nullptr, {7, 8, 9});
  // With no sprite the box collapses to a point, but it still sits at the object's position and
  // not at the origin.
  EXPECT_EQ(empty->bounds().size, Vector3());
  EXPECT_EQ(empty->bounds().center, Vector3(7, 8, 9));
}

TEST_F(DrawPassTest, APerspectiveCameraDrawsFartherSpritesSmaller) {
  // Fov 90 from 375 units away shows the z = 0 plane exactly as the design camera does.
  engine::Camera* cam = DesignCamera();
  cam->SetOrthographic(false);
  cam->SetFieldOfView(90);
  // At 90 degrees half the view's height equals the distance, and 375 is half of the 750 design
  // height.
  cam->transform()->SetPosition({667, 375, -375});
  SpriteAt(Solid(kRed, 20, 20), {100, 100, 0});
  // It is 750 units from the camera, so its offset from the view's centre halves too: x = 667 -
  // 267 / 2 = 533.5 and y = 375 - 75 / 2 = 337.5. Its 20 units shrink to 10, ending at x = 538.5,
  // between the probes at 537 and 541.
  SpriteAt(Solid(kGreen, 20, 20), {400, 300, 375});  // twice as far: half the size, pulled to the centre
  // Its depth is -25, below the near plane, so Draw returns before projecting it to a mirrored
  // spot.
  SpriteAt(Solid(kBlue, 20, 20), {800, 300, -400});  // behind the camera
  Draw();
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(108, 100), kRed);
  EXPECT_EQ(At(533, 337), kGreen);
  EXPECT_EQ(At(537, 337), kGreen);
  EXPECT_EQ(At(541, 337), kBlack);
  // Nothing may be left where the sprite would land without perspective.
  EXPECT_EQ(At(400, 300), kBlack);
  EXPECT_EQ(At(800, 300), kBlack);
}

TEST_F(DrawPassTest, AViewportRectClearsAndDrawsOnlyItsPart) {
  // The right half of the screen shows world x 333.5..1000.5.
  engine::Camera* cam = DesignCamera();
  // The viewport is 667 pixels wide at one pixel per unit around x = 667, so world x 333.5 falls
  // on screen x 667.
  cam->SetRect({0.5f, 0, 0.5f, 1});
  cam->SetBackgroundColor({128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1});
  // On screen the sprite would cover 617..717; the cut leaves 667..717, which is why 640 is black
  // and 690 and 712 are red.
  SpriteAt(Solid(kRed, 100, 20), {333.5f, 375, 0});  // half of it left of the viewport
  engine::SpriteRenderer* turned = SpriteAt(Solid(kGreen, 100, 20), {333.5f, 200, 0});
  turned->SetFlipX(true);
  // A half turn goes through the clipping path as a flip in both directions. Together with flipX
  // the horizontal flips cancel, and the cut must still fall at the viewport's left edge.
  turned->transform()->SetLocalEulerAngles({0, 0, 180});
  Draw();
  // The camera's grey background must stay inside its viewport too.
  EXPECT_EQ(At(100, 100), kBlack);
  EXPECT_EQ(At(1000, 100), 0x808080FF);
  EXPECT_EQ(At(640, 375), kBlack);
  EXPECT_EQ(At(690, 375), kRed);
  EXPECT_EQ(At(712, 375), kRed);
  EXPECT_EQ(At(640, 200), kBlack);
  EXPECT_EQ(At(690, 200), kGreen);
}

TEST_F(DrawPassTest, CamerasDrawInDepthOrderAsTheirClearFlagsSay) {
  struct Case {
    engine::CameraClearFlags secondFlags;
    std::uint32_t atFirstSprite;
  };
  for (const Case& c : {Case{engine::CameraClearFlags::Depth, kRed}, Case{engine::CameraClearFlags::Nothing, kRed},
                        Case{engine::CameraClearFlags::SolidColor, 0x808080FF}}) {
    // This camera is created first and would also draw first if creation order decided; its depth
    // of 1 has to put it after the other.
    engine::Camera* second = DesignCamera("Second");
    second->SetDepth(1);
    // The two cameras see separate layers, so the red sprite comes from the first camera alone and
    // survives only when the second does not clear colour.
    second->SetCullingMask(1 << 9);
    second->SetClearFlags(c.secondFlags);
    // The alpha is 0, yet the expected screen pixel is opaque grey, 0x808080FF.
    second->SetBackgroundColor({128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 0});
    engine::Camera* first = DesignCamera("First");  // enabled later, drawn first by depth
    first->SetCullingMask(1 << 0);
    SpriteAt(Solid(kRed), {100, 100, 0});
    SpriteAt(Solid(kGreen), {300, 100, 0}, 0, 9);
    Draw();
    EXPECT_EQ(At(100, 100), c.atFirstSprite);
    EXPECT_EQ(At(300, 100), kGreen);
    // The next case builds its own two cameras and sprites and must not meet these.
    engine::Engine::Instance().Reset();
  }
}

TEST_F(DrawPassTest, RenderTexturesTakeTheirCamerasPicture) {
  EXPECT_THROW(engine::RenderTexture(0, 10), std::invalid_argument);
  auto target = std::make_shared<engine::RenderTexture>(100, 50);
  EXPECT_EQ(target->ReadPixels().PixelRgba(5, 5), 0u);  // transparent until rendered into

  // A camera over world (0, 0)..(100, 50) into the texture; a red sprite in its lower left.
  engine::SceneObject* o = engine::SceneObject::Create("RT camera");
  o->transform().SetPosition({50, 25, -10});
  auto* cam = o->AddComponent<engine::Camera>();
  // A half height of 25 on a 100 by 50 texture makes one unit one pixel, with world (0, 0) at the
  // lower-left corner. World y = 10 is therefore row 49 - 10 = 39 counted from the top.
  cam->SetOrthographicSize(25);
  cam->SetBackgroundColor({0, 0, 1, 1});
  cam->SetTargetTexture(target);
  SpriteAt(Solid(kRed), {10, 10, 0});
  DesignCamera()->SetDepth(-1);

  Draw();  // the frame's pass renders the target camera too
  const engine::FrameCapture pixels = target->ReadPixels();
  ASSERT_EQ(pixels.width, 100);
  ASSERT_EQ(pixels.height, 50);
  EXPECT_EQ(pixels.PixelRgba(10, 39), kRed);  // y from the top
  EXPECT_EQ(pixels.PixelRgba(60, 20), kBlue);
  EXPECT_EQ(At(10, 10), kRed);  // the screen camera sees the sprite as well
  // The target camera's blue background must not reach the screen.
  EXPECT_EQ(At(60, 200), kBlack);

  auto texture = target->ToTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->PixelRgba(10, 39), kRed);

  // Rendering once without a clear keeps what was there.
  cam->SetClearFlags(engine::CameraClearFlags::Nothing);
  SpriteAt(Solid(kGreen), {80, 10, 0});
  // Render draws this camera at once, without a frame. Red and blue left from the earlier pass and
  // the new green must all be in the texture afterwards.
  cam->Render();
  EXPECT_EQ(target->ReadPixels().PixelRgba(10, 39), kRed);
  EXPECT_EQ(target->ReadPixels().PixelRgba(80, 39), kGreen);
  EXPECT_EQ(target->ReadPixels().PixelRgba(60, 20), kBlue);

  target->Release();
  EXPECT_FALSE(target->IsCreated());
  // Reading after the release still works and gives transparent pixels, as before the first
  // rendering.
  EXPECT_EQ(target->ReadPixels().PixelRgba(60, 20), 0u);
}

// A scratch resource folder for one test. The constructor only creates it and remembers the
// current root; the test switches with SetRoot once its files are written, and the destructor
// switches back.
class TempResources {
 public:
  TempResources() : previous_(engine::Resources::Root()) {
    std::string pattern = (fs::temp_directory_path() / "drawing-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
    // literal.
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "sprites");
  }
  ~TempResources() {
    engine::Resources::SetRoot(previous_);
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing, which inside a
    // destructor would end the program.
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk when
  // Write returns.
  void Write(const char* name, const std::string& text) const { std::ofstream(root_ / name) << text; }

 private:
  fs::path previous_;
  fs::path root_;
};

TEST_F(DrawPassTest, SpritesLoadFromResourcesAndTemplates) {
  TempResources res;
  // 4 x 2 pixels: the left two green, the right two red; the sprite is the right half.
  engine::FrameCapture png{4, 2, Pixels({kGreen, kGreen, kRed, kRed, kGreen, kGreen, kRed, kRed})};
  ASSERT_TRUE(engine::SavePng(png, (res.root() / "sprites/pair.png").string()));
  // The rect is 2 by 2 pixels, and at 0.1 pixels per unit that gives a size of 20 by 20 units.
  res.Write("sprites/pair.sprite.json", R"({"rect": [2, 0, 2, 2], "pivot": [0, 0], "pixelsPerUnit": 0.1})");
  ASSERT_TRUE(engine::SavePng(png, (res.root() / "sprites/plain.png").string()));
  ASSERT_TRUE(engine::SavePng(png, (res.root() / "sprites/broken.png").string()));
  res.Write("sprites/broken.sprite.json", R"({"pivot": "middle"})");
  engine::Resources::SetRoot(res.root());

  // The path differs in case from the file on disk; the lower-case load below must return the very
  // same sprite.
  auto pair = engine::Sprite::Load("Sprites/Pair");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->rect(), (engine::RectF{2, 0, 2, 2}));
  EXPECT_EQ(pair->size(), (engine::Vector2{20, 20}));
  EXPECT_EQ(engine::Sprite::Load("sprites/pair"), pair);  // cached while held
  auto plain = engine::Sprite::Load("sprites/plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->pivot(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(plain->pixelsPerUnit(), engine::Sprite::kDefaultPixelsPerUnit);
  // A pivot that is text fails the number check, and the whole sprite is refused rather than
  // loaded with a default pivot.
  EXPECT_EQ(engine::Sprite::Load("sprites/broken"), nullptr);
  EXPECT_EQ(engine::Sprite::Load("sprites/missing"), nullptr);

  const char* json = R"({"name": "Thing", "transform": {"position": [600, 400, 0]},
    "components": [{"type": "SpriteRenderer", "sprite": "sprites/pair", "sortingOrder": 3,
                    "color": [1, 1, 1, 1], "drawMode": "Simple"}]})";
  engine::SceneObject* thing = engine::Instantiate(*engine::Template::Parse(json, "thing.json"));
  auto* r = thing->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  // The template's field goes through the same cache, and pair keeps the sprite alive, so the
  // pointers are equal.
  EXPECT_EQ(r->sprite(), pair);
  EXPECT_EQ(r->sortingOrder(), 3);
  DesignCamera();
  Draw();
  // The pivot (0, 0) puts the lower-left corner at (600, 400), so the picture covers 600..620 by
  // 400..420. Red throughout shows that the green left half of the file is cut away.
  EXPECT_EQ(At(605, 405), kRed);
  EXPECT_EQ(At(615, 415), kRed);
  EXPECT_EQ(At(595, 405), kBlack);

  try {
    // The missing path has to fail while the template is parsed, before anything is instantiated,
    // and the error must name the field.
    engine::Template::Parse(R"({"name": "T", "components": [{"type": "SpriteRenderer", "sprite": "sprites/none"}]})",
                            "t.json");
    ADD_FAILURE() << "a missing sprite must not load";
  } catch (const engine::TemplateError& e) {
    EXPECT_EQ(e.field(), "sprite");
  }
}

// Writes the picture's left-right mirror, or paints its left half.
class MirrorEffect : public engine::ImageEffect {
 public:
  // Counts the runs, so that a skipped effect can be told from one that ran without visible
  // result.
  int calls = 0;
  void OnRenderImage(const engine::FrameCapture& source, engine::FrameCapture& destination) override {
    ++calls;
    // Column x is copied from column width - 1 - x: in a picture 1334 wide, column 100 ends up at
    // 1233.
    for (int y = 0; y < source.height; ++y)
      for (int x = 0; x < source.width; ++x)
        for (int c = 0; c < 4; ++c)
          destination.rgba[(static_cast<std::size_t>(y) * source.width + x) * 4 + c] =
              source.rgba[(static_cast<std::size_t>(y) * source.width + (source.width - 1 - x)) * 4 + c];
  }
};
// Paints kGreen byte by byte: the constant holds red in its highest byte, so channel c is found by
// shifting right by 24 - 8 * c, down to alpha at shift 0.
class FillEffect : public engine::ImageEffect {
 public:
  bool resize = false;
  // Green over the left half.
  void OnRenderImage(const engine::FrameCapture&, engine::FrameCapture& destination) override {
    for (int y = 0; y < destination.height; ++y)
      for (int x = 0; x < destination.width / 2; ++x)
        for (int c = 0; c < 4; ++c)
          destination.rgba[(static_cast<std::size_t>(y) * destination.width + x) * 4 + c] =
              static_cast<std::uint8_t>(kGreen >> (24 - 8 * c));
    // The width changes while the pixel buffer does not, which gives the caller a picture of the
    // wrong size.
    if (resize) destination.width /= 2;
  }
};

TEST_F(DrawPassTest, ImageEffectsOnACameraRewriteItsPictureInOrderOnScreenAndInATexture) {
  engine::Camera* cam = DesignCamera();
  SpriteAt(Solid(kRed), {100, 100, 0});
  auto* mirror = cam->sceneObject()->AddComponent<MirrorEffect>();
  Draw();
  EXPECT_EQ(mirror->calls, 1);
  EXPECT_EQ(At(100, 100), kBlack);
  EXPECT_EQ(At(1333 - 100, 100), kRed);

  // A disabled effect leaves the picture alone.
  mirror->SetEnabled(false);
  Draw();
  EXPECT_EQ(mirror->calls, 1);
  EXPECT_EQ(At(100, 100), kRed);

  // Effects run in component order: the mirror, then the fill over the mirrored picture.
  mirror->SetEnabled(true);
  auto* fill = cam->sceneObject()->AddComponent<FillEffect>();
  // The mirror moves red to 1233 and the fill then covers columns 0..666. In the opposite order
  // the green half would have been mirrored to the right, over 1233.
  Draw();
  EXPECT_EQ(At(100, 100), kGreen);
  EXPECT_EQ(At(1333 - 100, 100), kRed) << "the mirror ran first";
  // An effect that writes a picture of another size leaves the camera's picture as drawn.
  fill->resize = true;
  Draw();
  // Red is back at its unmirrored place, so the mirror's result is dropped along with the fill's.
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(1333 - 100, 100), kBlack);
  engine::DestroyImmediate(fill);

  // A camera drawing after the effect's camera is not touched by it.
  engine::Camera* later = DesignCamera("Later");
  later->SetDepth(1);
  // Clearing depth alone keeps the first camera's mirrored picture underneath.
  later->SetClearFlags(engine::CameraClearFlags::Depth);
  later->SetCullingMask(1 << 3);
  SpriteAt(Solid(kBlue), {300, 100, 0}, 0, 3);
  // Without this the first camera would draw the blue sprite of layer 3 too, and its mirrored copy
  // would show at 1033.
  cam->SetCullingMask(1);
  Draw();
  EXPECT_EQ(At(300, 100), kBlue);
  EXPECT_EQ(At(1333 - 300, 100), kBlack);

  // Into a render texture: the texture holds the rewritten picture.
  auto target = std::make_shared<engine::RenderTexture>(100, 50);
  engine::SceneObject* o = engine::SceneObject::Create("RT camera");
  o->transform().SetPosition({50, 25, -10});
  auto* rtCam = o->AddComponent<engine::Camera>();
  rtCam->SetOrthographicSize(25);
  rtCam->SetBackgroundColor({0, 0, 1, 1});
  rtCam->SetTargetTexture(target);
  // This camera sees layer 0, where the new red sprite is; the one at (100, 100) lies above its
  // 50-unit-high view.
  rtCam->SetCullingMask(1);
  o->AddComponent<MirrorEffect>();
  SpriteAt(Solid(kRed), {10, 10, 0});
  rtCam->Render();
  const engine::FrameCapture pixels = target->ReadPixels();
  // In a texture 100 wide the mirror takes column 10 to 89 and leaves the blue background at 10.
  EXPECT_EQ(pixels.PixelRgba(99 - 10, 39), kRed);
  EXPECT_EQ(pixels.PixelRgba(10, 39), kBlue);
}

}  // namespace
