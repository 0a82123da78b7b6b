#include "game/effects/effect_clean.h"

#include "engine/frame/delayed_calls.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

void EffectClean::Register() {
  engine::RegisterComponentType<EffectClean>("EffectClean", engine::Field("cleanTime", &EffectClean::cleanTime));
}

void EffectClean::Start() {
  engine::Ref<engine::SceneObject> object(sceneObject());
  // Tied to the object: a copy destroyed earlier by anyone leaves nothing to do.
  engine::DelayedCalls::Call(
      cleanTime,
      [object] {
        if (engine::SceneObject* o = object.Get(); o != nullptr && !o->IsDestroying()) engine::Destroy(o);
      },
      engine::Ref<engine::Object>(sceneObject()));
}
