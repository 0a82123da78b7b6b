/*
 * Ties the ServiceSelectForm class to the same-named string in the engine's component registry.
 */
#include "net/net_types.h"

#include "engine/template/component_registry.h"
#include "net/debug/service_select_form.h"

namespace net {

void RegisterNetTypes() { engine::RegisterComponentType<ServiceSelectForm>("ServiceSelectForm"); }

}  // namespace net
