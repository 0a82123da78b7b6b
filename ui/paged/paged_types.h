#pragma once
// Registers the paged scroll views with the template registry.

namespace UGUI {
void RegisterPagedTypes();
}
