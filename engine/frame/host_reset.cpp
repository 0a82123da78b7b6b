/*
 * Tears the scene down first, while the host state its hooks may use still exists.
 */
#include "engine/frame/host_reset.h"

#include "engine/base/host_state.h"
#include "engine/frame/engine.h"
#include "engine/log/log_store.h"

namespace engine {

void ResetHostState() {
  Engine::Instance().Reset();
  HostState::Get().Reset();
  LogStore::Instance().ResetRegistrations();
}

}  // namespace engine
