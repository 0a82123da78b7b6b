#pragma once
// Registers the developer panels and the log console with the template registry.

namespace UGUI {
void RegisterDebugTypes();
}
