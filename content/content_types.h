#pragma once
// Registers the content layer's scene components with the template registry
// ("LuaManager", "LuaUpdater"). Called once at start-up by the application, before the
// first scene loads.

namespace content {

void RegisterContentTypes();

}  // namespace content
