#pragma once
// The content layer's part of start-up: its scene components for the template registry
// ("LuaManager", "LuaUpdater", "LocalizationTextById", "ABSystem", "AbBookRes", "AbAtlas",
// "CUIGrey") and the registration points of the lower layers it fills in (design tables,
// the launch state's asset-system start, the scene loader's bundle check, the Lua host's
// resource access, the game-object pool's template loader).
// Called at start-up by the composition, after core::RegisterCoreTypes and before the
// first scene loads; calling it again is harmless.

#include <memory>
#include <string>

class LuaBundle;

namespace content {

void RegisterContentTypes();
// The registration points alone (RegisterContentTypes calls it).
void InstallResourceHooks();

// The Lua scripts of a data object {"keys": [...], "scripts": [...]}; null when the data
// is not of that form.
std::shared_ptr<LuaBundle> LuaBundleFromData(const std::string& bytes);

}  // namespace content
