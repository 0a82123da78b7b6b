#pragma once
// Registers the UI framework's component types with the template registry.

namespace ui {
void RegisterUiTypes();
}
