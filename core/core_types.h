#pragma once
// The application core's registrations, made explicitly at start-up (a static library
// drops objects that only register themselves): the scene components of the first scene,
// the framework object "GameFrameworkImpl" with its fields debugForwardToVostra,
// isShowDebugPanel, isDubug, DefSerType, DefResType and the main-thread queue "LoomUtil",
// and the core's game state "CLaunchState". The composition calls it after
// engine::RegisterEngineTypes and before the layers above; calling it again is harmless.

namespace core {

void RegisterCoreTypes();

}  // namespace core
