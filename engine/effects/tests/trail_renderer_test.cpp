/*
 * Moves an object step by step through engine frames and checks the trail it leaves: the points
 * kept, the length and the pixels drawn. MakeTrail must come first, since it sets the object that
 * MoveFrames moves.
 */
#include <gtest/gtest.h>

#include "engine/effects/tests/effects_support.h"
#include "engine/effects/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"

namespace {

using engine::SceneObject;
using engine::TrailRenderer;

// Keeps the object beside the trail, so that tests can move the one and inspect the other.
class Trails : public effectstest::EffectsTest {
 protected:
  TrailRenderer* MakeTrail(engine::Vector3 at) {
    object = SceneObject::Create("Comet");
    object->transform().SetPosition(at);
    return object->AddComponent<TrailRenderer>();
  }
  // Moves the object by (dx, dy) before each frame.
  void MoveFrames(int n, float dx, float dy = 0, double dt = 0.1) {
    for (int i = 0; i < n; ++i) {
      object->transform().SetPosition(object->transform().position() + engine::Vector3{dx, dy, 0});
      engine::Engine::Instance().Frame(dt);
    }
  }
  SceneObject* object = nullptr;
};

TEST_F(Trails, LengthGrowsThenKeepsToItsTime) {
  auto* trail = MakeTrail({0, 0, 0});
  // Lies between two multiples of the 0.1 s frame, so rounding in the summed ages cannot change
  // which points expire. After 20 frames the ages run from 0 to 0.9 s, at x = 200 back to 110.
  trail->time = 0.95f;
  trail->minVertexDistance = 1;
  MoveFrames(5, 10);
  EXPECT_EQ(trail->positionCount(), 6u);  // where it started, and one point a frame
  EXPECT_NEAR(trail->Length(), 50, 1e-3);
  MoveFrames(15, 10);  // points older than 0.95 s are gone: nine steps of 10 remain
  EXPECT_EQ(trail->positionCount(), 10u);
  EXPECT_NEAR(trail->Length(), 90, 1e-3);
  EXPECT_NEAR(trail->GetPosition(0).x, 110, 1e-3);
}

TEST_F(Trails, MinVertexDistanceEmittingAndClear) {
  auto* trail = MakeTrail({0, 0, 0});
  trail->minVertexDistance = 1;
  // Points land at 0, 1, 2 and 3.
  MoveFrames(6, 0.5f);  // a point every second frame
  EXPECT_EQ(trail->positionCount(), 4u);
  EXPECT_NEAR(trail->Length(), 3, 1e-3);  // the object itself ends the strip
  trail->emitting = false;
  MoveFrames(4, 1);
  // The ten frames make 1 s, well within the default time of 5 s, so the old points stay.
  EXPECT_EQ(trail->positionCount(), 4u);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0u);
  EXPECT_EQ(trail->Length(), 0);
}

TEST_F(Trails, TheStripIsDrawnWhereTheObjectWent) {
  DesignCamera();
  auto* trail = MakeTrail({600, 400, 0});
  // Equal widths and colours at both ends make the pixels independent of age. The strip reaches 5
  // units to each side, so y = 403 is covered and 420 is not.
  trail->startWidth = trail->endWidth = 10;
  trail->startColor = trail->endColor = engine::Color(0, 0, 1, 1);
  trail->minVertexDistance = 5;
  MoveFrames(20, 10, 0, 0.02);  // to x = 800
  MoveFrames(10, 0, -10, 0.02);  // then down to y = 300
  Draw();
  EXPECT_EQ(At(700, 400), drawingtest::kBlue);
  EXPECT_EQ(At(700, 403), drawingtest::kBlue);
  EXPECT_EQ(At(800, 350), drawingtest::kBlue);
  EXPECT_EQ(At(700, 420), drawingtest::kBlack);  // beyond half the width
  EXPECT_EQ(At(550, 400), drawingtest::kBlack);  // before the start
  EXPECT_EQ(At(700, 350), drawingtest::kBlack);
}

TEST_F(Trails, TemplatesSetTheSettings) {
  const char* json = R"({"name": "Tail", "components": [{"type": "TrailRenderer", "time": 0.5, "startWidth": 4,
      "endWidth": 1, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0], "minVertexDistance": 2,
      "emitting": false, "sortingOrder": 2}]})";
  auto t = engine::Template::Parse(json, "tail.json");
  auto* trail = engine::Instantiate(*t)->GetComponent<TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->time, 0.5f);
  EXPECT_EQ(trail->endColor.a, 0);
  EXPECT_FALSE(trail->emitting);
  EXPECT_EQ(trail->sortingOrder(), 2);
  // Had Awake run with the default emitting = true, a first point would be here.
  EXPECT_EQ(trail->positionCount(), 0u);
}

}  // namespace
