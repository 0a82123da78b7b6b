// Bit packing, vector helpers, layers and searches down a hierarchy, and projections.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/math/bit_utils.h"
#include "core/math/math_helper.h"
#include "engine/log/log_store.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-6f);
  EXPECT_NEAR(a.y, b.y, 1e-6f);
  EXPECT_NEAR(a.z, b.z, 1e-6f);
}

TEST(BitUtilsTest, PacksAndUnpacksTwoNumbers) {
  struct Case {
    int x, y;
  };
  for (const Case& c : {Case{3, 5}, Case{0, 0x7FFF}, Case{-2, 7}, Case{65535, 1}, Case{-65536, 0}}) {
    int x = 0, y = 0;
    BitUtils::PaseBit32Mask(BitUtils::GetInt32Mask(c.x, c.y), x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  int x = 0, y = 0;
  BitUtils::PaseBit32Mask(-1, x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 32767);
  EXPECT_EQ(BitUtils::GetInt32Mask(0, 0x8000), BitUtils::GetInt32Mask(1, 0));  // y is not masked
}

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
  ExpectNear(MathHelper::RotateY(Vector3(0, 7, 1), std::numbers::pi_v<float> / 2), Vector3(1, 7, 0));

  EXPECT_EQ(MathHelper::Lerp(Vector3(0, 0, 0), Vector3(4, 8, -4), 0.25f), Vector3(1, 2, -1));
  EXPECT_EQ(MathHelper::Lerp(Vector3(0, 0, 0), Vector3(4, 8, -4), 2.0f), Vector3(4, 8, -4));
  EXPECT_EQ(MathHelper::Lerp(Vector2(1, 1), Vector2(3, 5), -1.0f), Vector2(1, 1));
  EXPECT_EQ(MathHelper::Lerp(Vector4(0, 0, 0, 0), Vector4(2, 2, 2, 2), 0.5f), Vector4(1, 1, 1, 1));
}

TEST(MathHelperTest, VectorTextUsesSevenSignificantDigits) {
  EXPECT_EQ(MathHelper::ToString2(Vector3(1, 0.5f, -2)), "(1,0.5,-2)");
  EXPECT_EQ(MathHelper::ToString2(Vector3(1.0f / 3, 1e-5f, 1e7f)), "(0.3333333,1E-05,1E+07)");
  EXPECT_EQ(MathHelper::ToString2(Vector3(1234567, INFINITY, NAN)), "(1234567,Infinity,NaN)");
}

TEST(MathHelperTest, MirrorMatrices) {
  engine::Matrix4x4 m;
  EXPECT_FALSE(MathHelper::isMirror(m));
  for (int row = 0; row < 3; ++row) m.m[0][row] = -m.m[0][row];
  EXPECT_TRUE(MathHelper::isMirror(m));
  for (int row = 0; row < 3; ++row) m.m[1][row] = -m.m[1][row];  // two flips make a rotation
  EXPECT_FALSE(MathHelper::isMirror(m));
  EXPECT_TRUE(MathHelper::isMirror(engine::Matrix4x4::TRS({}, engine::Quaternion::Euler({0, 0, 30}), {1, 1, -2})));
}

struct FakeParticles : engine::Component {};
struct FakeRenderer : engine::Component {};
struct FakeSkinnedRenderer : FakeRenderer {};

class HierarchyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::LogStore::Instance().ClearRecent();
    root = engine::SceneObject::Create("root");
    a = engine::SceneObject::Create("A", root);
    a1 = engine::SceneObject::Create("X", a);
    b = engine::SceneObject::Create("B", root);
    b1 = engine::SceneObject::Create("X", b);
    b2 = engine::SceneObject::Create("Deep", b1);
  }
  void TearDown() override { engine::DestroyImmediate(root); }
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
  MathHelper::SetLayer(b, "Hide", false);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 5, 5, 9, 9, 9}));

  MathHelper::SetLayer(root, "NoSuchLayer", false);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 5, 5, 9, 9, 9}));
  ASSERT_FALSE(engine::LogStore::Instance().Recent().empty());
  EXPECT_EQ(engine::LogStore::Instance().Recent().back().message, "未知的层:NoSuchLayer");

  b->AddComponent<FakeParticles>();
  MathHelper::SetLayerRecursively<FakeParticles>(root, 5, 11, false);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 5, 5, 5, 5, 5}));  // only the object itself is looked at
  MathHelper::SetLayer<FakeParticles>(b, "UI", "Particles", false);
  EXPECT_EQ(Layers(), (std::vector<int>{5, 5, 5, 11, 5, 5}));
  MathHelper::SetLayer<FakeParticles>(b, 1, 2, true);
  EXPECT_EQ(b->layer(), 11);
}

TEST_F(HierarchyTest, SearchesTakeTheEarlierBranch) {
  EXPECT_EQ(MathHelper::FindSubObject(root, "X"), a1);  // twice: the one under the earlier child
  EXPECT_EQ(MathHelper::FindSubObject(root, "B/X"), b1);
  EXPECT_EQ(MathHelper::FindSubObject(root, "B/Nope"), nullptr);
  EXPECT_EQ(MathHelper::FindSubObject(root, "Deep"), b2);
  EXPECT_EQ(MathHelper::FindSubObject(root, "root"), nullptr);
  engine::SceneObject* direct = engine::SceneObject::Create("Deep", root);
  EXPECT_EQ(MathHelper::FindSubObject(root, "Deep"), direct);  // direct children first

  EXPECT_EQ(MathHelper::GetRendererInChildren<FakeRenderer>(root), nullptr);
  auto* deep = b2->AddComponent<FakeSkinnedRenderer>();
  auto* early = a1->AddComponent<FakeRenderer>();
  EXPECT_EQ(MathHelper::GetRendererInChildren<FakeRenderer>(root), early);
  EXPECT_EQ(MathHelper::GetSkinnedMeshRendererInChildren<FakeSkinnedRenderer>(root), deep);
  EXPECT_EQ(MathHelper::GetMeshRendererInChildren<FakeParticles>(root), nullptr);
  auto* own = root->AddComponent<FakeRenderer>();
  EXPECT_EQ(MathHelper::GetRendererInChildren<FakeRenderer>(root), own);
  EXPECT_EQ(MathHelper::GetRendererInChildren<FakeRenderer>(nullptr), nullptr);
}

struct FakeCamera {
  engine::Transform* transform() const { return &object->transform(); }
  Vector3 WorldToViewportPoint(const Vector3& p) const { return {p.x / 10 + 0.5f, p.y / 10 + 0.5f, p.z}; }
  float fieldOfView() const { return 90; }
  float aspect() const { return 2; }
  float nearClipPlane() const { return 1; }
  float farClipPlane() const { return 3; }
  void SetProjectionMatrix(const engine::Matrix4x4& m) { projection = m; }
  engine::SceneObject* object;
  engine::Matrix4x4 projection;
};

TEST_F(HierarchyTest, CameraViewAndProjections) {
  FakeCamera cam{root, {}};
  root->transform().SetPosition({0, 0, -10});
  EXPECT_TRUE(MathHelper::IsInCameraView(cam, {4, -5, 0}));
  EXPECT_FALSE(MathHelper::IsInCameraView(cam, {6, 0, 0}));       // viewport x above 1
  EXPECT_FALSE(MathHelper::IsInCameraView(cam, {0, 0, -10}));     // not in front along z
  EXPECT_TRUE(MathHelper::IsInCameraView(cam, {0, 0, -9.5f}));

  const engine::Matrix4x4 p = MathHelper::PerspectiveOffCenter(-1, 3, -1, 1, 1, 3);
  const float expected[4][4] = {{0.5f, 0, 0.5f, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) EXPECT_FLOAT_EQ(p.At(row, col), expected[row][col]) << row << "," << col;

  struct Case {
    float offset, left, right;
  };
  // fov 90, aspect 2, near 1: the frustum is 4 wide and 2 high.
  for (const Case& c : {Case{0, -2, 2}, Case{1, -4, 0}, Case{-1, 0, 4}, Case{5, -4, 0}, Case{0.5f, -3, 1}}) {
    const auto f = MathHelper::OffsetXFrustum(90, 2, 1, c.offset);
    EXPECT_NEAR(f.left, c.left, 1e-5f) << c.offset;
    EXPECT_NEAR(f.right, c.right, 1e-5f) << c.offset;
    EXPECT_NEAR(f.bottom, -1, 1e-5f);
    EXPECT_NEAR(f.top, 1, 1e-5f);
  }
  MathHelper::SetOffsetX(cam, 1);
  EXPECT_NEAR(cam.projection.At(0, 0), 0.5f, 1e-5f);   // 2n / (r - l) = 2 / 4
  EXPECT_NEAR(cam.projection.At(0, 2), -1.0f, 1e-5f);  // (r + l) / (r - l) = -4 / 4
  EXPECT_NEAR(cam.projection.At(2, 3), -3.0f, 1e-5f);
}

}  // namespace
