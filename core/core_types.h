#pragma once
// Registers the framework's scene components with the template registry, so that the
// first scene can carry the framework object: "GameFrameworkImpl" with its fields
// debugForwardToVostra, isShowDebugPanel, isDubug, DefSerType, DefResType, and the
// main-thread queue "LoomUtil". Call once at start-up, before the first scene loads.

namespace Framework {

void RegisterFrameworkComponents();

}  // namespace Framework
