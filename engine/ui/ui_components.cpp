/*
 * Makes the UI component types known to the template registry, so that templates can create them
 * by name. RegisterUiComponents runs each type's own Register in turn; LayoutElement's is defined
 * here as well. RectTransform is not among them and is registered separately.
 */
#include "engine/ui/ui_components.h"

#include "engine/template/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_line.h"

namespace engine {

void LayoutElement::Register() {
  // Each string is the key a template uses and each member pointer is where its value lands, so
  // renaming a key breaks the templates that use it.
  RegisterComponentType<LayoutElement>(
      "LayoutElement", Field("ignoreLayout", &LayoutElement::ignoreLayout_), Field("minWidth", &LayoutElement::minWidth_),
      Field("minHeight", &LayoutElement::minHeight_), Field("preferredWidth", &LayoutElement::preferredWidth_),
      Field("preferredHeight", &LayoutElement::preferredHeight_),
      Field("flexibleWidth", &LayoutElement::flexibleWidth_), Field("flexibleHeight", &LayoutElement::flexibleHeight_),
      Field("layoutPriority", &LayoutElement::layoutPriority_));
}

// A new UI component needs a line here before templates can name it. Selectable has none: it is a
// base class, and Toggle registers the inherited fields itself.
void RegisterUiComponents() {
  Canvas::Register();
  CanvasScaler::Register();
  CanvasGroup::Register();
  RectMask2D::Register();
  Image::Register();
  RawImage::Register();
  Text::Register();
  GraphicRaycaster::Register();
  EventSystem::Register();
  LayoutElement::Register();
  HorizontalLayoutGroup::Register();
  VerticalLayoutGroup::Register();
  GridLayoutGroup::Register();
  ContentSizeFitter::Register();
  Toggle::Register();
  ToggleGroup::Register();
  InputField::Register();
  Dropdown::Register();
  DropdownItem::Register();
  ScrollRect::Register();
  Scrollbar::Register();
  UILine::Register();
}

}  // namespace engine
