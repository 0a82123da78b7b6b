#include "game/hud/fly_items.h"

#include "core/log/game_log.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace {

// A move of the icon to `to` on unscaled time, then `done`, then the icon goes. The
// sequence belongs to the icon: when the icon goes early, nothing more happens.
void FlyThenRemove(engine::SceneObject* icon, engine::Vector3 to, float seconds, std::function<void()> done) {
  const engine::Ref<engine::SceneObject> self(icon);
  auto sequence = engine::Tweens::NewSequence();
  sequence->Append(engine::Tweens::Move(icon, to, seconds));
  sequence->AppendCallback([self, done = std::move(done)] {
    if (!self) return;
    if (done) done();
    if (self) engine::Destroy(self.Get());
  });
  sequence->SetTarget(self).SetUpdate(true);
}

}  // namespace

void KeyItemCtrl::Start() {
  image = sceneObject()->GetComponent<engine::Image>();
  Log::Info(std::string("isBlue:") + (isBlue ? "True" : "False"));
  if (image) image->SetSprite(engine::Sprite::Load(isBlue ? "ComponentUI/key_blue" : "ComponentUI/key_red"));
}

void KeyItemCtrl::flyAndAni(engine::SceneObject* endGo, std::function<void(int)> callback, int type) {
  if (endGo == nullptr) return;
  FlyThenRemove(sceneObject(), endGo->transform().position(), kFlySeconds, [callback = std::move(callback), type] {
    if (callback) callback(type);
  });
}

void MagnetItemCtrl::flyMagnetAndAni(engine::SceneObject* endGo, std::function<void()> /*callback*/) {
  if (endGo == nullptr) return;
  FlyThenRemove(sceneObject(), endGo->transform().position(), kFlySeconds, nullptr);
}
