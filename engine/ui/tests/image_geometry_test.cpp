/*
 * Checks the vertices an Image builds for its sliced, tiled and filled types, then its sizing from
 * the sprite and its entries in the component registry. The fixture puts one 100 x 100 image on a
 * canvas; the geometry tests change that image and ask for a new mesh. They draw no pixels but
 * reduce the mesh to edge positions, covered area or mean vertex position and compare these with
 * numbers worked out by hand. Positions are relative to the image, so the unchanged rect runs from
 * -50 to 50 on both axes.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "ui_test_support.h"

namespace {

using engine::Vector2;

using engine::FillMethod;
using engine::ImageType;

class ImageGeometry : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    image = MakeImage(canvas->sceneObject(), "Image", {667, 375}, {100, 100});
  }
  // Builds a new mesh on every call, so a check sees the setters that ran just before it.
  engine::VertexHelper Mesh() const {
    engine::VertexHelper vh;
    image->BuildMesh(vh);
    return vh;
  }
  // The distinct x (axis 0) or y (axis 1) vertex positions.
  std::vector<float> Stops(int axis) const {
    // Neighbouring quads repeat the positions of a shared edge. Rounding to thousandths lets the
    // set merge values that differ only by float noise, and the set's order gives the ascending
    // list the tests expect.
    std::set<float> s;
    const auto mesh = Mesh();
    for (const auto& v : mesh.vertices()) s.insert(std::round((axis == 0 ? v.position.x : v.position.y) * 1000) / 1000);
    return {s.begin(), s.end()};
  }
  // Adds up the triangles, each half the cross product of two edges. The absolute value makes the
  // winding irrelevant; triangles that overlap count twice.
  float Area() const {
    const auto vh = Mesh();
    float area = 0;
    const auto& v = vh.vertices();
    const auto& i = vh.indices();
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
      const Vector2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
  }
  // Averages the vertices without weighting them by area, so it tells a side, not the exact
  // centre. It needs at least one vertex, or it divides by zero.
  Vector2 Centroid() const {
    const auto vh = Mesh();
    Vector2 sum;
    for (const auto& v : vh.vertices()) sum += v.position;
    return sum / static_cast<float>(vh.vertices().size());
  }

  engine::Canvas* canvas = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(ImageGeometry, SlicedKeepsTheBordersAtTheirPixelSizeAndStretchesTheMiddle) {
  // 30 x 30 pixels, borders left 10, bottom 5, right 10, top 5.
  image->SetSprite(uitest::Solid(0xFF0000FF, 30, 30, {10, 5, 10, 5}));
  image->SetType(ImageType::Sliced);
  EXPECT_EQ(Stops(0), (std::vector<float>{-50, -40, 40, 50}));
  EXPECT_EQ(Stops(1), (std::vector<float>{-50, -45, 45, 50}));
  EXPECT_EQ(Mesh().vertices().size(), 9u * 4);
  // The left border samples exactly the sprite's left 10 of 30 pixels.
  float maxU = 0;
  const auto mesh = Mesh();
  for (const auto& v : mesh.vertices())
    if (v.position.x <= -40 + 1e-3f) maxU = std::max(maxU, v.uv.x);
  EXPECT_NEAR(maxU, 10.0f / 30, 1e-5);
  image->SetFillCenter(false);
  EXPECT_EQ(Mesh().vertices().size(), 8u * 4);
  // A rect smaller than the borders squeezes them in proportion.
  image->rectTransform()->SetSizeDelta({10, 100});
  // The borders want 10 + 10 = 20 but the rect is 10 wide, so each shrinks to 5 and the two inner
  // edges meet at 0.
  EXPECT_EQ(Stops(0), (std::vector<float>{-5, 0, 5}));
}

TEST_F(ImageGeometry, TiledRepeatsTheMiddleAtItsSizeAndCutsTheLastRepeat) {
  image->SetSprite(uitest::Solid(0xFF0000FF, 40, 100));
  image->SetType(ImageType::Tiled);
  // 100 / 40 gives two whole tiles, ending at -10 and 30, and a rest of 20. The sprite is as high
  // as the rect, so one row is enough.
  EXPECT_EQ(Stops(0), (std::vector<float>{-50, -10, 30, 50}));
  // Starts at 1 so that the check below fails if no vertex lies on the right edge.
  float lastU = 1;
  const auto mesh = Mesh();
  for (const auto& v : mesh.vertices())
    if (std::fabs(v.position.x - 50) < 1e-3f) lastU = v.uv.x;
  EXPECT_NEAR(lastU, 0.5f, 1e-5);  // the last 20 of a 40 tile
}

TEST_F(ImageGeometry, FilledCoversTheFillAmountFromTheOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vector2 centroidSign;  // the side of the centre the filled part lies on (0: either)
  };
  // Each area is the amount times the full 10000, for example 0.3 gives 3000, whatever the method
  // or origin.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, 3000, {-1, 0}},
      {FillMethod::Horizontal, 1, true, 0.3f, 3000, {1, 0}},
      {FillMethod::Vertical, 0, true, 0.25f, 2500, {0, -1}},
      {FillMethod::Vertical, 1, true, 0.25f, 2500, {0, 1}},
      {FillMethod::Radial360, 0, true, 0.25f, 2500, {-1, -1}},   // from the bottom towards the left
      {FillMethod::Radial360, 0, false, 0.25f, 2500, {1, -1}},   // from the bottom towards the right
      {FillMethod::Radial360, 2, true, 0.25f, 2500, {1, 1}},     // from the top towards the right
      {FillMethod::Radial360, 0, true, 0.5f, 5000, {-1, 0}},
      {FillMethod::Radial360, 0, true, 0.75f, 7500, {0, 0}},
      {FillMethod::Radial360, 0, true, 1.0f, 10000, {0, 0}},
      {FillMethod::Radial180, 0, true, 0.5f, 5000, {-1, 0}},     // around the bottom edge's middle
      {FillMethod::Radial90, 0, true, 0.5f, 5000, {-1, 1}},      // from the bottom-left corner, up side first
      {FillMethod::Radial90, 0, false, 0.5f, 5000, {1, -1}},
      {FillMethod::Radial360, 0, true, 0.0f, 0, {0, 0}},
  };
  image->SetType(ImageType::Filled);
  for (const Case& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " cw " << c.clockwise
                                    << " amount " << c.amount);
    EXPECT_NEAR(Area(), c.area, 1);
    // An amount of 0 may leave no vertices to average, and it has no side to check.
    if (c.area == 0) continue;
    // The centroid of the fan's corners is a rough guide; its side is what matters.
    const Vector2 centre = Centroid();
    if (c.centroidSign.x != 0) {
      EXPECT_GT(centre.x * c.centroidSign.x, 0);
    }
    if (c.centroidSign.y != 0) {
      EXPECT_GT(centre.y * c.centroidSign.y, 0);
    }
  }
}

TEST_F(ImageGeometry, PreserveAspectAndNativeSizeFollowTheSprite) {
  image->SetSprite(uitest::Solid(0xFF0000FF, 40, 20));
  image->SetPreserveAspect(true);
  EXPECT_EQ(Stops(0), (std::vector<float>{-50, 50}));
  // The width limits the scale to 100 / 40 = 2.5, so the height is 20 * 2.5 = 50, centred on 0.
  EXPECT_EQ(Stops(1), (std::vector<float>{-25, 25}));
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rect().size(), (Vector2{40, 20}));
  canvas->SetReferencePixelsPerUnit(200);  // a 100-pixels-per-unit sprite counts double here
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rect().size(), (Vector2{80, 40}));
}

TEST_F(ImageGeometry, TemplatesSetImageFieldsByName) {
  const auto* info = engine::ComponentRegistry::Instance().Find("Image");
  ASSERT_NE(info, nullptr);
  for (const char* field : {"color", "raycastTarget", "sprite", "imageType", "fillMethod", "fillAmount", "fillOrigin",
                            "fillClockwise", "preserveAspect", "fillCenter"})
    EXPECT_NE(info->FindField(field), nullptr) << field;
  for (const char* type : {"Canvas", "CanvasScaler", "CanvasGroup", "RectMask2D", "GraphicRaycaster", "EventSystem"})
    EXPECT_NE(engine::ComponentRegistry::Instance().Find(type), nullptr) << type;
}

}  // namespace
