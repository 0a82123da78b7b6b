/*
 * Checks easing values directly and tweens by running whole engine frames of a fixed length. The
 * fixture hooks Tweens::Step into the frame's tween phase, so a test makes tweens, calls Frames
 * and then looks at the driven values. Callbacks write a tag and frame number to the Journal,
 * which lets one comparison check that they ran, in which order and in which frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/frame/engine.h"
#include "engine/frame/tests/test_support.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/tween/tint_target.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Axis;
using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Time;
using engine::Tweens;
using engine::Vector3;
using enginetest::Journal;
using enginetest::Note;
using testing::ElementsAre;

// Starts and ends each test with an empty tween list, and installs the step handler that makes
// Frames drive the tweens.
class TweenTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tweens::Clear();
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Tweens, std::function<void()>(&Tweens::Step));
  }
  void TearDown() override {
    // Tweens still running hold lambdas that capture the test's locals by reference, and those
    // locals are gone by now. Dropping the tweens here keeps a later step from calling them.
    Tweens::Clear();
    EngineTest::TearDown();
  }
  static std::function<void()> Mark(const std::string& tag) {
    // The frame number is read when the callback runs, not when Mark is called.
    return [tag] { Note(tag + "@" + std::to_string(Time::frameCount())); };
  }
};

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Easing, KnownPointsAndEnds) {
  // In and Out curves mirror each other, so their values at 0.5 add up to 1: OutBounce gives
  // 0.765625 and InBounce 0.234375.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.292893f},
      {Ease::OutSine, 0.5f, 0.707107f}, {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutBack, 0.5f, 1.087698f},
      {Ease::InBack, 0.5f, -0.087698f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.1f, 1.25f},  {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::OutQuart, 0.5f, 0.9375f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4f) << engine::EnumName(c.ease, "?") << " at " << c.t;
  // Exact ends matter because a finished tween must land on its end value, not near it.
  for (const auto& [ease, name] : engine::EnumNames<Ease>::values) {
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 0), 0) << name;
    EXPECT_FLOAT_EQ(engine::Evaluate(ease, 1), 1) << name;
  }
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, MoveRunsOnFrameTimeAndCompletesOnce) {
  SceneObject* o = SceneObject::Create("Icon");
  auto t = Tweens::Move(o, {100, 0, 0}, 1);
  t->SetEase(Ease::Linear).OnComplete(Mark("done"));
  Frames(2, 0.25);
  EXPECT_NEAR(o->transform().position().x, 50, 1e-3);
  EXPECT_TRUE(t->IsActive());
  // Only the first two of these frames are needed: the 1 s tween ends in frame 4. Frame 5 shows
  // that completion does not run again.
  Frames(3, 0.25);
  EXPECT_FLOAT_EQ(o->transform().position().x, 100);
  EXPECT_THAT(Journal(), ElementsAre("done@4"));
  EXPECT_TRUE(t->IsComplete());
  EXPECT_EQ(Tweens::Count(), 0u);
}

// The first tween lasts 0.5 s and ends in frame 2. The second, also 0.5 s, then takes frames 3 and
// 4; had it been stepped in the frame that made it, it would have ended in frame 3.
TEST_F(TweenTest, ATweenMadeInAFrameFirstMovesInTheNext) {
  SceneObject* o = SceneObject::Create("Heart");
  // The second tween is made inside the first one's completion, during frame 2.
  Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0.5f)->OnComplete([o] {
    Note("first@" + std::to_string(Time::frameCount()));
    Tweens::LocalMoveAxis(o, Axis::Y, 10, 0.5f)->OnComplete(Mark("second"));
  });
  Frames(4, 0.25);
  EXPECT_THAT(Journal(), ElementsAre("first@2", "second@4"));
  EXPECT_FLOAT_EQ(o->transform().localPosition().y, 10);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenItBegins) {
  SceneObject* o = SceneObject::Create("Icon");
  Tweens::Move(o, {100, 0, 0}, 1)->SetEase(Ease::Linear).SetDelay(0.5f);
  o->transform().SetPosition({60, 0, 0});  // moved during the delay
  Frames(2, 0.25);
  // Two frames use up the 0.5 s delay exactly, so the tween begins with no time left over and
  // reads 60 as its start.
  EXPECT_FLOAT_EQ(o->transform().position().x, 60);
  Frames(2, 0.25);
  // Another 0.5 s is half of the way from 60 to 100. A start read at creation would give 50
  // instead.
  EXPECT_NEAR(o->transform().position().x, 80, 1e-3);
}

struct LoopCase {
  LoopType type;
  int loops;
  int frames;  // of 0.25 s on a 1 s linear tween 0 -> 100
  float expected;
  bool active;
};

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  // Five frames are 1.25 s: a yoyo is then a quarter into its way back, at 75. Two yoyo loops end
  // where they started, at 0, and three end at 100. The endless tween after 41 frames is at 10.25
  // s, a quarter into its eleventh run.
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 6, 50, true},   {LoopType::Restart, 3, 12, 100, false},
      {LoopType::Yoyo, 3, 5, 75, true},      {LoopType::Yoyo, 3, 6, 50, true},
      {LoopType::Yoyo, 2, 8, 0, false},      {LoopType::Yoyo, 3, 12, 100, false},
      {LoopType::Restart, -1, 41, 25, true},
  };
  for (const auto& c : cases) {
    // The previous case may have left an active tween whose setter refers to that iteration's
    // value, which no longer exists.
    Tweens::Clear();
    float value = 0;
    auto t = Tweens::To([&] { return 0.0f; }, [&](float v) { value = v; }, 100, 1);
    t->SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Frames(c.frames, 0.25);
    EXPECT_NEAR(value, c.expected, 1e-3) << c.loops << " loops, " << c.frames << " frames";
    EXPECT_EQ(t->IsActive(), c.active) << c.loops << " loops, " << c.frames << " frames";
  }
}

TEST_F(TweenTest, KillByIdByTargetWithAndWithoutCompleting) {
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  float listValue = 0;
  Tweens::To([] { return 0.0f; }, [&](float v) { listValue = v; }, 10, 1)->SetId("list").OnComplete(Mark("list"));
  Tweens::Move(a, {100, 0, 0}, 1)->OnComplete(Mark("a"));
  Tweens::Scale(a, 2, 1)->OnComplete(Mark("a-scale"));
  Tweens::Move(b, {100, 0, 0}, 1)->OnComplete(Mark("b"));
  Frames(1, 0.25);
  const float aX = a->transform().position().x;

  EXPECT_EQ(Tweens::Kill("list"), 1);
  // A killed tween no longer counts, so the same id finds nothing the second time.
  EXPECT_EQ(Tweens::Kill("list"), 0);
  EXPECT_FALSE(Tweens::IsTweening("list"));
  // Both tweens on a are completed on the spot, outside any step, so their callbacks still report
  // frame 1.
  EXPECT_EQ(Tweens::Kill(a, /*complete=*/true), 2);
  EXPECT_FLOAT_EQ(a->transform().position().x, 100);
  EXPECT_FLOAT_EQ(a->transform().localScale().y, 2);
  EXPECT_THAT(Journal(), ElementsAre("a@1", "a-scale@1"));
  EXPECT_TRUE(Tweens::IsTweening(b));
  Frames(4, 0.25);
  EXPECT_THAT(Journal(), ElementsAre("a@1", "a-scale@1", "b@4"));
  EXPECT_LT(listValue, 10);  // killed without completing: stays where it was
  EXPECT_GT(aX, 0);
}

// Covers the ways a target can go: destroyed at once, marked for the end of the frame, a component
// removed from a living object, and a target nested in a sequence.
TEST_F(TweenTest, DestroyedTargetsGetNoValuesAndNoCallbacks) {
  SceneObject* gone = SceneObject::Create("Gone");
  SceneObject* marked = SceneObject::Create("Marked");
  SceneObject* holder = SceneObject::Create("Holder");
  auto* sprite = holder->AddComponent<engine::SpriteRenderer>();
  Tweens::Move(gone, {100, 0, 0}, 0.5f)->OnComplete(Mark("gone"));
  Tweens::Move(marked, {100, 0, 0}, 0.5f)->OnComplete(Mark("marked"));
  Tweens::Fade(sprite, 0, 0.5f)->OnComplete(Mark("fade"));
  int calls = 0;
  // The last argument ties this plain value tween to an object, so it must stop with that object
  // although its setter never touches it.
  Tweens::To([] { return 0.0f; }, [&](float) { ++calls; }, 1, 0.5f, marked)->OnUpdate(Mark("value"));
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(gone, {5, 0, 0}, 0.1f)).AppendCallback(Mark("sequence"));
  Frames(1, 0.1);
  engine::Destroy(marked);  // marked now, freed at the end of the frame
  engine::DestroyImmediate(gone);
  engine::DestroyImmediate(sprite);
  // Frame 1 has already written entries: the value tween's update, and the sequence, whose 0.1 s
  // is over by then. Only what follows the destruction counts.
  Journal().clear();
  const int before = calls;
  Frames(10, 0.1);
  EXPECT_THAT(Journal(), ElementsAre());
  EXPECT_EQ(calls, before);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  Tweens::To([] { return 0.0f; }, [&](float v) { scaled = v; }, 1, 1)->SetEase(Ease::Linear);
  Tweens::To([] { return 0.0f; }, [&](float v) { unscaled = v; }, 1, 1)->SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0.5f);
  Frames(2, 0.25);
  // Two frames of 0.25 s at scale 0.5 make 0.25 s of scaled time and 0.5 s of unscaled time.
  EXPECT_NEAR(scaled, 0.25f, 1e-4);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4);
}

TEST_F(TweenTest, SequenceWithIntervalJoinInsertAndCallbacks) {
  SceneObject* coin = SceneObject::Create("Coin");
  coin->transform().SetLocalScale({0, 0, 0});
  auto s = Tweens::NewSequence();
  // The timeline: a gap up to 0.2, scale and move together from 0.2 to 0.4, the inserted move from
  // 0.5 to 0.7. The appended callback therefore lands at 0.7, after the inserted move and not at
  // 0.4.
  s->AppendInterval(0.2f)
      .Append(Tweens::Scale(coin, 1, 0.2f))
      .Join(Tweens::Move(coin, {0, 10, 0}, 0.2f))
      .Insert(0.5f, Tweens::MoveAxis(coin, Axis::X, 40, 0.2f))
      .AppendCallback(Mark("after-all"))
      .InsertCallback(0.3f, Mark("at-0.3"));
  s->SetUpdate(true).OnComplete(Mark("sequence"));
  Time::SetTimeScale(0);  // runs on unscaled time
  // Frames of 0.1 s: frame n shows time 0.1 n.
  Frames(2, 0.1);
  // At 0.2 the scale tween has only just begun and still shows its start value.
  EXPECT_FLOAT_EQ(coin->transform().localScale().x, 0);
  Frames(2, 0.1);  // 0.4: grown and risen
  EXPECT_FLOAT_EQ(coin->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(coin->transform().position().y, 10);
  EXPECT_FLOAT_EQ(coin->transform().position().x, 0);
  Frames(3, 0.1);  // 0.7: the inserted move is done
  EXPECT_FLOAT_EQ(coin->transform().position().x, 40);
  // At 0.7 the sequence renders its items before it finishes, so its last callback comes ahead of
  // its own completion.
  EXPECT_THAT(Journal(), ElementsAre("at-0.3@3", "after-all@7", "sequence@7"));
  EXPECT_FLOAT_EQ(s->Duration(), 0.7f);
}

// A component that is no SpriteRenderer but can be tinted, to take the TintTarget path of the
// colour tweens.
class Tinted : public engine::Component, public engine::TintTarget {
 public:
  engine::Color c;
  engine::Color tintColor() const override { return c; }
  void SetTintColor(engine::Color color) override { c = color; }
};

TEST_F(TweenTest, FadeAndColourOnSpritesAndTintTargets) {
  SceneObject* o = SceneObject::Create("Graphic");
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  auto* tinted = o->AddComponent<Tinted>();
  Tweens::Fade(sprite, 0, 1)->SetEase(Ease::Linear);
  Tweens::ColorTo(tinted, {0, 0, 0, 1}, 1)->SetEase(Ease::Linear);
  Frames(2, 0.25);
  EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(sprite->color().r, 1);
  EXPECT_NEAR(tinted->c.g, 0.5f, 1e-4);
  // A component with no colour to drive yields a null tween and a logged error, so callers cannot
  // chain on the result unchecked.
  EXPECT_EQ(Tweens::Fade(o->AddComponent<enginetest::Probe>(), 0, 1), nullptr);
  EXPECT_TRUE(ErrorContains("no colour"));
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndOthersGoOn) {
  Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0.1f)->OnComplete([] { throw std::runtime_error("boom"); });
  Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0.1f)->OnComplete(Mark("second"));
  Frames(1, 0.1);
  EXPECT_TRUE(ErrorContains("boom"));
  // Both tweens end in the same frame, and the exception from the first must not keep the second
  // from completing.
  EXPECT_THAT(Journal(), ElementsAre("second@1"));
}

TEST_F(TweenTest, AThrowingSetterDropsItsTweenOnly) {
  float other = 0;
  auto bad = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1, 1);
  Tweens::To([] { return 0.0f; }, [&](float v) { other = v; }, 1, 0.5f)->SetEase(Ease::Linear);
  // The setter throws in the first frame, while the other tween reaches its end in the second.
  Frames(3, 0.25);
  EXPECT_TRUE(ErrorContains("setter broke"));
  EXPECT_FALSE(bad->IsActive());
  EXPECT_FLOAT_EQ(other, 1);
  // A tween added afterwards still runs, which shows that the exception left the stepping in
  // working order.
  Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0.1f)->OnComplete(Mark("later"));
  Frames(1, 0.25);
  EXPECT_THAT(Journal(), ElementsAre("later@4"));
}

TEST_F(TweenTest, ASequenceStopsWhenALaterTweensTargetIsDestroyed) {
  SceneObject* icon = SceneObject::Create("Icon");
  auto s = Tweens::NewSequence();
  s->AppendInterval(0.3f).Append(Tweens::Move(icon, {10, 0, 0}, 0.2f)).AppendCallback(Mark("landed"));
  s->OnComplete(Mark("done"));
  Frames(1, 0.1);
  // The move is due at 0.3 s, but the sequence looks at the targets of all its tweens on each
  // advance and so stops long before.
  engine::DestroyImmediate(icon);  // before its move has begun
  Frames(10, 0.1);
  EXPECT_THAT(Journal(), ElementsAre());
  EXPECT_FALSE(s->IsActive());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TweenTest, ACompletionMayKillOtherTweens) {
  SceneObject* o = SceneObject::Create("Icon");
  // The kill also meets the tween that is just completing. That one is already dead, so the kill
  // leaves it alone and its callback does not run twice.
  Tweens::Move(o, {10, 0, 0}, 0.1f)->OnComplete([o] { Tweens::Kill(o); });
  Tweens::Scale(o, 3, 1)->OnComplete(Mark("scale"));
  Frames(5, 0.1);
  EXPECT_THAT(Journal(), ElementsAre());
  EXPECT_EQ(Tweens::Count(), 0u);
}

}  // namespace
