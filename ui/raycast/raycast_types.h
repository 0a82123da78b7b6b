#pragma once
// Registers the form hit testers with the template registry.

namespace ui {
void RegisterRaycastTypes();
}
