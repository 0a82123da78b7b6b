#pragma once
// Registers the widget components with the template registry.

namespace UGUI {
void RegisterWidgetTypes();
}
