/*
 * Ties the type names and field names used in templates to the widget classes and their members.
 * RegisterWidgetTypes makes one registration per component, passing a member pointer for each
 * field a template may set. The quoted names are separate from the C++ ones, so renaming a member
 * leaves its template key unchanged, while editing a string changes what templates must say.
 */
#include "ui/widget/widget_types.h"

#include "engine/template/component_registry.h"
#include "ui/widget/background_fit.h"
#include "ui/widget/c_ui_toggle.h"
#include "ui/widget/frame_animation.h"
#include "ui/widget/obj_3d_2_ui.h"
#include "ui/widget/progress_bar.h"
#include "ui/widget/ui_button_tween.h"
#include "ui/widget/ui_touch_effect.h"

namespace UGUI {

namespace {

// Registers the five fields that the frame animation types have in common; further fields of one
// type are appended through the parameter pack.
template <class T>
void RegisterFrameAnimation(const char* name, auto... more) {
  engine::RegisterComponentType<T>(name, engine::Field("uiImg", &T::uiImg), engine::Field("frames", &T::frames),
                                   engine::Field("tweenInterval", &T::tweenInterval),
                                   engine::Field("tweenCD", &T::tweenCD), engine::Field("isLoop", &T::isLoop), more...);
}

}  // namespace

void RegisterWidgetTypes() {
  engine::RegisterComponentType<ProgressBar>(
      "ProgressBar", engine::Field("ProgressBarImage", &ProgressBar::ProgressBarImage),
      engine::Field("m_fValue", &ProgressBar::m_fValue),
      engine::Field("HorizontalPadding", &ProgressBar::HorizontalPadding),
      engine::Field("VerticalPadding", &ProgressBar::VerticalPadding),
      engine::Field("FillFlag", &ProgressBar::FillFlag));
  CUIToggle::Register();
  RegisterFrameAnimation<UIGif>("UIGif");
  // playOnAwake goes in as an extra field because UIGif is registered without it.
  RegisterFrameAnimation<UIBookTween>("UIBookTween", engine::Field("playOnAwake", &UIBookTween::playOnAwake));
  // _originalScale is left out, being run-time state that each press overwrites.
  engine::RegisterComponentType<UIButtonTween>("UIButtonTween", engine::Field("target", &UIButtonTween::target),
                                               engine::Field("tweenScale", &UIButtonTween::tweenScale));
  // UITouchEffect::Initialize reads maxEffectNum once to size its pool, so the template value has
  // to be in place before then.
  engine::RegisterComponentType<UITouchEffect>("UITouchEffect",
                                               engine::Field("effectTemplate", &UITouchEffect::effectTemplate),
                                               engine::Field("maxEffectNum", &UITouchEffect::maxEffectNum));
  engine::RegisterComponentType<SceneBGAdapter>("SceneBGAdapter", engine::Field("width", &SceneBGAdapter::width),
                                                engine::Field("height", &SceneBGAdapter::height));
  engine::RegisterComponentType<BG_AutomaticRect>("BG_AutomaticRect");
  engine::RegisterComponentType<Obj3D2UI>("Obj3D2UI", engine::Field("pixel", &Obj3D2UI::pixel),
                                          engine::Field("layer", &Obj3D2UI::layer));
}

}  // namespace UGUI
