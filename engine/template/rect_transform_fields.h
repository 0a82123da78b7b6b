#pragma once
// How rect transforms are written in templates: the Rect codec and the component type
// "RectTransform" with its fields anchorMin, anchorMax, pivot, sizeDelta,
// anchoredPosition, anchoredPosition3D, offsetMin, offsetMax (applied in that order when
// read or copied, through the setters, so that reading a template places the object).

#include "engine/scene/rect_transform.h"
#include "engine/template/field_codec.h"

namespace engine {

// [x, y, width, height] or {"x":…, "y":…, "width":…, "height":…}.
template <>
struct FieldCodec<Rect> : CopyByValue<Rect> {
  static void Read(const nlohmann::json& v, Rect& out, FieldContext&);
};

// Registering again is harmless.
void RegisterRectTransformType();

}  // namespace engine
