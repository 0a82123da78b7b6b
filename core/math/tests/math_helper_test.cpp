// Bit packing, vector helpers, layers and searches down a hierarchy, and projections.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/math/bit_utils.h"
#include "core/math/math_helper.h"
#include "engine/log/log_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Compares with a tolerance because the float cosine of a quarter turn is not exactly zero.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-6f);
  EXPECT_NEAR(a.y, b.y, 1e-6f);
  EXPECT_NEAR(a.z, b.z, 1e-6f);
}

// Packing and unpacking must return the same pair as long as y fits in 15 bits and x in 17 signed
// bits.
TEST(BitUtilsTest, PacksAndUnpacksTwoNumbers) {
  struct Case {
    int x, y;
  };
  // The cases include the limits: 0x7FFF is the largest y, and 65535 and -65536 are the ends of
  // the x range. For {-2, 7} the mask is -65536 + 7 = -65529; shifting right by 15 gives -2 again
  // and the low bits give 7.
  for (const Case& c : {Case{3, 5}, Case{0, 0x7FFF}, Case{-2, 7}, Case{65535, 1}, Case{-65536, 0}}) {
    int x = 0, y = 0;
    BitUtils::PaseBit32Mask(BitUtils::GetInt32Mask(c.x, c.y), x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  int x = 0, y = 0;
  // With all bits set, the arithmetic shift keeps x at -1 while y gets its full 15 bits.
  BitUtils::PaseBit32Mask(-1, x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 32767);
  EXPECT_EQ(BitUtils::GetInt32Mask(0, 0x8000), BitUtils::GetInt32Mask(1, 0));  // y is not masked
}

// The inputs make a wrongly included component visible: the full dot product is 4 + 10 + 18 = 32,
// while the XZ one drops the 10 and gives 22. The XZ squared distance is 9 + 9 = 18.
TEST(MathHelperTest, VectorHelpers) {
  const Vector3 a(1, 2, 3), b(4, 5, 6);
  EXPECT_FLOAT_EQ(MathHelper::Dot3(a, b), 32);
  EXPECT_FLOAT_EQ(MathHelper::Dot3(a, Vector4(4, 5, 6, 100)), 32);  // w ignored
  EXPECT_FLOAT_EQ(MathHelper::DotXZ(a, b), 22);
  EXPECT_EQ(MathHelper::Mul(a, b), Vector3(4, 10, 18));
  EXPECT_EQ(MathHelper::Mul(a, b, 0.5f), Vector3(2, 5, 9));
  EXPECT_FLOAT_EQ(MathHelper::XZSqrMagnitude(a, b), 18);
  EXPECT_EQ(MathHelper::xz(a), Vector2(1, 3));
  EXPECT_EQ(MathHelper::toVec3(Vector4(1, 2, 3, 4)), a);
  EXPECT_EQ(MathHelper::toVec4(a, 9), Vector4(1, 2, 3, 9));

  ExpectNear(MathHelper::RotateY(Vector3(1, 0, 0), std::numbers::pi_v<float> / 2), Vector3(0, 0, -1));
  // y must pass through unchanged while z turns into x.
  ExpectNear(MathHelper::RotateY(Vector3(0, 7, 1), std::numbers::pi_v<float> / 2), Vector3(1, 7, 0));

  EXPECT_EQ(MathHelper::Lerp(Vector3(0, 0, 0), Vector3(4, 8, -4), 0.25f), Vector3(1, 2, -1));
  // A t outside the range stops at an end: 2 gives the right value, and -1 in the next line the
  // left one.
  EXPECT_EQ(MathHelper::Lerp(Vector3(0, 0, 0), Vector3(4, 8, -4), 2.0f), Vector3(4, 8, -4));
  EXPECT_EQ(MathHelper::Lerp(Vector2(1, 1), Vector2(3, 5), -1.0f), Vector2(1, 1));
  EXPECT_EQ(MathHelper::Lerp(Vector4(0, 0, 0, 0), Vector4(2, 2, 2, 2), 0.5f), Vector4(1, 1, 1, 1));
}

// Pins the switch between plain and exponent text as well as the rounding.
TEST(MathHelperTest, VectorTextUsesSevenSignificantDigits) {
  EXPECT_EQ(MathHelper::ToString2(Vector3(1, 0.5f, -2)), "(1,0.5,-2)");
  // 1e7 needs eight digits, one more than the precision, so it turns to exponent form; 1234567
  // below has exactly seven and stays plain.
  EXPECT_EQ(MathHelper::ToString2(Vector3(1.0f / 3, 1e-5f, 1e7f)), "(0.3333333,1E-05,1E+07)");
  EXPECT_EQ(MathHelper::ToString2(Vector3(1234567, INFINITY, NAN)), "(1234567,Infinity,NaN)");
}

TEST(MathHelperTest, MirrorMatrices) {
  engine::Matrix4x4 m;
  EXPECT_FALSE(MathHelper::isMirror(m));
  // m.m is indexed [column][row], so this negates the x column of the upper 3x3 part and reverses
  // its handedness.
  for (int row = 0; row < 3; ++row) m.m[0][row] = -m.m[0][row];
  EXPECT_TRUE(MathHelper::isMirror(m));
  for (int row = 0; row < 3; ++row) m.m[1][row] = -m.m[1][row];  // two flips make a rotation
  EXPECT_FALSE(MathHelper::isMirror(m));
  // A single negative scale must be found under a rotation and with a length other than 1.
  EXPECT_TRUE(MathHelper::isMirror(engine::Matrix4x4::TRS({}, engine::Quaternion::Euler({0, 0, 30}), {1, 1, -2})));
}

// Empty component types are enough here, since the templates under test only ask an object whether
// it carries the type.
struct FakeParticles : engine::Component {};
struct FakeSkinnedRenderer : engine::Component {};

// Builds root with children A and B; A holds an X, and B holds another X with Deep below it. The
// repeated name lets the tests see which branch a search takes first.
class HierarchyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    // Emptied for each test so that the last recent message comes from the test itself.
    engine::LogStore::Instance().ClearRecent();
    root = engine::SceneObject::Create("root");
    // A is created before B, and the search tests rely on that child order.
    a = engine::SceneObject::Create("A", root);
    a1 = engine::SceneObject::Create("X", a);
    b = engine::SceneObject::Create("B", root);
    b1 = engine::SceneObject::Create("X", b);
    b2 = engine::SceneObject::Create("Deep", b1);
  }
  void TearDown() override { engine::DestroyImmediate(root); }
  // Listed in the order root, A, A's X, B, B's X, Deep, which is how the expected vectors below
  // are to be read.
  std::vector<int> Layers() const {
    return {root->layer(), a->layer(), a1->layer(), b->layer(), b1->layer(), b2->layer()};
  }
  engine::SceneObject *root, *a, *a1, *b, *b1, *b2;
};

TEST_F(HierarchyTest, LayersGoDownTheWholeHierarchy) {
  MathHelper::SetLayer(root, 5, false);
  EXPECT_EQ(Layers(), std::vector<int>(6, 5));
  MathHelper::SetLayer(root, 9, true);  // skipped
  EXPECT_EQ(Layers(), std::vector<int>(6, 5));
  // The name resolves to layer 9 and is applied from B down, so the last three entries change and
  // root and A's branch keep 5.
  MathHelper::SetLayer(b, "Hide", false);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 5, 5, 9, 9, 9}));

  MathHelper::SetLayer(root, "NoSuchLayer", false);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 5, 5, 9, 9, 9}));
  // ASSERT stops the test here when nothing was logged, since calling back() on an empty list is
  // undefined.
  ASSERT_FALSE(engine::LogStore::Instance().Recent().empty());
  EXPECT_EQ(engine::LogStore::Instance().Recent().back().message, "未知的层:NoSuchLayer");

  // B carries the component, yet the next call starts at root, so B is an ordinary descendant and
  // gets 5, not 11.
  b->AddComponent<FakeParticles>();
  MathHelper::SetLayerRecursively<FakeParticles>(root, 5, 11, false);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 5, 5, 5, 5, 5}));  // only the object itself is looked at
  // Now B is the starting object and takes the particle layer 11, while its descendants get the UI
  // layer 5.
  MathHelper::SetLayer<FakeParticles>(b, "UI", "Particles", false);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 5, 5, 11, 5, 5}));
  // With the flag set neither number is applied, so B keeps 11 from the call before.
  MathHelper::SetLayer<FakeParticles>(b, 1, 2, true);
  EXPECT_EQ(b->layer(), 11);
}

// Fixes the search order for names and for components. The statements depend on their order, since
// each added object or component changes what the next search finds.
TEST_F(HierarchyTest, SearchesTakeTheEarlierBranch) {
  EXPECT_EQ(MathHelper::FindSubObject(root, "X"), a1);  // twice: the one under the earlier child
  // The path picks out the second X, which the plain name above cannot reach.
  EXPECT_EQ(MathHelper::FindSubObject(root, "B/X"), b1);
  EXPECT_EQ(MathHelper::FindSubObject(root, "B/Nope"), nullptr);
  EXPECT_EQ(MathHelper::FindSubObject(root, "Deep"), b2);
  // The search covers what lies below the target, so the target's own name finds nothing.
  EXPECT_EQ(MathHelper::FindSubObject(root, "root"), nullptr);
  // Added last, after B, it still wins over the nested Deep because direct children are compared
  // before any descent.
  engine::SceneObject* direct = engine::SceneObject::Create("Deep", root);
  EXPECT_EQ(MathHelper::FindSubObject(root, "Deep"), direct);  // direct children first

  EXPECT_EQ(MathHelper::GetRendererInChildren(root), nullptr);
  // Renderers are added from the deepest object up to the root, so each new one comes earlier in
  // the search and must replace the previous answer.
  auto* deep = b2->AddComponent<engine::SpriteRenderer>();
  b->SetActive(false);  // the search goes through inactive objects too
  EXPECT_EQ(MathHelper::GetRendererInChildren(root), deep);
  auto* early = a1->AddComponent<engine::SpriteRenderer>();
  EXPECT_EQ(MathHelper::GetRendererInChildren(root), early);
  auto* own = root->AddComponent<engine::SpriteRenderer>();
  EXPECT_EQ(MathHelper::GetRendererInChildren(root), own);
  EXPECT_EQ(MathHelper::GetRendererInChildren(nullptr), nullptr);

  // The search goes by component type, so the sprite renderers found earlier in the tree do not
  // hide this one.
  auto* skinned = b2->AddComponent<FakeSkinnedRenderer>();
  EXPECT_EQ(MathHelper::GetSkinnedMeshRendererInChildren<FakeSkinnedRenderer>(root), skinned);
  // The fixture is rebuilt for each test, so no object here has the particle component and the
  // result is null.
  EXPECT_EQ(MathHelper::GetMeshRendererInChildren<FakeParticles>(root), nullptr);
}

// Goes from the view test through the bare matrix and frustum calculations to a real camera, so a
// failure shows which stage went wrong.
TEST_F(HierarchyTest, CameraViewAndProjections) {
  // The default orthographic camera over the 1334 x 750 screen: x in [-667, 667], y in
  // [-375, 375] around it.
  auto* cam = root->AddComponent<engine::Camera>();
  // With the camera at z = -10, points of greater z count as in front.
  root->transform().SetPosition({0, 0, -10});
  struct ViewCase {
    Vector3 point;
    bool seen;
  };
  // In turn: inside, past the right edge at 667, below the bottom edge at -375, level with the
  // camera, and half a unit in front of it.
  for (const ViewCase& c : {ViewCase{{600, -300, 0}, true}, ViewCase{{700, 0, 0}, false},
                            ViewCase{{0, -380, 5}, false}, ViewCase{{0, 0, -10}, false},
                            ViewCase{{0, 0, -9.5f}, true}})
    EXPECT_EQ(MathHelper::IsInCameraView(cam, c.point), c.seen) << c.point.x << "," << c.point.y << "," << c.point.z;
  EXPECT_FALSE(MathHelper::IsInCameraView(nullptr, {0, 0, 0}));
  // The test is on world z, not on the view axis: turned round, the camera sees z = -20
  // but the point is not "in view".
  root->transform().SetEulerAngles({0, 180, 0});
  EXPECT_FALSE(MathHelper::IsInCameraView(cam, {0, 0, -20}));
  root->transform().SetEulerAngles({0, 0, 0});

  // Uneven sides make the shift term visible: the width is 4, so the scale is 2 / 4 = 0.5 and the
  // shift (3 - 1) / 4 = 0.5. The depth terms are 4 / -2 = -2 and 6 / -2 = -3.
  const engine::Matrix4x4 p = MathHelper::PerspectiveOffCenter(-1, 3, -1, 1, 1, 3);
  // Written row by row and read through At(row, col), the reverse of the [column][row] storage.
  const float expected[4][4] = {{0.5f, 0, 0.5f, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) EXPECT_FLOAT_EQ(p.At(row, col), expected[row][col]) << row << "," << col;

  struct Case {
    float offset, left, right;
  };
  // fov 90, aspect 2, near 1: the frustum is 4 wide and 2 high.
  for (const Case& c : {Case{0, -2, 2}, Case{1, -4, 0}, Case{-1, 0, 4}, Case{5, -4, 0}, Case{0.5f, -3, 1}}) {
    // Offset 5 must give the same sides as 1 because of the clamp, and the vertical sides must not
    // depend on the offset.
    const auto f = MathHelper::OffsetXFrustum(90, 2, 1, c.offset);
    EXPECT_NEAR(f.left, c.left, 1e-5f) << c.offset;
    EXPECT_NEAR(f.right, c.right, 1e-5f) << c.offset;
    EXPECT_NEAR(f.bottom, -1, 1e-5f);
    EXPECT_NEAR(f.top, 1, 1e-5f);
  }

  // A perspective camera of aspect 2 (its 200 x 100 target), fov 90, clip 1..3.
  cam->SetOrthographic(false);
  cam->SetFieldOfView(90);
  cam->SetNearClipPlane(1);
  cam->SetFarClipPlane(3);
  cam->SetTargetTexture(std::make_shared<engine::RenderTexture>(200, 100));
  // Back at the origin, so that a point at x = 0 lies on the view axis and projects to the middle
  // before the shift.
  root->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(cam->WorldToViewportPoint({0, 0, 2}).x, 0.5f, 1e-5f);
  // Offset 1 gives sides -4 and 0, from which the entries checked below follow.
  MathHelper::SetOffsetX(cam, 1);
  const engine::Matrix4x4 shifted = cam->projectionMatrix();
  EXPECT_NEAR(shifted.At(0, 0), 0.5f, 1e-5f);   // 2n / (r - l) = 2 / 4
  EXPECT_NEAR(shifted.At(0, 2), -1.0f, 1e-5f);  // (r + l) / (r - l) = -4 / 4
  // 2fn / (n - f) = 6 / -2, which shows that the camera's own clip distances were kept.
  EXPECT_NEAR(shifted.At(2, 3), -3.0f, 1e-5f);
  // The whole frustum lies left of the axis, so the axis runs along the right edge.
  EXPECT_NEAR(cam->WorldToViewportPoint({0, 0, 2}).x, 1.0f, 1e-5f);
  // Nothing to compare: a null camera must simply be ignored.
  MathHelper::SetOffsetX(nullptr, 1);
}

}  // namespace
