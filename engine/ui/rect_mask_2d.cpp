/*
 * Registers the mask as a component type without template fields.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/template/component_registry.h"

namespace engine {

void RectMask2D::Register() { RegisterComponentType<RectMask2D>("RectMask2D"); }

}  // namespace engine
