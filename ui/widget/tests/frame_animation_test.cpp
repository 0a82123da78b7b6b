// Frame animations on the frame clock: the looping gif with its pause, and the book tween
// that plays once started.

#include "ui/widget/frame_animation.h"
#include "ui/widget/tests/widget_fixture.h"

namespace widgettest {
namespace {

using UGUI::UIBookTween;
using UGUI::UIGif;

// Make builds one animated image, Run steps the frame clock and Shown tells which frame is on the
// image, so the tests see an animation by its visible changes.
class FrameAnimationTest : public WidgetFixture {
 protected:
  static constexpr double kDt = 0.05;

  // The fields are the JSON of the component under test, spliced in after the Image. The frames
  // are assigned after the build, and since sprites is appended to, a second call in one test
  // would hand over eight.
  template <class T>
  T* Make(const char* fields) {
    engine::SceneObject* o =
        Build(std::string(R"({"name": "Anim", "rectTransform": {}, "components": [{"type": "Image"}, )") + fields + "]}");
    image = o->GetComponent<engine::Image>();
    auto* anim = o->GetComponent<T>();
    for (int i = 0; i < 4; ++i) sprites.push_back(Solid(4, 4));
    anim->frames = sprites;
    return anim;
  }
  // The four sprites are made alike, so the pointer is what tells them apart. The result is -1
  // while the image shows none of them, as before the first frame.
  int Shown() const {
    for (std::size_t i = 0; i < sprites.size(); ++i)
      if (image->sprite() == sprites[i]) return static_cast<int>(i);
    return -1;
  }
  // The frame shown after each step of kDt, recorded at every change: (time, frame).
  std::vector<std::pair<double, int>> Run(double seconds) {
    std::vector<std::pair<double, int>> changes;
    int last = Shown();
    // Adding 0.5 rounds to the nearest step, so 3.2 / 0.05 runs 64 steps even if the division
    // lands just below that.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
      Frames(1, kDt);
      // The assignment inside the call also updates last, so a frame that stays on screen is
      // recorded once.
      if (Shown() != last) changes.emplace_back(engine::Time::timeAsDouble(), last = Shown());
    }
    return changes;
  }
  engine::Image* image = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

TEST_F(FrameAnimationTest, AGifShowsItsFramesAQuarterSecondApartThenHoldsTheLastThroughThePause) {
  Make<UIGif>(R"({"type": "UIGif", "tweenInterval": 0.25, "tweenCD": 1})");
  const auto changes = Run(3.2);
  // Four frames of 0.25 s and a pause of 1 s make a cycle of about 2 s, so 3.2 s shows 0, 1, 2, 3,
  // 0, 1.
  ASSERT_GE(changes.size(), 6u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(changes[static_cast<std::size_t>(i)].second, i % 4) << i;
  for (int i = 1; i < 4; ++i)
    EXPECT_NEAR(changes[static_cast<std::size_t>(i)].first - changes[static_cast<std::size_t>(i) - 1].first, 0.25,
                kDt + 1e-6);
  // After the last frame its own interval passes, then the pause.
  const double hold = changes[4].first - changes[3].first;
  EXPECT_GT(hold, 1.0);
  EXPECT_LT(hold, 1.25 + 2 * kDt);
}

TEST_F(FrameAnimationTest, AGifThatDoesNotLoopStaysOnItsLastFrameAndEnablingStartsItOver) {
  UIGif* gif = Make<UIGif>(R"({"type": "UIGif", "tweenInterval": 0.1, "isLoop": false})");
  Run(1.5);
  EXPECT_EQ(Shown(), 3);
  // The index is that of the next frame to show, so after frame 3 it stands at 4, the number of
  // frames.
  EXPECT_EQ(gif->m_weenIdx, 4);
  gif->SetEnabled(false);
  gif->SetEnabled(true);
  EXPECT_EQ(gif->m_weenIdx, 0);
  Frames(1, kDt);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(FrameAnimationTest, ABookTweenWaitsForPlayRunsOnceAndCanBeStartedAgainAfterwards) {
  UIBookTween* book = Make<UIBookTween>(R"({"type": "UIBookTween", "tweenInterval": 0.1, "isLoop": false})");
  EXPECT_TRUE(Run(0.5).empty()) << "idle until started";
  book->Play();
  EXPECT_TRUE(book->isPlaying());
  Frames(3, kDt);
  const int midway = Shown();
  book->Play();
  // The index runs one ahead of the frame on screen; a restart would have put it back to 0.
  EXPECT_EQ(book->m_weenIdx, midway + 1) << "playing: Play does not restart";
  Run(1);
  EXPECT_FALSE(book->isPlaying());
  EXPECT_EQ(Shown(), 3);

  engine::PointerEventData release;
  book->OnPointerUp(release);
  EXPECT_TRUE(book->isPlaying());
  Frames(1, kDt);
  EXPECT_EQ(Shown(), 0) << "a release plays from the first frame";
}

TEST_F(FrameAnimationTest, ABookTweenPlaysFromCreationWhenAskedAndLoopsWithoutStopping) {
  UIBookTween* book =
      Make<UIBookTween>(R"({"type": "UIBookTween", "playOnAwake": true, "tweenInterval": 0.1, "tweenCD": 0.2})");
  EXPECT_TRUE(book->isPlaying());
  const auto changes = Run(2);
  // A cycle lasts about 4 * 0.1 + 0.2 = 0.6 s, so two seconds leave room for at least two arrivals
  // at frame 0.
  int restarts = 0;
  for (const auto& c : changes) restarts += c.second == 0;
  EXPECT_GE(restarts, 2);
  EXPECT_TRUE(book->isPlaying());
}

}  // namespace
}  // namespace widgettest
