// The progress bar: its value is clamped and drawn as a fill amount or as the bar's width.

#include "engine/ui/image.h"
#include "ui/widget/progress_bar.h"
#include "ui/widget/tests/widget_fixture.h"

namespace widgettest {
namespace {

using UGUI::ProgressBar;

// Builds a bar from a template for either drawing mode. The fill image is anchored at the left
// edge at half height, which is what the expected offsets are measured from.
class ProgressBarTest : public WidgetFixture {
 protected:
  // A 300 x 40 bar whose fill image hangs from the left edge.
  ProgressBar* MakeBar(bool fill, const char* paddings = "") {
    // The paddings text is spliced in right after the FillFlag value, so it must begin with a
    // comma; left empty, the paddings keep their default of 1.
    root = Build(std::string(R"({"name": "Bar", "rectTransform": {"sizeDelta": [300, 40]},
      "components": [{"type": "ProgressBar", "ProgressBarImage": "Fill", "FillFlag": )") +
                 (fill ? "true" : "false") + paddings + R"(}],
      "children": [{"name": "Fill", "rectTransform": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                    "pivot": [0, 0.5], "sizeDelta": [10, 10]},
                    "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"}]}]})");
    image = root->Find("Fill")->GetComponent<engine::Image>();
    return root->GetComponent<ProgressBar>();
  }
  engine::SceneObject* root = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(ProgressBarTest, ValuesAreClampedAndShownAsFillAmount) {
  ProgressBar* bar = MakeBar(true);
  // Taken before the first value is set, to show that fill mode leaves the rectangle alone.
  const engine::Vector2 sizeBefore = image->rectTransform()->sizeDelta();
  struct Case {
    float in, stored;
  };
  for (const Case& c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(c.in);
    bar->SetValue(c.in);
    EXPECT_FLOAT_EQ(bar->Value(), c.stored);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.stored);
  }
  EXPECT_EQ(image->rectTransform()->sizeDelta(), sizeBefore) << "a fill bar keeps its size";
}

TEST_F(ProgressBarTest, WithoutFillTheBarsRightEdgeFollowsTheValueInsideThePaddings) {
  struct Case {
    const char* paddings;
    float value;
    engine::Vector2 offsetMax;
  };
  // With paddings of 20 and 4, half gives x = 0.5 * (300 - 20) = 140 and y = (40 - 8) / 2 = 16.
  // The value 2 is clamped to 1 first, hence 280 and not 560. Padding is taken off the width once
  // but off the height twice.
  for (const Case& c : {Case{"", 0.5f, {149.5f, 19}}, Case{"", 1.0f, {299, 19}}, Case{"", 0.0f, {0, 19}},
                        Case{R"(, "HorizontalPadding": 20, "VerticalPadding": 4)", 0.5f, {140, 16}},
                        Case{R"(, "HorizontalPadding": 20, "VerticalPadding": 4)", 2.0f, {280, 16}}}) {
    SCOPED_TRACE(std::string(c.paddings) + " " + std::to_string(c.value));
    ProgressBar* bar = MakeBar(false, c.paddings);
    // No frame has run yet, so this relies on the build having called Awake; without the cached
    // rectangle the offset would stay as it was.
    bar->SetValue(c.value);
    const engine::Vector2 got = image->rectTransform()->offsetMax();
    EXPECT_NEAR(got.x, c.offsetMax.x, 1e-3);
    EXPECT_NEAR(got.y, c.offsetMax.y, 1e-3);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "the fill amount is left alone";
    // Frees this case's bar before MakeBar overwrites the pointer to it.
    engine::Destroy(root);
  }
}

TEST_F(ProgressBarTest, WithoutAnImageTheValueIsStillStored) {
  root = Build(R"({"name": "Bare", "rectTransform": {}, "components": [{"type": "ProgressBar", "FillFlag": true}]})");
  auto* bar = root->GetComponent<ProgressBar>();
  // Redraw returns at the missing image, before it looks at FillFlag, but the clamped value has
  // been stored by then.
  bar->SetValue(7);
  EXPECT_FLOAT_EQ(bar->Value(), 1);
}

}  // namespace
}  // namespace widgettest
