#pragma once
// The content layer's part of start-up: its scene components for the template registry
// ("LuaManager", "LuaUpdater", "LocalizationTextById") and the registration points of the
// core it fills in. Called at start-up by the composition, after core::RegisterCoreTypes
// and before the first scene loads; calling it again is harmless.

namespace content {

void RegisterContentTypes();

}  // namespace content
