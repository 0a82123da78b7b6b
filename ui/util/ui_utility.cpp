/*
 * Turns positions, sizes, materials and strings from one form into another, working from the
 * arguments, the screen size and the settings store. World positions reach a canvas in two steps:
 * the scene camera projects them to screen points, then the interface camera and the canvas
 * rectangle place those. Material swaps read six mask floats from the image's old material and
 * write them to the replacement before it is set. Null forms, objects and images lead to a
 * fallback value or to no action.
 */
#include "ui/util/ui_utility.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cmath>

#include "core/log/log.h"
#include "core/text/utf16.h"
#include "core/util/utility.h"
#include "engine/device/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/form/ui_form.h"

namespace UGUI {

const engine::Color CUIUtility::s_Color_Grey{80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1};
// Written by code points: the surrogate pairs D83C DF00-DFFF and D83D DC00-DEFF of the
// UTF-16 text are U+1F300..U+1F3FF and U+1F400..U+1F6FF.
const std::u16string CUIUtility::s_regexEmoji =
    u"[\\u0000-\\u0019]|[\\U0001F300-\\U0001F3FF]|[\\U0001F400-\\U0001F6FF]|\\u007c|<[^>]*>";
// GetMaterailMaskPars and SetMaterailMaskPars pair slot i of their float array with key i here, so
// adding a key means widening both arrays.
const std::array<std::string, 6> CUIUtility::s_materianlParsKey = {
    "_StencilComp", "_Stencil", "_StencilOp", "_StencilWriteMask", "_StencilReadMask", "_ColorMask"};

// ---- points ----

engine::Vector2 CUIUtility::WorldToScreenPoint(const engine::Camera* camera, engine::Vector3 worldPoint) {
  // Without a camera, world x and y are taken as screen coordinates already and z is dropped.
  if (!camera) return {worldPoint.x, worldPoint.y};
  const engine::Vector3 s = camera->WorldToScreenPoint(worldPoint);
  return {s.x, s.y};
}

engine::Vector3 CUIUtility::ScreenToWorldPoint(const engine::Camera* camera, engine::Vector2 screenPoint, float z) {
  // The matching fallback for the way back: (3, 4) with z 5 becomes (3, 4, 5).
  if (!camera) return {screenPoint.x, screenPoint.y, z};
  return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, z});
}

engine::Vector3 CUIUtility::World_To_UGUI_WorldPoint(const engine::Camera* mainCam, const engine::Camera* uiCam,
                                                     engine::Vector3 worldPos, const engine::RectTransform* canvasTrans) {
  // Without a scene camera the position comes back unchanged, with no canvas lookup and no error
  // logged.
  if (!mainCam) return worldPos;
  return Screen_To_UGUI_WorldPoint(uiCam, WorldToScreenPoint(mainCam, worldPos), canvasTrans);
}

engine::Vector3 CUIUtility::Screen_To_UGUI_WorldPoint(const engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                      const engine::RectTransform* canvasTrans) {
  engine::Vector3 world;
  // The null test must come first because the call dereferences canvasTrans. Either failure logs
  // and yields the origin.
  if (!canvasTrans ||
      !engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*canvasTrans, screenPoint, uiCam, world)) {
    LOG::Error("ScreenToUGUIWorldPoint转换失败");
    return {0, 0, 0};
  }
  return world;
}

engine::Vector2 CUIUtility::World_To_UGUI_LocalPoint(const engine::Camera* mainCam, const engine::Camera* uiCam,
                                                     engine::Vector3 worldPos, const engine::RectTransform* canvasTrans) {
  if (!mainCam) return {worldPos.x, worldPos.y};
  return Screen_To_UGUI_LocalPoint(uiCam, WorldToScreenPoint(mainCam, worldPos), canvasTrans);
}

engine::Vector2 CUIUtility::Screen_To_UGUI_LocalPoint(const engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                      const engine::RectTransform* canvasTrans) {
  engine::Vector2 local;
  if (!canvasTrans ||
      !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasTrans, screenPoint, uiCam, local)) {
    LOG::Error("ScreenToUGUILocalPoint转换失败");
    return {0, 0};
  }
  return local;
}

// ---- view size ----

engine::Vector2 CUIUtility::GetViewSize(const CUIForm* form) {
  if (!form) return {0, 0};
  const engine::Vector2 ref = form->m_referenceResolution;
  const engine::CanvasScaler* scaler = form->GetCanvasScaler();
  // Without a scaler, or in another scale mode, the screen size plays no part.
  if (!scaler || scaler->uiScaleMode() != engine::ScaleMode::ScaleWithScreenSize) return ref;
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  switch (scaler->screenMatchMode()) {
    case engine::ScreenMatchMode::Expand:
      // The smaller factor decides, so the view is at least the reference on both axes. A 960 x
      // 640 reference on a 1920 x 1080 screen has factors 2 and 1.6875, giving about 1137.8 x 640.
      if (w / ref.x < h / ref.y) return {ref.x, h / w * ref.x};
      return {w / h * ref.y, ref.y};
    case engine::ScreenMatchMode::Shrink:
      // The larger factor decides here, so the view stays within the reference: the same screen
      // gives 960 x 540.
      if (w / ref.x > h / ref.y) return {ref.x, h / w * ref.x};
      return {w / h * ref.y, ref.y};
    case engine::ScreenMatchMode::MatchWidthOrHeight: {
      const float m = scaler->matchWidthOrHeight();
      // The two end values skip the blend and keep one reference side exact: 0 the width, 1 the
      // height.
      if (m == 0) return {ref.x, h * ref.x / w};
      if (m == 1) return {w * ref.y / h, ref.y};
      const float clamped = m < 0 ? 0 : m > 1 ? 1 : m;
      // A straight blend of the two factors (the scaler itself blends in log space).
      const float s = (w / ref.x) + ((h / ref.y) - (w / ref.x)) * clamped;
      // With m at 0.5 on that screen, s is 2 + (1.6875 - 2) * 0.5 = 1.84375, and the view about
      // 1041.4 x 585.8.
      return {w / s, h / s};
    }
  }
  return ref;
}

engine::Vector2 CUIUtility::GetScale(const CUIForm* form) {
  if (!form) return {0, 0};
  const engine::Vector2 view = GetViewSize(form);
  const engine::Vector2 ref = form->m_referenceResolution;
  // A view of 1137.8 x 640 over a 960 x 640 reference gives about (1.185, 1).
  return {view.x / ref.x, view.y / ref.y};
}

// ---- hierarchy ----

void CUIUtility::SetGameObjectLayer(engine::SceneObject* obj, int layer) {
  if (!obj) return;
  obj->SetLayer(layer);
  // Recursion covers the whole subtree, whereas ActiveChilds stops at the direct children.
  for (std::size_t i = 0; i < obj->childCount(); ++i) SetGameObjectLayer(obj->GetChild(i), layer);
}

void CUIUtility::ActiveChilds(engine::SceneObject* fatherRoot, bool isActive) {
  if (!fatherRoot) return;
  for (std::size_t i = 0; i < fatherRoot->childCount(); ++i) Utility::SetActiveEx(fatherRoot->GetChild(i), isActive);
}

CUIForm* CUIUtility::GetFormScript(engine::Transform* transform) {
  if (!transform || !transform->sceneObject()) return nullptr;
  return transform->sceneObject()->GetComponentInParent<CUIForm>(true);
}

void CUIUtility::ResetUIScale(engine::Transform* target) {
  if (!target) return;
  // Read before detaching, because SetParent with true rewrites the local scale to keep the world
  // scale. Under a parent scaled 2, a local 0.5 becomes 1 when detached, is set back to 0.5, and
  // ends as local 0.25 with world scale 0.5.
  const engine::Vector3 scale = target->localScale();
  engine::Transform* parent = target->parent();
  target->SetParent(nullptr, true);
  target->SetLocalScale(scale);
  target->SetParent(parent, true);
}

// CollectComponents calls this at most once per search, with the object whose match first found no
// slot and the size of the span.
void CUIUtility::LogComponentsOverflow(engine::SceneObject* obj, std::size_t room) {
  LOG::Error("GetComponentsInChildren: more matches under " + obj->Path() + " than the " + std::to_string(room) +
             " slots given; the rest are left out");
}

// ---- images ----

void CUIUtility::SetImageSprite(engine::Image* image, engine::SceneObject* source, bool isShowSpecMatrial) {
  if (!image) return;
  if (!source) {
    // Only the sprite is cleared; the material stays. A source without a sprite renderer, below,
    // changes nothing at all.
    image->SetSprite(nullptr);
    return;
  }
  auto* renderer = source->GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  image->SetSprite(renderer->sprite());
  if (!isShowSpecMatrial) return;
  const std::shared_ptr<engine::Material>& shared = renderer->sharedMaterial();
  if (shared && shared->shader() != s_ui_defaultShaderName) {
    // Read from the image, not from the renderer, so that the new material keeps the image's own
    // mask settings. Working on a copy leaves the shared material unchanged for its other users.
    const auto pars = GetMaterailMaskPars(image->material().get());
    auto copy = engine::Material::Copy(*shared);
    copy->SetShaderKeywords(shared->shaderKeywords());
    SetMaterailMaskPars(pars, copy.get());
    image->SetMaterial(std::move(copy));
  } else {
    // Drops a special material left by an earlier call, so the image goes back to its default one.
    image->SetMaterial(nullptr);
  }
}

std::array<float, 6> CUIUtility::GetMaterailMaskPars(const engine::Material* material) {
  // Value-initialized, so a null material yields six zeros.
  std::array<float, 6> pars{};
  if (!material) return pars;
  for (std::size_t i = 0; i < pars.size(); ++i) pars[i] = material->GetFloat(s_materianlParsKey[i]);
  return pars;
}

void CUIUtility::SetMaterailMaskPars(const std::array<float, 6>& pars, engine::Material* material) {
  if (!material) return;
  for (std::size_t i = 0; i < pars.size(); ++i) material->SetFloat(s_materianlParsKey[i], pars[i]);
}

void CUIUtility::SetImageGrey(engine::Graphic* graphic, bool isSetGrey) {
  SetImageGrey(graphic, isSetGrey, engine::Color::White());
}

void CUIUtility::SetImageGrey(engine::Graphic* graphic, bool isSetGrey, engine::Color defaultColor) {
  if (!graphic) return;
  // The earlier colour is not remembered: switching grey off sets defaultColor, and both ways
  // replace the alpha too.
  graphic->SetColor(isSetGrey ? s_Color_Grey : defaultColor);
}

void CUIUtility::SetImageGrayMatrial(engine::Image* image) {
  if (!image) return;
  const auto pars = GetMaterailMaskPars(image->material().get());
  auto grey = engine::Material::Copy(*image->material());
  // The shader is changed before the mask floats are written, so that they are applied under the
  // new shader.
  grey->SetShader("UI/Default_Grey");
  SetMaterailMaskPars(pars, grey.get());
  image->SetMaterial(std::move(grey));
}

// ---- text and numbers ----

std::string CUIUtility::StringReplace(std::string_view scrStr, const std::vector<core::FormatArg>& values) {
  try {
    return core::FormatText(scrStr, values);
  } catch (const core::FormatError& e) {
    LOG::Error(std::string("StringReplace: ") + e.what() + ": " + std::string(scrStr));
    return std::string(scrStr);
  }
}

std::string CUIUtility::RemoveEmoji(std::string_view str) {
  UErrorCode status = U_ZERO_ERROR;
  // Compiled once, on the first call. If that throws, the static stays uninitialized and the next
  // call tries again.
  static const std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode s = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(
        icu::UnicodeString(s_regexEmoji.data(), static_cast<int32_t>(s_regexEmoji.size())), 0, s));
    if (U_FAILURE(s)) throw std::logic_error(std::string("emoji pattern: ") + u_errorName(s));
    return p;
  }();
  const std::u16string text = core::ToUtf16(str);
  // The matcher refers to this string without copying it, so it has to outlive the matcher. As an
  // example, "Hi|<b>x</b>" comes out as "Hix"; tabs and line feeds go too, while a "<" with no
  // later ">" stays.
  icu::UnicodeString subject(text.data(), static_cast<int32_t>(text.size()));
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(subject, status));
  if (U_FAILURE(status)) return std::string(str);
  icu::UnicodeString out = matcher->replaceAll(icu::UnicodeString(), status);
  if (U_FAILURE(status)) return std::string(str);
  // The length is passed explicitly because the ICU buffer need not be null-terminated.
  return core::ToUtf8(std::u16string_view(out.getBuffer(), static_cast<std::size_t>(out.length())));
}

float CUIUtility::ValueInRange(float value, float min, float max) {
  // Both comparisons are false for NaN, so it passes through unchanged.
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// The tolerance is absolute and exclusive: 1 and 1.0005 match. From 16384 up, neighbouring floats
// lie further apart than 0.001, so just identical values match.
bool CUIUtility::Approximately(float a, float b) { return std::fabs(a - b) < c_floatEqualPrecision; }

// ---- stored settings ----

int CUIUtility::GetIntValueToPlayerPrefeb(const std::string& key) { return engine::Settings::Instance().GetInt(key, 0); }

void CUIUtility::SetIntValueToPlayerPrefeb(const std::string& key, int value) {
  // A missing key reads as 0, so storing 0 under it writes nothing, and this getter still returns
  // 0.
  if (value == GetIntValueToPlayerPrefeb(key)) return;
  engine::Settings::Instance().SetInt(key, value);
  engine::Settings::Instance().Save();
}

std::string CUIUtility::GetStringValueToPlayerPrefeb(const std::string& key) {
  return engine::Settings::Instance().GetString(key, "");
}

void CUIUtility::SetStringValueToPlayerPrefeb(const std::string& key, const std::string& value) {
  // An unchanged value costs neither a write nor a save.
  if (value == GetStringValueToPlayerPrefeb(key)) return;
  engine::Settings::Instance().SetString(key, value);
  engine::Settings::Instance().Save();
}

}  // namespace UGUI
