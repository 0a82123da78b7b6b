#pragma once
// Registers the server client's component types (its developer forms) with the template
// registry.

namespace net {
void RegisterNetTypes();
}
