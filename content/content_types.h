#pragma once
// Registers the content layer's scene components with the template registry
// ("LuaManager", "LuaUpdater"). Called at start-up by the composition, after
// core::RegisterCoreTypes and before the first scene loads; calling it again is harmless.

namespace content {

void RegisterContentTypes();

}  // namespace content
