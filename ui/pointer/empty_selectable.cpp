/*
 * Fills no mesh: clearing the helper leaves nothing to draw.
 */
#include "ui/pointer/empty_selectable.h"

void EmptySelectable::Register() { RegisterGraphicType<EmptySelectable>("EmptySelectable"); }

void EmptySelectable::OnPopulateMesh(engine::VertexHelper& vh) const { vh.Clear(); }
