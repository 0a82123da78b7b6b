#pragma once
// The one reset of the engine's process-wide state (tests, and a second start in one
// process).

namespace engine {

// Back to a fresh host: the scene is torn down through its hooks (Engine::Reset), every
// part of the host state is dropped, and the log store forgets its listeners, secrets,
// file and history.
void ResetHostState();

}  // namespace engine
