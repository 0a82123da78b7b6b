#pragma once
// CUIUtility: the UI framework's static toolbox: conversions between world, screen and
// canvas points, the view size of a form under its canvas scaler, layer and child
// operations, image sprite, material and grey operations, text helpers, and wrappers of
// the stored settings.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/text_format.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/math_types.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UGUI {

class CUIForm;

class CUIUtility {
 public:
  static constexpr int c_hideLayer = 31;
  static constexpr int c_uiLayer = 5;
  static constexpr int c_defaultLayer = 0;
  static constexpr int c_UIBottomBg = 18;
  static constexpr int c_formBaseWidth = 960;
  static constexpr int c_formBaseHeight = 640;
  static constexpr float c_floatEqualPrecision = 0.001f;

  static const engine::Color s_Color_Grey;
  // Control characters U+0000..U+0019, the emoji blocks U+1F300..U+1F6FF, the vertical bar
  // and anything in angle brackets (rich-text tags).
  static const std::u16string s_regexEmoji;
  static constexpr const char* s_ui_defaultShaderName = "Sprites/Default";
  static const std::array<std::string, 6> s_materianlParsKey;

  // ---- points ----
  static engine::Vector2 WorldToScreenPoint(const engine::Camera* camera, engine::Vector3 worldPoint);
  static engine::Vector3 ScreenToWorldPoint(const engine::Camera* camera, engine::Vector2 screenPoint, float z);
  static engine::Vector3 World_To_UGUI_WorldPoint(const engine::Camera* mainCam, const engine::Camera* uiCam,
                                                  engine::Vector3 worldPos, const engine::RectTransform* canvasTrans);
  static engine::Vector3 Screen_To_UGUI_WorldPoint(const engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                   const engine::RectTransform* canvasTrans);
  static engine::Vector2 World_To_UGUI_LocalPoint(const engine::Camera* mainCam, const engine::Camera* uiCam,
                                                  engine::Vector3 worldPos, const engine::RectTransform* canvasTrans);
  static engine::Vector2 Screen_To_UGUI_LocalPoint(const engine::Camera* uiCam, engine::Vector2 screenPoint,
                                                   const engine::RectTransform* canvasTrans);

  // ---- view size ----
  static engine::Vector2 GetViewSize(const CUIForm* form);
  static engine::Vector2 GetScale(const CUIForm* form);

  // ---- hierarchy ----
  static void SetGameObjectLayer(engine::SceneObject* obj, int layer);
  static void ActiveChilds(engine::SceneObject* fatherRoot, bool isActive);
  static CUIForm* GetFormScript(engine::Transform* transform);
  // Gives the object a world scale equal to its local scale, keeping its place.
  static void ResetUIScale(engine::Transform* target);
  // The object's own T, else the first in its children depth first, inactive ones too.
  template <class T>
  static T* GetComponentInChildren(engine::SceneObject* obj);
  // Fills components from index count on with the T of the object and of every
  // descendant, depth first, raising count for each. Matches past the end of the array
  // are not stored; the first one logs an error.
  template <class T>
  static void GetComponentsInChildren(engine::SceneObject* obj, std::span<T*> components, int& count);

  // ---- images ----
  static void SetImageSprite(engine::Image* image, engine::SceneObject* source, bool isShowSpecMatrial);
  static std::array<float, 6> GetMaterailMaskPars(const engine::Material* material);
  static void SetMaterailMaskPars(const std::array<float, 6>& pars, engine::Material* material);
  static void SetImageGrey(engine::Graphic* graphic, bool isSetGrey);
  static void SetImageGrey(engine::Graphic* graphic, bool isSetGrey, engine::Color defaultColor);
  // A grey copy of the image's material (the default one when it has none), keeping its
  // mask settings.
  static void SetImageGrayMatrial(engine::Image* image);
  // Kept for callers; these have no effect.
  static void SetImageSprite(engine::Image*, const std::string&, CUIForm*, bool, bool, bool, bool) {}
  static void SetObjImage(engine::Transform*, const std::string&, CUIForm*) {}
  static void SetGenderImageSprite(engine::Image*, bool) {}

  // ---- text and numbers ----
  static std::string StringReplace(std::string_view scrStr, const std::vector<core::FormatArg>& values);
  static std::string RemoveEmoji(std::string_view str);
  static engine::Vector2 GetFixedTextSize(engine::Text*, const std::string&, float) { return {0, 0}; }
  static float ValueInRange(float value, float min, float max);
  static bool Approximately(float a, float b);

  // ---- stored settings ----
  static int GetIntValueToPlayerPrefeb(const std::string& key);
  static void SetIntValueToPlayerPrefeb(const std::string& key, int value);
  static std::string GetStringValueToPlayerPrefeb(const std::string& key);
  static void SetStringValueToPlayerPrefeb(const std::string& key, const std::string& value);

 private:
  static void LogComponentsOverflow(engine::SceneObject* obj, std::size_t room);
  template <class T>
  static void CollectComponents(engine::SceneObject* obj, std::span<T*> components, int& count, bool& overflowed);
};

template <class T>
T* CUIUtility::GetComponentInChildren(engine::SceneObject* obj) {
  return obj ? obj->GetComponentInChildren<T>(true) : nullptr;
}

template <class T>
void CUIUtility::CollectComponents(engine::SceneObject* obj, std::span<T*> components, int& count, bool& overflowed) {
  if (T* own = obj->GetComponent<T>()) {
    if (count >= 0 && static_cast<std::size_t>(count) < components.size()) {
      components[static_cast<std::size_t>(count)] = own;
      ++count;
    } else if (!overflowed) {
      overflowed = true;
      LogComponentsOverflow(obj, components.size());
    }
  }
  for (std::size_t i = 0; i < obj->childCount(); ++i) CollectComponents(obj->GetChild(i), components, count, overflowed);
}

template <class T>
void CUIUtility::GetComponentsInChildren(engine::SceneObject* obj, std::span<T*> components, int& count) {
  if (!obj) return;
  bool overflowed = false;
  CollectComponents(obj, components, count, overflowed);
}

}  // namespace UGUI
