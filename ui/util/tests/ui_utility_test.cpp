/*
 * Checks the CUIUtility helpers for points, view size, hierarchy, images, text and preferences,
 * and the object and list pools, with GoogleTest. Tests that need a scene take it from
 * uitest::UiTest, and the text and pool tests run without a fixture. Errors are read back from the
 * process-wide LogStore, so it is cleared before the calls whose messages are compared. Screen
 * size, writable path and settings are global too, and the fixtures that change them reset them in
 * TearDown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/device/paths.h"
#include "engine/settings/settings.h"
#include "engine/ui/tests/ui_test_support.h"
#include "ui/form/ui_form.h"
#include "ui/util/ui_pools.h"
#include "ui/util/ui_utility.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using UGUI::CUIUtility;

// Picks out the Error entries alone, so that a message of another severity does not upset the
// exact comparisons in the tests.
std::vector<std::string> LoggedErrors() {
  std::vector<std::string> out;
  for (const auto& e : engine::LogStore::Instance().Recent())
    if (e.severity == engine::LogSeverity::Error) out.push_back(e.message);
  return out;
}

// std::isfinite is false for NaN and for both infinities, so a single bad component fails the
// whole point.
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Gives each test an overlay canvas with its rect transform, and a camera on request that shows
// the same area as the screen.
class Points : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    // Brings the canvas up to date by hand, so that rect has its screen geometry before a test
    // converts against it.
    engine::CanvasSystem::Update();
    rect = canvas->GetComponent<engine::RectTransform>();
    // Comes last, so that LoggedErrors() in a test does not report anything logged during set-up.
    engine::LogStore::Instance().ClearRecent();
  }
  // The orthographic size is half the visible height, so 375 around y = 375 shows y from 0 to 750.
  // With x centred on 667, a 1334x750 screen shows x from 0 to 1334, and one pixel is one world
  // unit.
  engine::Camera* MakeCamera() {
    engine::SceneObject* eye = engine::SceneObject::Create("Camera");
    eye->transform().SetPosition({667, 375, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(375);
    return camera;
  }
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* rect = nullptr;
};

TEST_F(Points, ScreenAndWorldPointsWithAndWithoutACamera) {
  // Without a camera the x and y carry over unchanged.
  EXPECT_EQ(CUIUtility::WorldToScreenPoint(nullptr, {3, 4, 5}), Vector2(3, 4));
  // The third argument becomes the z of the result when there is no camera.
  EXPECT_EQ(CUIUtility::ScreenToWorldPoint(nullptr, {3, 4}, 7), Vector3(3, 4, 7));
  // With neither camera given, rect plays no part: the next line expects (3, 4), not the point
  // relative to the canvas pivot, which would be (3 - 667, 4 - 375).
  EXPECT_EQ(CUIUtility::World_To_UGUI_WorldPoint(nullptr, nullptr, {3, 4, 5}, rect), Vector3(3, 4, 5));
  EXPECT_EQ(CUIUtility::World_To_UGUI_LocalPoint(nullptr, nullptr, {3, 4, 5}, rect), Vector2(3, 4));
  // An overlay canvas at the design size: screen pixels are world units, its pivot in the middle.
  EXPECT_EQ(CUIUtility::Screen_To_UGUI_LocalPoint(nullptr, {667 + 100, 375 - 50}, rect), Vector2(100, -50));
  const Vector3 w = CUIUtility::Screen_To_UGUI_WorldPoint(nullptr, {100, 200}, rect);
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 200, 1e-3);
  // Through a camera whose view matches the screen, a world point maps to the same
  // screen pixel and back.
  engine::Camera* camera = MakeCamera();
  const Vector2 s = CUIUtility::WorldToScreenPoint(camera, {100, 200, 0});
  EXPECT_NEAR(s.x, 100, 1e-2);
  EXPECT_NEAR(s.y, 200, 1e-2);
  // The 10 is the distance from the camera at z = -10 to the plane z = 0, where the point lies.
  const Vector3 back = CUIUtility::ScreenToWorldPoint(camera, s, 10);
  EXPECT_NEAR(back.x, 100, 1e-2);
  EXPECT_NEAR(back.y, 200, 1e-2);
  // A level point seen by the level camera lands at the same place on the overlay canvas.
  const Vector2 local = CUIUtility::World_To_UGUI_LocalPoint(camera, nullptr, {767, 325, 0}, rect);
  // The pivot is at (667, 375), so 767 - 667 = 100 and 325 - 375 = -50.
  EXPECT_NEAR(local.x, 100, 1e-2);
  EXPECT_NEAR(local.y, -50, 1e-2);
  // Covers the whole test: none of the conversions above may report a failure.
  EXPECT_TRUE(LoggedErrors().empty());
}

// A zero scale on x or y cannot be inverted, so there is no local point to find. The helpers must
// report that and return zero instead of passing on the result of a division by zero.
TEST_F(Points, AZeroScaleGivesZeroAndAnErrorNeverNaN) {
  engine::Camera* camera = MakeCamera();
  engine::SceneObject* holder = engine::SceneObject::Create("Holder", canvas->sceneObject());
  auto* target = holder->AddComponent<engine::RectTransform>();
  struct Case {
    Vector3 scale;
  };
  // Both axes flat, then x alone, then y alone: one zero axis is enough to make the conversion
  // fail.
  for (Case c : {Case{{0, 0, 0}}, Case{{0, 1, 1}}, Case{{1, 0, 1}}}) {
    SCOPED_TRACE(testing::Message() << c.scale.x << "," << c.scale.y);
    holder->transform().SetLocalScale(c.scale);
    engine::LogStore::Instance().ClearRecent();
    const Vector2 local = CUIUtility::Screen_To_UGUI_LocalPoint(nullptr, {300, 300}, target);
    const Vector2 viaCamera = CUIUtility::World_To_UGUI_LocalPoint(camera, nullptr, {300, 300, 0}, target);
    EXPECT_TRUE(Finite(local));
    EXPECT_TRUE(Finite(viaCamera));
    EXPECT_EQ(local, Vector2(0, 0));
    EXPECT_EQ(viaCamera, Vector2(0, 0));
    // One message per call: the world-to-local route through the camera reports its failure with
    // the same text as the screen-to-local one.
    EXPECT_EQ(LoggedErrors(), (std::vector<std::string>{"ScreenToUGUILocalPoint转换失败", "ScreenToUGUILocalPoint转换失败"}));
  }
  // The world point on the plane still exists for a flattened rect; it must be finite.
  holder->transform().SetLocalScale({0, 0, 0});
  // No value is fixed for this point, so being finite is all that is checked.
  EXPECT_TRUE(Finite(CUIUtility::Screen_To_UGUI_WorldPoint(nullptr, {300, 300}, target)));
  // No canvas transform at all is a failed conversion too.
  engine::LogStore::Instance().ClearRecent();
  EXPECT_EQ(CUIUtility::Screen_To_UGUI_WorldPoint(nullptr, {1, 1}, nullptr), Vector3(0, 0, 0));
  // The world conversion has a message of its own, which differs from the local one above.
  EXPECT_EQ(LoggedErrors(), (std::vector<std::string>{"ScreenToUGUIWorldPoint转换失败"}));
}

// Resets the screen size that the cases change, so that later tests do not start with the last
// one, such as 2668x750.
class ViewSize : public uitest::UiTest {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    UiTest::TearDown();
  }
};

// The view size is the screen size divided by the scale factor. For 2668x750 against 1334x750 the
// width factor is 2 and the height factor 1; a weight of 0.5 gives 1.5, hence 1778.667x500.
// Blending logarithms instead would give a factor of about 1.414 and a width near 1887.
TEST_F(ViewSize, FollowsTheScalerModeWithAStraightBlendOfTheFactors) {
  engine::SceneObject* o = engine::SceneObject::Create("Form");
  o->AddComponent<engine::RectTransform>();
  o->AddComponent<engine::Canvas>();
  auto* scaler = o->AddComponent<engine::CanvasScaler>();
  auto* form = o->AddComponent<UGUI::CUIForm>();
  // The reference size is set on the form, and the expected values below are worked out from it.
  form->m_referenceResolution = {1334, 750};
  using M = engine::ScreenMatchMode;
  struct Case {
    engine::ScaleMode scale;
    M match;
    // The weight of the height factor: 0 uses the width factor alone, 1 the height factor alone.
    float m;
    int w, h;
    Vector2 expected;
  };
  // Expand takes the smaller factor and Shrink the larger. A 1334x1500 screen has factors 1 and 2,
  // so Expand leaves 1334x1500 and Shrink gives 667x750. With ConstantPixelSize the reference size
  // itself is expected, whatever the screen.
  const Case cases[] = {
      {engine::ScaleMode::ScaleWithScreenSize, M::MatchWidthOrHeight, 0.5f, 2668, 1500, {1334, 750}},
      {engine::ScaleMode::ScaleWithScreenSize, M::MatchWidthOrHeight, 0.5f, 2668, 750, {1778.667f, 500}},
      {engine::ScaleMode::ScaleWithScreenSize, M::MatchWidthOrHeight, 0, 2668, 750, {1334, 375}},
      {engine::ScaleMode::ScaleWithScreenSize, M::MatchWidthOrHeight, 1, 2668, 750, {2668, 750}},
      {engine::ScaleMode::ScaleWithScreenSize, M::Expand, 0, 2668, 750, {2668, 750}},
      {engine::ScaleMode::ScaleWithScreenSize, M::Expand, 0, 1334, 1500, {1334, 1500}},
      {engine::ScaleMode::ScaleWithScreenSize, M::Shrink, 0, 2668, 750, {1334, 375}},
      {engine::ScaleMode::ScaleWithScreenSize, M::Shrink, 0, 1334, 1500, {667, 750}},
      {engine::ScaleMode::ConstantPixelSize, M::MatchWidthOrHeight, 0.5f, 2668, 750, {1334, 750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.scale) << " " << static_cast<int>(c.match) << " " << c.m
                                    << " " << c.w << "x" << c.h);
    // All cases share one scaler, so each pass sets the mode, the match and the weight again and
    // inherits nothing from the case before.
    scaler->SetUiScaleMode(c.scale);
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.m);
    engine::Screen::SetSize(c.w, c.h, false);
    const Vector2 v = CUIUtility::GetViewSize(form);
    EXPECT_NEAR(v.x, c.expected.x, 0.01);
    EXPECT_NEAR(v.y, c.expected.y, 0.01);
    const Vector2 s = CUIUtility::GetScale(form);
    // The scale is the view size over the reference size for each axis: 1778.667 / 1334 is about
    // 1.333 and 500 / 750 about 0.667.
    EXPECT_NEAR(s.x, c.expected.x / 1334, 1e-4);
    EXPECT_NEAR(s.y, c.expected.y / 750, 1e-4);
  }
}

// Adds nothing to UiTest and just gives these tests a suite name.
class Hierarchy : public uitest::UiTest {};

TEST_F(Hierarchy, LayersChildrenFormsAndScale) {
  engine::SceneObject* root = engine::SceneObject::Create("Root");
  engine::SceneObject* a = engine::SceneObject::Create("A", root);
  engine::SceneObject* b = engine::SceneObject::Create("B", root);
  engine::SceneObject* deep = engine::SceneObject::Create("Deep", a);
  // Made inactive first, so the layer check below also proves that inactive objects are reached.
  b->SetActive(false);
  CUIUtility::SetGameObjectLayer(root, CUIUtility::c_hideLayer);
  for (auto* o : {root, a, b, deep}) EXPECT_EQ(o->layer(), 31) << o->name();
  // A null object must be accepted and do nothing.
  CUIUtility::SetGameObjectLayer(nullptr, 5);

  CUIUtility::ActiveChilds(root, false);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(deep->activeSelf());  // direct children only
  CUIUtility::ActiveChilds(root, true);
  // B was inactive from the start, so this shows that the call switches children on and does not
  // merely undo the previous one.
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());

  auto* form = root->AddComponent<UGUI::CUIForm>();
  // The form sits two levels up, on Root, so the search has to climb the parents; a transform with
  // no form above it gives null.
  EXPECT_EQ(CUIUtility::GetFormScript(&deep->transform()), form);
  EXPECT_EQ(CUIUtility::GetFormScript(&engine::SceneObject::Create("Loose")->transform()), nullptr);

  root->transform().SetLocalScale({2, 2, 1});
  a->transform().SetLocalScale({0.5f, 0.5f, 1});
  deep->transform().SetLocalScale({3, 3, 1});
  deep->transform().SetLocalPosition({10, 0, 0});
  const Vector3 before = deep->transform().position();
  CUIUtility::ResetUIScale(&deep->transform());
  EXPECT_EQ(deep->parent(), a);
  // The scales multiply to 2 * 0.5 * 3 = 3 before the call too, so the reset must keep the world
  // scale, just as it keeps the parent and the world position.
  EXPECT_NEAR(deep->transform().lossyScale().x, 3, 1e-5);
  EXPECT_NEAR(deep->transform().position().x, before.x, 1e-4);
}

// A has no rect transform of its own and B is inactive. The search must pass through the first and
// still include the second, giving Root, A1, B.
TEST_F(Hierarchy, ComponentSearchesGoDepthFirstAndStayInsideTheCallersArray) {
  engine::SceneObject* root = engine::SceneObject::Create("Root");
  engine::SceneObject* a = engine::SceneObject::Create("A", root);
  engine::SceneObject* a1 = engine::SceneObject::Create("A1", a);
  engine::SceneObject* b = engine::SceneObject::Create("B", root);
  b->SetActive(false);
  std::vector<engine::RectTransform*> expected;
  // Added in another order than the expected one, so results in order of creation would fail the
  // test.
  for (auto* o : {a1, b, root}) o->AddComponent<engine::RectTransform>();
  expected = {root->GetComponent<engine::RectTransform>(), a1->GetComponent<engine::RectTransform>(),
              b->GetComponent<engine::RectTransform>()};
  EXPECT_EQ(CUIUtility::GetComponentInChildren<engine::RectTransform>(root), expected[0]);
  // A itself has no match, so the answer comes from its child A1.
  EXPECT_EQ(CUIUtility::GetComponentInChildren<engine::RectTransform>(a), expected[1]);
  EXPECT_EQ(CUIUtility::GetComponentInChildren<engine::RectTransform>(nullptr), nullptr);

  // Appends after what the caller already has.
  std::array<engine::RectTransform*, 5> room{};
  // The count is both input and output: it says where to start writing and ends just past the last
  // match. Starting at 1, three matches fill slots 1 to 3 and leave 4.
  int count = 1;
  CUIUtility::GetComponentsInChildren<engine::RectTransform>(root, room, count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(std::vector<engine::RectTransform*>(room.begin() + 1, room.begin() + 4), expected);
  // More matches than slots: the array is filled, nothing is written past it, and it is
  // reported.
  engine::LogStore::Instance().ClearRecent();
  std::array<engine::RectTransform*, 3> small{};
  std::array<engine::RectTransform*, 4> guarded{};  // the last slot stands for memory past the span
  // The span covers two slots of a longer array, so a write past its end would land in guarded and
  // could be seen.
  std::span<engine::RectTransform*> view(guarded.data(), 2);
  count = 0;
  CUIUtility::GetComponentsInChildren<engine::RectTransform>(root, view, count);
  EXPECT_EQ(count, 2);
  // The first slot past the span, where the third match would have gone.
  EXPECT_EQ(guarded[2], nullptr);
  EXPECT_EQ(LoggedErrors().size(), 1u);
  count = 3;  // already full
  CUIUtility::GetComponentsInChildren<engine::RectTransform>(root, std::span(small), count);
  // A count equal to the size leaves no free slot, so it must come back unchanged.
  EXPECT_EQ(count, 3);
}

class Images : public uitest::UiTest {};

TEST_F(Images, SpritesAndMaterialsComeFromATemplateRendererKeepingTheMask) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::Image* image = MakeImage(canvas->sceneObject(), "Icon", {100, 100}, {50, 50});
  auto masked = engine::Material::Create("UI/Default");
  // Six distinct mask values, so that one lost or swapped on the way in or out shows up in the
  // comparisons.
  CUIUtility::SetMaterailMaskPars({3, 1, 0, 255, 254, 15}, masked.get());
  image->SetMaterial(masked);
  EXPECT_EQ(CUIUtility::GetMaterailMaskPars(masked.get()), (std::array<float, 6>{3, 1, 0, 255, 254, 15}));

  engine::SceneObject* source = engine::SceneObject::Create("Template");
  auto* renderer = source->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(uitest::Solid(0xff0000ff, 4, 4));
  auto glow = engine::Material::Create("Custom/Glow");
  glow->SetShaderKeywords({"GLOW_ON"});
  // Differs from all the image's mask values, so a copy that kept the template's stencil would be
  // noticed.
  glow->SetFloat("_Stencil", 9);
  renderer->SetSharedMaterial(glow);

  // Without the special material only the sprite changes.
  CUIUtility::SetImageSprite(image, source, false);
  EXPECT_EQ(image->sprite(), renderer->sprite());
  EXPECT_EQ(image->material(), masked);
  // With it: a copy of the template's material, its keywords, and the image's old mask.
  CUIUtility::SetImageSprite(image, source, true);
  // Must be another object: writing the image's mask into the shared material would change it for
  // its other users. ASSERT stops the test here, since the checks after it rely on the copy.
  ASSERT_NE(image->material(), glow);
  EXPECT_EQ(image->material()->shader(), "Custom/Glow");
  EXPECT_EQ(image->material()->shaderKeywords(), (std::vector<std::string>{"GLOW_ON"}));
  EXPECT_EQ(CUIUtility::GetMaterailMaskPars(image->material().get()), (std::array<float, 6>{3, 1, 0, 255, 254, 15}));
  EXPECT_EQ(glow->GetFloat("_Stencil"), 9);  // the shared one is untouched
  // The default sprite shader, or none: the image draws with the default material.
  renderer->SetSharedMaterial(engine::Material::Create(CUIUtility::s_ui_defaultShaderName));
  CUIUtility::SetImageSprite(image, source, true);
  EXPECT_EQ(image->material(), engine::Material::Default());
  // No renderer on the template: nothing; no template: the sprite goes.
  engine::SceneObject* bare = engine::SceneObject::Create("Bare");
  CUIUtility::SetImageSprite(image, bare, true);
  // A template without a renderer leaves the sprite as it was, unlike the null template below,
  // which clears it.
  EXPECT_EQ(image->sprite(), renderer->sprite());
  CUIUtility::SetImageSprite(image, nullptr, true);
  EXPECT_EQ(image->sprite(), nullptr);
  // A null image must be accepted as well.
  CUIUtility::SetImageSprite(nullptr, source, true);

  // Grey and back.
  CUIUtility::SetImageGrey(image, true);
  EXPECT_EQ(image->color(), CUIUtility::s_Color_Grey);
  // 0.3137 is 80 / 255.
  EXPECT_NEAR(CUIUtility::s_Color_Grey.r, 0.3137f, 1e-4);
  // Without a colour argument the image goes back to white; the next call passes the colour to
  // restore.
  CUIUtility::SetImageGrey(image, false);
  EXPECT_EQ(image->color(), engine::Color::White());
  CUIUtility::SetImageGrey(image, false, {1, 0, 0, 1});
  EXPECT_EQ(image->color(), engine::Color(1, 0, 0, 1));
  // The default material has replaced the masked one above, so it is put back to give the grey
  // copy a mask to keep.
  image->SetMaterial(masked);
  CUIUtility::SetImageGrayMatrial(image);
  EXPECT_TRUE(image->material()->greyscale());
  EXPECT_EQ(CUIUtility::GetMaterailMaskPars(image->material().get()), (std::array<float, 6>{3, 1, 0, 255, 254, 15}));
  // The grey flag must be set on a copy, so the material that the image had before stays in
  // colour.
  EXPECT_FALSE(masked->greyscale());
}

TEST(Texts, RemoveEmojiTakesControlsEmojiBarsAndTags) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Emoji are written as UTF-8 bytes. Where a control character is followed by b the literal is
  // split, because b is a hex digit and would otherwise be read as part of the escape.
  const Case cases[] = {
      {"a|b<i>c", "abc"},
      {"x\xF0\x9F\x98\x80y", "xy"},              // U+1F600
      {"\xF0\x9F\x8C\x80\xF0\x9F\x9B\xBF", ""},  // U+1F300 and U+1F6FF, the ends of the blocks
      {"\xF0\x9F\x9C\x80", "\xF0\x9F\x9C\x80"},  // U+1F700 is past them
      {"\xE2\x9D\xA4", "\xE2\x9D\xA4"},          // U+2764 stays
      {"a\tb", "ab"},
      {"a\x1F" "b", "a\x1F" "b"},  // U+001F is not in the range
      {"a\x19" "b", "ab"},
      {"1 < 2", "1 < 2"},  // an open bracket without its close stays
      {"<b>红</b>蓝", "红蓝"},
  };
  for (const Case& c : cases) EXPECT_EQ(CUIUtility::RemoveEmoji(c.in), c.out) << c.in;
}

TEST(Texts, NumbersAndPlaceholders) {
  // The tolerance is about 0.001: a gap of 0.0009 counts as equal and one of 0.001 does not.
  EXPECT_TRUE(CUIUtility::Approximately(1.0f, 1.0009f));
  EXPECT_FALSE(CUIUtility::Approximately(1.0f, 1.001f));
  struct Case {
    float value, min, max, expected;
  };
  // Reversed bounds are not swapped. The last case fits a test against min first: 5 is below min
  // 10, so the result is 10, although 5 is also above max 0.
  for (Case c : {Case{5, 0, 10, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}, Case{-1, 10, 0, 10},
                 Case{11, 10, 0, 0}, Case{5, 10, 0, 10}})
    EXPECT_EQ(CUIUtility::ValueInRange(c.value, c.min, c.max), c.expected) << c.value << " " << c.min << " " << c.max;
  // A placeholder may occur more than once, and numbers and strings can be mixed in the values.
  EXPECT_EQ(CUIUtility::StringReplace("第{0}关 {1}/{0}", {3, "x"}), "第3关 x/3");
  EXPECT_EQ(CUIUtility::StringReplace("{2}", {1}), "{2}");  // a missing value leaves the text as it was
  EXPECT_EQ(CUIUtility::GetFixedTextSize(nullptr, "abc", 100), Vector2(0, 0));
}

// Points the settings at a fresh temporary directory, so each test starts without stored keys and
// leaves the user's own settings alone.
class Prefs : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/redblue-uiutil-XXXXXX";
    root = mkdtemp(pattern);
    engine::Paths::SetWritablePath(root);
    // Drops the current instance after the path is set, so that the next use of Settings opens its
    // file under the new directory.
    engine::Settings::ResetInstance();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the instance goes before the path it was opened with, and the
    // directory last.
    engine::Settings::ResetInstance();
    engine::Paths::Reset();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
};

TEST_F(Prefs, WritesOnlyWhatDiffersAndSavesAtOnce) {
  // 0 and the empty string are what a missing key reads as, so these values do not differ from the
  // stored state and no key may be created.
  CUIUtility::SetIntValueToPlayerPrefeb("k", 0);
  CUIUtility::SetStringValueToPlayerPrefeb("s", "");
  EXPECT_FALSE(engine::Settings::Instance().HasKey("k"));
  EXPECT_FALSE(engine::Settings::Instance().HasKey("s"));
  CUIUtility::SetIntValueToPlayerPrefeb("k", 5);
  CUIUtility::SetStringValueToPlayerPrefeb("s", "蓝");
  // Another reader of the file sees both at once.
  auto reopened = engine::Settings::Open(engine::Settings::Instance().FilePath());
  // The second Settings object reads the file itself, so these values prove that the setters saved
  // without a separate call.
  EXPECT_EQ(reopened->GetInt("k"), 5);
  EXPECT_EQ(reopened->GetString("s"), "蓝");
  EXPECT_EQ(CUIUtility::GetIntValueToPlayerPrefeb("k"), 5);
  EXPECT_EQ(CUIUtility::GetStringValueToPlayerPrefeb("s"), "蓝");
  EXPECT_EQ(CUIUtility::GetIntValueToPlayerPrefeb("absent"), 0);
  EXPECT_EQ(CUIUtility::GetStringValueToPlayerPrefeb("absent"), "");
}

TEST(Pools, CountItemsAndRefuseAnImmediateSecondRelease) {
  int gets = 0, releases = 0;
  // The two actions count their calls, and the release action also empties the string, which shows
  // later that it ran.
  UIFramework::ObjectPool<std::string> pool([&](std::string&) { ++gets; }, [&](std::string& s) {
    ++releases;
    s.clear();
  });
  std::string* a = pool.Get();
  std::string* b = pool.Get();
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countActive(), 2);
  *a = "used";
  pool.Release(a);
  EXPECT_EQ(pool.countInactive(), 1);
  // Active items are those made less those on the stack: 2 - 1 = 1.
  EXPECT_EQ(pool.countActive(), 1);
  engine::LogStore::Instance().ClearRecent();
  // Item a is still on top of the stack, which is what Release compares with, so the call is
  // refused before the release action runs.
  pool.Release(a);
  EXPECT_EQ(LoggedErrors(),
            (std::vector<std::string>{"Internal error. Trying to destroy object that is already released to pool."}));
  // Not pushed twice, so two takers never share it.
  EXPECT_EQ(pool.countInactive(), 1);
  // The stack returns the last item released, so this is a again, emptied by the release action.
  std::string* again = pool.Get();
  EXPECT_EQ(again, a);
  EXPECT_TRUE(again->empty());
  // The stack is empty now, so the pool has to make a third string.
  EXPECT_NE(pool.Get(), a);
  // Four takes: a, b, a again and the new string. The refused second release is not counted below.
  EXPECT_EQ(gets, 4);
  EXPECT_EQ(releases, 1);

  // The list pool is a static object for each element type and outlives this test.
  std::vector<int>* list = UIFramework::ListPool<int>::Get();
  list->assign({1, 2, 3});
  UIFramework::ListPool<int>::Release(list);
  std::vector<int>* reused = UIFramework::ListPool<int>::Get();
  EXPECT_EQ(reused, list);
  EXPECT_TRUE(reused->empty());
  // Given back so that the shared pool is not left with a list counted as active.
  UIFramework::ListPool<int>::Release(reused);
}

}  // namespace
