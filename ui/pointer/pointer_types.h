#pragma once
// Registers the pointer adapters and pointer state scripts with the template registry.

namespace ui {
void RegisterPointerTypes();
}
