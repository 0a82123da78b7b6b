/*
 * Builds the tween sequences that carry UI icons to their targets and then destroy them. Keys and
 * magnets share FlyThenRemove, a straight move with an optional action on arrival, while the coin
 * flights are one staged sequence in FlyItemCtrl::Fly with different numbers. Targets are read
 * when a flight is built, so a target that moves later is not followed. The callbacks hold
 * references to the icon and test them before use.
 */
#include "game/hud/fly_items.h"

#include "core/log/game_log.h"
#include "engine/effects/effect_random.h"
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
    // Tested again because done may itself have removed the icon.
    if (self) engine::Destroy(self.Get());
  });
  sequence->SetTarget(self).SetUpdate(true);
}

// Shared by the coins, so that those of one burst draw different offsets from a single sequence.
engine::EffectRandom& Spread() {
  static engine::EffectRandom random(0xc01);
  return random;
}

// Stops the icon's tweens and removes it.
void Finish(const engine::Ref<engine::SceneObject>& icon) {
  if (!icon) return;
  engine::Tweens::Kill(engine::Ref<engine::Object>(icon.Get()));
  engine::Destroy(icon.Get());
}

}  // namespace

void FlyItemCtrl::NormalCoinFly(int, int index, engine::SceneObject* endGo, std::function<void()>) {
  Fly(index, endGo, 0.5f, 1, 0.35f, 1.6f);
}

void FlyItemCtrl::CoinFly(int, int index, engine::SceneObject* endGo, std::function<void()>) {
  Fly(index, endGo, 0.7f, 1, 0.4f, 1.6f);
}

void FlyItemCtrl::MoneyFly(int, int index, engine::SceneObject* endGo, std::function<void()>) {
  Fly(index, endGo, 0.7f, 0.6f, 0.4f, 0.9f);
}

void FlyItemCtrl::Fly(int index, engine::SceneObject* endGo, float spread, float grow, float travel, float burst) {
  // With no target nothing is started, and the icon stays as it is.
  if (endGo == nullptr) return;
  engine::SceneObject* icon = sceneObject();
  icon->transform().SetLocalScale({0, 0, 0});
  engine::EffectRandom& r = Spread();
  const float ox = r.Range(-spread, spread), oy = r.Range(-0.5f, 0.5f), oz = r.Range(-0.5f, 0.5f);
  const engine::Vector3 aside = icon->transform().position() + engine::Vector3{ox, oy, oz};
  const float i = static_cast<float>(index);
  const engine::Ref<engine::SceneObject> self(icon);
  auto sequence = engine::Tweens::NewSequence();
  // Integer division releases the coins in pairs: indices 0 and 1 wait 0.04 s, 2 and 3 wait 0.08
  // s.
  sequence->AppendInterval(static_cast<float>((index + 2) / 2) * 0.04f);
  auto pop = engine::Tweens::Scale(icon, grow, 0.3f);
  pop->SetEase(engine::Ease::OutBack);
  sequence->Append(pop);
  sequence->Join(engine::Tweens::Move(icon, aside, 0.3f));
  auto leave = engine::Tweens::Move(icon, endGo->transform().position(), travel + 0.04f * i);
  leave->SetEase(engine::Ease::InSine);
  // Inserted at a fixed time from the start of the sequence, not after the pop. Index 0 pops from
  // 0.04 to 0.34 s and leaves at 0.4 s; index 11 has popped by 0.54 s and leaves at 1.06 s. The
  // pop is over before the departure for any index from 0 up, so the two moves do not overlap.
  sequence->Insert(0.4f + 0.06f * i, leave);
  sequence->Append(engine::Tweens::Scale(icon, burst, 0.08f));
  // The fade starts together with the final growth and outlasts it, 0.12 s against 0.08 s. An icon
  // without an Image flies all the same, only without fading.
  if (auto* image = icon->GetComponent<engine::Image>()) sequence->Join(engine::Tweens::Fade(image, 0, 0.12f));
  sequence->AppendCallback([self] { Finish(self); });
  sequence->SetTarget(self).SetUpdate(true);
}

void FlyItemCtrl::KeyFly(engine::SceneObject*, std::function<void()> callback) {
  engine::SceneObject* icon = sceneObject();
  const engine::Ref<engine::SceneObject> self(icon);
  auto grow = engine::Tweens::Scale(icon, 1.0f, 0.3f);
  grow->SetEase(engine::Ease::OutBack);
  auto sequence = engine::Tweens::NewSequence();
  sequence->Append(grow);
  sequence->AppendCallback([self, callback = std::move(callback)] {
    if (!self) return;
    // The icon's tweens are stopped before the callback runs; the callback may remove the icon,
    // hence the second test of self.
    engine::Tweens::Kill(engine::Ref<engine::Object>(self.Get()));
    if (callback) callback();
    if (self) engine::Destroy(self.Get());
  });
  sequence->SetTarget(self).SetUpdate(true);
}

void KeyItemCtrl::Start() {
  image = sceneObject()->GetComponent<engine::Image>();
  Log::Info(std::string("isBlue:") + (isBlue ? "True" : "False"));
  // The colour is read once, so changing isBlue after the first frame does not change the sprite.
  if (image) image->SetSprite(engine::Sprite::Load(isBlue ? "ComponentUI/key_blue" : "ComponentUI/key_red"));
}

void KeyItemCtrl::flyAndAni(engine::SceneObject* endGo, std::function<void(int)> callback, int type) {
  if (endGo == nullptr) return;
  // The shared helper takes an action without arguments, so the colour is captured here and handed
  // back on arrival.
  FlyThenRemove(sceneObject(), endGo->transform().position(), kFlySeconds, [callback = std::move(callback), type] {
    if (callback) callback(type);
  });
}

void MagnetItemCtrl::flyMagnetAndAni(engine::SceneObject* endGo, std::function<void()> /*callback*/) {
  if (endGo == nullptr) return;
  FlyThenRemove(sceneObject(), endGo->transform().position(), kFlySeconds, nullptr);
}
