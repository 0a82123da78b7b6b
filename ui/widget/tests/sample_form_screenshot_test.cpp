// A sample form opened through the form manager and drawn by the software renderer: its
// background, a sprite image and a greyed copy, a title, a vertical list and a half-full
// progress bar are where the form puts them. Pixels are checked at known places.

#include <cstdint>
#include <filesystem>

#include "content/atlas/c_ui_grey.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"
#include "ui/form/ui_form.h"
#include "ui/widget/progress_bar.h"
#include "ui/widget/tests/widget_fixture.h"

namespace widgettest {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb Of(std::uint32_t rgba) {
  return {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xFF), static_cast<int>((rgba >> 8) & 0xFF)};
}

class SampleFormScreenshot : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // A plain red sprite of our own for the two icons.
    engine::FrameCapture red;
    red.width = red.height = 16;
    for (int i = 0; i < 16 * 16; ++i) red.rgba.insert(red.rgba.end(), {230, 30, 30, 255});
    std::filesystem::create_directories(root_ / "resources/UI");
    ASSERT_TRUE(engine::SavePng(red, (root_ / "resources/UI/sample_red.png").string()));
    engine::Resources::RebuildIndex();
    renderer = engine::Renderer::CreateSoftware(engine::Renderer::kDesignWidth, engine::Renderer::kDesignHeight);
    ASSERT_NE(renderer, nullptr);
    engine::Renderer::SetCurrent(renderer.get());
  }
  void TearDown() override {
    engine::Renderer::SetCurrent(nullptr);
    renderer.reset();
    WidgetFixture::TearDown();
  }
  // Screen pixel (x, y), y up from the bottom-left corner.
  Rgb At(int x, int y) const { return Of(frame.PixelRgba(x, engine::Renderer::kDesignHeight - 1 - y)); }
  static void ExpectNear(Rgb got, Rgb want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 3) << where;
    EXPECT_NEAR(got.g, want.g, 3) << where;
    EXPECT_NEAR(got.b, want.b, 3) << where;
  }

  std::unique_ptr<engine::Renderer> renderer;
  engine::FrameCapture frame;
};

TEST_F(SampleFormScreenshot, TheFormsPartsAreDrawnWhereTheFormPutsThem) {
  UGUI::CUIForm* form = Open("Canvas_Sample");
  ASSERT_NE(form, nullptr);
  ui().Update();
  auto* bar = form->sceneObject()->Find("Bar")->GetComponent<UGUI::ProgressBar>();
  ASSERT_NE(bar, nullptr);
  bar->SetValue(0.5f);
  auto* greyIcon = form->sceneObject()->Find("GreyIcon")->GetComponent<engine::Image>();
  auto* grey = greyIcon->sceneObject()->AddComponent<CUIGrey>();
  grey->Init(greyIcon);
  grey->SetGrey(true);
  Frames(2);
  renderer->DrawFrame();
  frame = renderer->CaptureFrame();
  ASSERT_FALSE(frame.Empty());
  engine::SavePng(frame, "sample_form.png");

  const Rgb bg{26, 26, 77};
  ExpectNear(At(20, 20), bg, "background corner");
  ExpectNear(At(1300, 700), bg, "background corner");

  // Icons centred at (217, 475) and (417, 475), 120 px wide.
  ExpectNear(At(217, 475), {230, 30, 30}, "icon");
  ExpectNear(At(160, 420), {230, 30, 30}, "icon near its corner");
  ExpectNear(At(150, 475), bg, "left of the icon");
  const Rgb greyed = At(417, 475);
  EXPECT_NEAR(greyed.r, greyed.g, 2) << "the greyed icon has no hue";
  EXPECT_NEAR(greyed.g, greyed.b, 2);
  EXPECT_GT(greyed.r, 40) << "greyed, not blacked out";
  EXPECT_LT(greyed.r, 200);

  // The list: three 60 px rows from the top of its 240 px rect (centre (967, 435)), 20 px
  // apart, so rows at y 495..555, 415..475, 335..395 and the rest of the rect empty.
  ExpectNear(At(967, 525), {255, 0, 0}, "first row");
  ExpectNear(At(967, 445), {0, 255, 0}, "second row");
  ExpectNear(At(967, 365), {0, 0, 255}, "third row");
  ExpectNear(At(967, 485), bg, "gap between rows");
  ExpectNear(At(967, 325), bg, "below the last row");
  ExpectNear(At(830, 525), {255, 0, 0}, "rows span the list's width");
  ExpectNear(At(810, 525), bg, "left of the list");

  // The bar: 600 x 40 centred at (667, 175), filled to the middle.
  ExpectNear(At(400, 175), {255, 204, 0}, "filled part");
  ExpectNear(At(660, 175), {255, 204, 0}, "filled up to the middle");
  ExpectNear(At(680, 175), {51, 51, 51}, "empty part");
  ExpectNear(At(950, 175), {51, 51, 51}, "empty part");
  ExpectNear(At(400, 200), bg, "the fill stays inside the bar");
  ExpectNear(At(362, 175), bg, "left of the bar");

  // The title: light glyph pixels inside its box, none far outside it.
  int lit = 0;
  for (int x = 317; x < 1017; x += 2)
    for (int y = 605; y < 705; y += 2) lit += At(x, y).r > 200 && At(x, y).b > 200;
  EXPECT_GT(lit, 100) << "the title's glyphs are drawn";
  int stray = 0;
  for (int x = 317; x < 1017; x += 2) stray += At(x, 720).r > 200;
  EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace widgettest
