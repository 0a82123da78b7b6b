// The currency gain effect: icon copies fly back onto the icon, then the count runs up.

#include <cmath>
#include <set>

#include "engine/tween/tweens.h"
#include "ui/widget/tests/widget_fixture.h"
#include "ui/widget/ui_tween.h"

namespace widgettest {
namespace {

// Exercises UITween::AddDiamond on a tiny tree of an icon at (10, 20) and a text reading 5. SetUp
// installs the tween stepper as the Tweens phase handler, so each Frames call also advances the
// flights and the count-up; TearDown clears that handler before the base fixture is torn down. The
// built root holds two children, so anything beyond them is a flying copy, which is how Copies and
// the frame loop find them.
class UITweenTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Tweens, [] { engine::Tweens::Step(); });
    root = Build(R"({"name": "Counter", "rectTransform": {},
      "children": [{"name": "Icon", "rectTransform": {"anchoredPosition": [10, 20], "sizeDelta": [40, 40]},
                    "components": [{"type": "Image"}]},
                   {"name": "Count", "rectTransform": {}, "components": [{"type": "Text", "text": "5"}]}]})");
    icon = root->Find("Icon")->GetComponent<engine::Image>();
    text = root->Find("Count")->GetComponent<engine::Text>();
  }
  void TearDown() override {
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Tweens, std::function<void()>());
    WidgetFixture::TearDown();
  }
  int Copies() const { return static_cast<int>(root->childCount()) - 2; }

  engine::SceneObject* root = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(UITweenTest, CopiesRiseAroundTheIconFlyBackAndThenTheCountRunsUp) {
  struct Case {
    int oldNum, newNum, copies;
  };
  // A gain of 3 gives 3 copies, while a gain of 495 is capped at 10.
  for (const Case& c : {Case{5, 8, 3}, Case{5, 500, 10}}) {
    SCOPED_TRACE(c.newNum);
    text->SetText(std::to_string(c.oldNum));
    int calls = 0;
    std::set<engine::SceneObject*> seen;
    UGUI::UITween::AddDiamond(icon, text, c.oldNum, c.newNum, [&] { ++calls; });
    bool countedBeforeLanding = false;
    // 150 frames of 1/60 s make 2.5 s. With ten copies the last leaves at 0.9 s, lands at 1.4 s
    // and the count ends near 2.0 s.
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      for (std::size_t k = 2; k < root->childCount(); ++k) {
        // A flight lasts about 30 frames, so looking once per frame misses no copy.
        seen.insert(root->GetChild(k));
        const engine::Vector3 p = root->GetChild(k)->transform().localPosition();
        EXPECT_LE(std::hypot(p.x - 10, p.y - 20), UGUI::UITween::kRadius + 0.01f);
        EXPECT_GE(p.y, 20 - 0.01f) << "copies start above the icon's centre line";
      }
      if (Copies() > 0 && text->text() != std::to_string(c.oldNum)) countedBeforeLanding = true;
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.copies) << "one copy per unit, ten at most";
    EXPECT_EQ(Copies(), 0) << "every copy lands and goes";
    EXPECT_FALSE(countedBeforeLanding);
    EXPECT_EQ(text->text(), std::to_string(c.newNum));
    EXPECT_EQ(calls, 1);
  }
}

// The 120 frames are 2 s, longer than a gain of 2 would need to finish, so a wrongly started
// effect would show up in the text or the call count.
TEST_F(UITweenTest, NoGainOrNoIconDoesNothing) {
  int calls = 0;
  UGUI::UITween::AddDiamond(icon, text, 8, 8, [&] { ++calls; });
  UGUI::UITween::AddDiamond(icon, text, 9, 3, [&] { ++calls; });
  UGUI::UITween::AddDiamond(nullptr, text, 1, 3, [&] { ++calls; });
  Frames(120);
  EXPECT_EQ(Copies(), 0);
  EXPECT_EQ(text->text(), "5");
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace widgettest
