// The immediate-mode buttons: which press-and-release sequences click which button, the
// passes that visit the GUI behaviours, and where a button is drawn.

#include "engine/gui/gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/screen.h"
#include "engine/frame/engine.h"
#include "engine/gui/gui_behaviour.h"
#include "engine/input/input.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_object.h"

namespace {

using engine::Gui;
using engine::Input;
using engine::InputEvent;
using engine::InputEventType;
using engine::RectF;
using engine::Vector2;

// Two buttons side by side; records the clicks of each pass.
class TwoButtons : public engine::GuiBehaviour {
 public:
  std::vector<std::string> clicks;
  int passes = 0;
  void OnGUI() override {
    ++passes;
    // A covers y 0 to 50 and B y 100 to 150, which leaves a gap where a press belongs to neither.
    if (Gui::Button(RectF{0, 0, 100, 50}, "A")) clicks.push_back("A");
    if (Gui::Button(RectF{0, 100, 100, 50}, "B")) clicks.push_back("B");
  }
};

class GuiTest : public ::testing::Test {
 protected:
  // The panel is created last, so that resetting the engine does not take it away and it starts
  // with no held press or queued event.
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::Engine::Instance().Reset();
    engine::Screen::Reset();
    Input::Reset();
    Gui::Reset();
    panel = engine::SceneObject::Create("Panel")->AddComponent<TwoButtons>();
  }
  void TearDown() override {
    engine::Engine::Instance().Reset();
    Input::Reset();
    engine::LogStore::Instance().SetEchoToStderr(true);
  }
  // A mouse event at a GUI point (top-left origin), queued for the next frame.
  static void Mouse(InputEventType type, Vector2 gui) {
    // Input positions grow upwards, so y is flipped here and Gui::MousePosition flips it back.
    Input::Queue(InputEvent::Pointer(type, Input::kMousePointer,
                                     {gui.x, static_cast<float>(engine::Screen::Height()) - gui.y}, 0));
  }
  static void Pass() {
    // Must come before the pass: it turns the queued events into the button edges that Button
    // polls.
    Input::Update();
    Gui::Pass(nullptr);
  }
  TwoButtons* panel = nullptr;
};

// The press is remembered by button number, and the release clicks only if the pointer is over
// that same button. Released on B after a press on A, A clears the press without a click before B
// is polled. A press in the gap is never recorded, so a release on A finds nothing. Dragging away
// and back changes nothing, as the press is forgotten only on release.
TEST_F(GuiTest, AClickIsAPressAndAReleaseOnTheSameButton) {
  struct Step {
    InputEventType type;
    Vector2 at;
    // False leaves the event queued, so it reaches the same Input::Update as the next one.
    bool endsFrame;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> clicks;
  };
  const Vector2 inA{50, 25}, inB{50, 125}, between{50, 75};
  const Case cases[] = {
      {"down and up over A in two frames",
       {{InputEventType::PointerDown, inA, true}, {InputEventType::PointerUp, inA, true}},
       {"A"}},
      {"down and up between two frames",
       {{InputEventType::PointerDown, inB, false}, {InputEventType::PointerUp, inB, true}},
       {"B"}},
      {"pressed on A, released on B", {{InputEventType::PointerDown, inA, true}, {InputEventType::PointerUp, inB, true}}, {}},
      {"pressed between, released on A",
       {{InputEventType::PointerDown, between, true}, {InputEventType::PointerUp, inA, true}},
       {}},
      {"dragged off A and back before the release",
       {{InputEventType::PointerDown, inA, true},
        {InputEventType::PointerMove, between, true},
        {InputEventType::PointerMove, inA, true},
        {InputEventType::PointerUp, inA, true}},
       {"A"}},
      {"a second click after an aborted one",
       {{InputEventType::PointerDown, inA, true},
        {InputEventType::PointerUp, between, true},
        {InputEventType::PointerDown, inB, true},
        {InputEventType::PointerUp, inB, true}},
       {"B"}},
  };
  // The cases share one panel and one input state; each ends with the button up, so no press
  // carries over.
  for (const Case& c : cases) {
    panel->clicks.clear();
    for (const Step& s : c.steps) {
      Mouse(s.type, s.at);
      if (s.endsFrame) Pass();
    }
    // A further pass without events: the edges are gone, so a click reported twice would show up
    // here.
    Pass();
    EXPECT_EQ(panel->clicks, c.clicks) << c.name;
  }
}

TEST_F(GuiTest, PassesVisitOnlyEnabledBehavioursOnActiveObjects) {
  Pass();
  EXPECT_EQ(panel->passes, 1);
  panel->SetEnabled(false);
  Pass();
  EXPECT_EQ(panel->passes, 1);
  panel->SetEnabled(true);
  // The behaviour itself is still enabled here, so this checks the object's active state on its
  // own.
  panel->sceneObject()->SetActive(false);
  Pass();
  EXPECT_EQ(panel->passes, 1);
  panel->sceneObject()->SetActive(true);
  Pass();
  EXPECT_EQ(panel->passes, 2);
  // Outside a pass a button is inert.
  Mouse(InputEventType::PointerDown, {50, 25});
  Mouse(InputEventType::PointerUp, {50, 25});
  Input::Update();
  // Both edges are set and the pointer lies inside the rectangle, so being outside a pass is the
  // one thing that prevents a click.
  EXPECT_FALSE(Gui::Button(RectF{0, 0, 100, 50}, "A"));
}

// One that throws does not stop the others.
class Throwing : public engine::GuiBehaviour {
 public:
  void OnGUI() override { throw std::runtime_error("broken panel"); }
};

TEST_F(GuiTest, AThrowingPanelIsLoggedAndTheNextStillRuns) {
  // Registry order is enable order. Disabling the panel and enabling it again moves it behind the
  // broken one; visited first, it would prove nothing.
  panel->SetEnabled(false);
  engine::SceneObject::Create("Broken")->AddComponent<Throwing>();
  panel->SetEnabled(true);  // enabled after the broken one, so visited after it
  engine::LogStore::Instance().ClearRecent();
  Pass();
  EXPECT_EQ(panel->passes, 1);
  bool logged = false;
  // One entry must hold both the exception text and the object's name; the capital B tells the two
  // apart.
  for (const auto& e : engine::LogStore::Instance().Recent())
    logged = logged || (e.message.find("broken panel") != std::string::npos &&
                        e.message.find("Broken") != std::string::npos);
  EXPECT_TRUE(logged);
}

TEST_F(GuiTest, ButtonsAreDrawnAtTheirScreenRectangleOverTheScene) {
  // At the design size one screen pixel is one design unit, so the rectangle's numbers can be used
  // as pixel positions.
  auto renderer = engine::Renderer::CreateSoftware(engine::Renderer::kDesignWidth, engine::Renderer::kDesignHeight);
  ASSERT_NE(renderer, nullptr);
  // The panel's behaviour installed the pass; it is the last one.
  auto& passes = engine::Renderer::DrawPasses();
  ASSERT_FALSE(passes.Empty());
  engine::GuiStyle red;
  red.backgroundColor = engine::Color(1, 0, 0, 1);
  class Styled : public engine::GuiBehaviour {
   public:
    // Points at the test's local style, which has to outlive the DrawFrame call.
    const engine::GuiStyle* style = nullptr;
    // The empty label skips text drawing, so no glyph can cover the sampled pixels.
    void OnGUI() override { Gui::Button(RectF{200, 300, 120, 60}, "", style); }
  };
  // Keeps the default grey buttons out of the captured frame.
  panel->SetEnabled(false);
  engine::SceneObject::Create("Styled")->AddComponent<Styled>()->style = &red;
  renderer->DrawFrame(engine::Color::Black());
  const engine::FrameCapture frame = renderer->CaptureFrame();
  // The button covers x 200 to 320 and y 300 to 360. The centre and a point one pixel in from the
  // corner are opaque red; x 198 and y 362 lie just outside and show the black background.
  EXPECT_EQ(frame.PixelRgba(260, 330), 0xFF0000FFu);
  EXPECT_EQ(frame.PixelRgba(201, 301), 0xFF0000FFu);
  EXPECT_EQ(frame.PixelRgba(198, 330), 0x000000FFu);
  EXPECT_EQ(frame.PixelRgba(260, 362), 0x000000FFu);
}

}  // namespace
