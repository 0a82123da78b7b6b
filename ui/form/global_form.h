#pragma once
// GlobalForm: the scene's one holder of the global touch effect.

#include "core/framework/mono_singleton.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace UGUI {

class GlobalForm : public Framework::CMonoSingleton<GlobalForm> {
 public:
  engine::Ref<engine::SceneObject> touchEffect;

  void Init() override;
  void EnableTouchEffect();
  void DisableTouchEffect();
};

}  // namespace UGUI
