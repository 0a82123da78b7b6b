// Lines of screen points on a canvas, read back from the software renderer's frame.

#include <vector>

#include "engine/ui/ui_line.h"
#include "ui_test_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0x000000FF;

class LineDrawing : public uitest::UiTest {
 protected:
  static engine::UILine* MakeLine(engine::SceneObject* parent, std::vector<Vector2> points, float width) {
    engine::SceneObject* o = engine::SceneObject::Create("Line", parent);
    o->AddComponent<engine::RectTransform>();
    auto* line = o->AddComponent<engine::UILine>();
    line->SetColor({1, 0, 0, 1});
    line->SetPoints(std::move(points));
    line->SetWidth(width);
    return line;
  }
};

TEST_F(LineDrawing, ALineCoversItsScreenPointsAtItsWidthWhereverItsRectSits) {
  MakeRenderer();
  engine::Canvas* canvas = MakeCanvas("Canvas");
  // An L: right from (200, 300) to (400, 300), then up to (400, 500); 10 pixels wide. The
  // rect it sits on may be moved and scaled: the points and the width stay screen pixels.
  struct Case {
    const char* name;
    Vector3 position, scale;
  } cases[] = {{"in place", {0, 0, 0}, {1, 1, 1}}, {"moved and scaled", {120, -40, 0}, {2, 0.5f, 1}}};
  for (const Case& k : cases) {
    engine::UILine* line = MakeLine(canvas->sceneObject(), {{200, 300}, {400, 300}, {400, 500}}, 10);
    engine::CanvasSystem::Update();
    line->transform()->SetLocalPosition(line->transform()->localPosition() + k.position);
    line->transform()->SetLocalScale(k.scale);
    Draw();
    const std::pair<int, int> on[] = {{201, 300}, {300, 300}, {300, 303}, {300, 296}, {400, 400},
                                      {403, 400}, {396, 400}, {400, 498}, {402, 298}};  // the last: the outer corner
    for (auto [x, y] : on) EXPECT_EQ(At(x, y), kRed) << k.name << " at " << x << "," << y;
    const std::pair<int, int> off[] = {{300, 307}, {300, 292}, {407, 400}, {392, 400}, {195, 300},
                                       {400, 506}, {300, 400}, {407, 293}};
    for (auto [x, y] : off) EXPECT_EQ(At(x, y), kBlack) << k.name << " at " << x << "," << y;
    engine::DestroyImmediate(line->sceneObject());
    engine::CanvasSystem::Update();
  }
}

TEST_F(LineDrawing, AThinLineIsDrawnAndTooFewPointsOrNoWidthDrawNothing) {
  MakeRenderer();
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::UILine* line = MakeLine(canvas->sceneObject(), {{100, 100}, {100, 100}, {300, 100}}, 2);
  Draw();
  EXPECT_EQ(At(200, 100), kRed);  // a repeated point adds nothing and breaks nothing
  EXPECT_EQ(At(200, 99), kRed);
  EXPECT_EQ(At(200, 102), kBlack);
  EXPECT_EQ(At(200, 97), kBlack);
  EXPECT_FALSE(line->raycastTarget());  // a drawing, not a button

  struct Case {
    std::vector<Vector2> points;
    float width;
  } nothing[] = {{{}, 2}, {{{100, 100}}, 2}, {{{100, 100}, {300, 100}}, 0}};
  for (const Case& k : nothing) {
    line->SetPoints(k.points);
    line->SetWidth(k.width);
    Draw();
    EXPECT_EQ(At(200, 100), kBlack) << k.points.size() << " points, width " << k.width;
  }
}

}  // namespace
