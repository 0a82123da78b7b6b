#pragma once
// Registers the virtualised lists with the template registry.

namespace UGUI {
void RegisterListTypes();
}
