/*
 * Registers the group's fields and decides, by walking from an object up through its parents,
 * whether input is allowed.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

namespace engine {

void CanvasGroup::Register() {
  RegisterComponentType<CanvasGroup>("CanvasGroup", Field("alpha", &CanvasGroup::alpha_),
                                     Field("interactable", &CanvasGroup::interactable_),
                                     Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_),
                                     Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_));
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
  for (const SceneObject* o = object; o; o = o->parent()) {
    // Stopping waits until all groups on this object are read, so a non-interactable one beside an
    // ignoreParentGroups one still refuses, whatever their order.
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable()) return false;
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return true;
  }
  return true;
}

}  // namespace engine
