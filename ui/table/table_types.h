#pragma once
// Registers the table view and its demonstration owner with the template registry.

namespace UGUI {
void RegisterTableTypes();
}
