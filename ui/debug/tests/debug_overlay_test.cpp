// The debug overlay from its shipped template: the frame-rate and memory readouts, the
// clamp that keeps its button inside the view, and what a click and a long press on the
// button do.

#include "ui/debug/ui_debug.h"

#include <gtest/gtest.h>

#include "engine/device/application.h"
#include "engine/scene/rect_transform.h"
#include "engine/time/time.h"
#include "ui/debug/tests/debug_panels_fixture.h"
#include "ui/form/ui_form_names.h"

namespace {

using debugtest::DebugPanelsTest;
using engine::Vector2;
using Framework::UIDebug;

class DebugOverlayTest : public DebugPanelsTest {
 protected:
  void TearDown() override {
    engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate);
    DebugPanelsTest::TearDown();
  }
  UIDebug* Open() {
    UGUI::CUIForm* form = ui().OpenForm(UGUI::UIFormName::Canvas_Debug, false, false, false);
    return form ? form->sceneObject()->GetComponent<UIDebug>() : nullptr;
  }
  // Frames until the frame number is a multiple of `n` (the memory refresh frame).
  void FramesToMultipleOf(int n) {
    do Frame(1.0 / 60); while (engine::Time::frameCount() % static_cast<std::uint64_t>(n) != 0);
  }
};

// A heap figure that does not fit 32 bits.
class BigHeap : public Framework::IGCTools {
 public:
  long long used_size() override { return 3000; }
  long long heap_size() override { return 4100; }
};

TEST_F(DebugOverlayTest, ReadoutsFollowTheTargetRateAndShowLargeMemoryWhole) {
  struct Case {
    int target;
    const char* shownMax;
    int refreshEvery;
  };
  const Case cases[] = {{-1, "60", 60}, {0, "60", 60}, {30, "30", 30}};
  for (const Case& c : cases) {
    engine::Application::SetTargetFrameRate(c.target);
    UIDebug* overlay = Open();
    ASSERT_NE(overlay, nullptr);
    overlay->allocatedBytes = [] { return 5LL * 1024 * UIDebug::N + 5; };  // 5 GiB and a bit
    overlay->reservedBytes = [] { return 6LL * 1024 * UIDebug::N; };
    overlay->gcTools = std::make_unique<BigHeap>();
    overlay->fps.currentFPS = 500;
    overlay->txtAssetMenUsed->SetText("");
    FramesToMultipleOf(c.refreshEvery);
    EXPECT_EQ(overlay->txtFpsMax->text(), c.shownMax) << c.target;
    // The current rate never shows above the target.
    EXPECT_LE(std::stoi(overlay->txtFpsCur->text()), std::stoi(c.shownMax)) << c.target;
    EXPECT_EQ(overlay->txtAssetMenUsed->text(), "5120") << c.target;
    EXPECT_EQ(overlay->txtAssetMenTotal->text(), "6144") << c.target;
    EXPECT_EQ(overlay->txtMonoMenUsed->text(), "3000");
    EXPECT_EQ(overlay->txtMonoMenTotal->text(), "4100");
    EXPECT_EQ(overlay->txtConfigTimeStamp->text(), engine::Application::Version());
    // Between refresh frames the memory texts stay as they are.
    overlay->txtAssetMenUsed->SetText("kept");
    Frame(1.0 / 60);
    if (engine::Time::frameCount() % static_cast<std::uint64_t>(c.refreshEvery) != 0) {
      EXPECT_EQ(overlay->txtAssetMenUsed->text(), "kept");
    }
    ui().CloseForm(UGUI::UIFormName::Canvas_Debug);
    Frame();
    Frame();
  }
}

TEST(DebugOverlayClamp, TheButtonStaysInsideTheView) {
  const Vector2 halfView{667, 375}, halfButton{50, 50};
  struct Case {
    Vector2 in, out;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},         {{1000, 0}, {617, 0}},     {{-1000, -500}, {-617, -325}},
      {{617, 325}, {617, 325}}, {{-300, 900}, {-300, 325}}, {{616.5f, -325.5f}, {616.5f, -325}},
  };
  for (const Case& c : cases) {
    const Vector2 got = UIDebug::ClampIntoView(c.in, halfView, halfButton);
    EXPECT_FLOAT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
    EXPECT_FLOAT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
  }
  // A button wider than the view sits at its centre line.
  EXPECT_FLOAT_EQ(UIDebug::ClampIntoView({300, 0}, {100, 100}, {150, 10}).x, 0);
}

TEST_F(DebugOverlayTest, AClickOnTheButtonOpensTheTestPanelAndALongPressDoesNot) {
  UIDebug* overlay = Open();
  ASSERT_NE(overlay, nullptr);
  Frame();
  // Placed where the template puts it, inside the view: centre (667 - 540, 375 - 280).
  const float x = 127, y = 95;
  const engine::Vector2 at{x, static_cast<float>(engine::Screen::Height()) - y};
  engine::Input::Queue(engine::InputEvent::Pointer(engine::InputEventType::PointerDown, engine::Input::kMousePointer, at));
  for (int i = 0; i < 8; ++i) Frame(0.1);  // held 0.8 s
  engine::Input::Queue(engine::InputEvent::Pointer(engine::InputEventType::PointerUp, engine::Input::kMousePointer, at));
  Frame();
  Frame();
  EXPECT_EQ(ui().GetForm(UGUI::UIFormName::Canvas_Test), nullptr);
  Click(x, y);
  EXPECT_NE(ui().GetForm(UGUI::UIFormName::Canvas_Test), nullptr);
}

TEST_F(DebugOverlayTest, DraggingMovesTheButtonUnderThePointerInsideTheView) {
  UIDebug* overlay = Open();
  ASSERT_NE(overlay, nullptr);
  Frame();
  auto* rt = overlay->btnFPS->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(rt->anchoredPosition().x, -540, 1.0f);  // where the template put it, in view
  const float h = static_cast<float>(engine::Screen::Height());
  auto pointer = [&](engine::InputEventType type, float x, float y) {
    engine::Input::Queue(engine::InputEvent::Pointer(type, engine::Input::kMousePointer, {x, h - y}));
    Frame(1.0 / 60);
  };
  pointer(engine::InputEventType::PointerDown, 127, 95);
  pointer(engine::InputEventType::PointerMove, 200, 150);
  pointer(engine::InputEventType::PointerMove, 400, 300);
  EXPECT_NEAR(rt->anchoredPosition().x, 400 - 667, 1.0f);
  EXPECT_NEAR(rt->anchoredPosition().y, 375 - 300, 1.0f);
  // Past the corner: the whole 240 x 150 button stays in view.
  pointer(engine::InputEventType::PointerMove, 1330, 745);
  EXPECT_NEAR(rt->anchoredPosition().x, 667 - 120, 1.0f);
  EXPECT_NEAR(rt->anchoredPosition().y, -(375 - 75), 1.0f);
  pointer(engine::InputEventType::PointerUp, 1330, 745);
}

}  // namespace
