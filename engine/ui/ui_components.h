#pragma once
// Registers the UI canvas component types with the template registry.

namespace engine {

void RegisterUiComponents();

}  // namespace engine
