/*
 * Spawns a burst of hearts and drives each one through a chain of tweens. ShowAnim makes the root
 * and the copies, then gives each copy an AddStrengthItem, whose Fly scatters it, scales it up,
 * waits and moves it to the target. The wait grows with the index, so the hearts land one after
 * another and the last index reports the end.
 */
#include "game/hud/add_strength_anim.h"

#include "content/ui_res/resource_manager.h"
#include "engine/effects/effect_random.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"
#include "engine/tween/tweens.h"

namespace {

// One generator serves all hearts: seeding one per heart would give them the same offset.
engine::EffectRandom& Scatter() {
  static engine::EffectRandom random(0x5eed);
  return random;
}

}  // namespace

void AddStrengthAnim::ShowAnim(int AddNumber, engine::SceneObject* rootSpwanPoin, engine::SceneObject* spwangoAndendGo,
                               std::function<void()> callbacke, const std::string& path) {
  if (rootSpwanPoin == nullptr || spwangoAndendGo == nullptr) return;
  engine::SceneObject* root = ResourceManager::Instance()->Load(path, nullptr, true);
  if (root == nullptr) return;
  root->transform().SetParent(&rootSpwanPoin->transform(), true);
  root->transform().SetLocalScale({1, 1, 1});
  root->transform().SetPosition(rootSpwanPoin->transform().position());
  // Without a gain the root is still made, but no heart flies and callbacke is not called.
  if (AddNumber <= 0) return;
  for (int index = 0; index < AddNumber; ++index) {
    engine::SceneObject* heart = engine::Instantiate(spwangoAndendGo, nullptr, true);
    heart->SetActive(true);
    heart->transform().SetParent(&root->transform(), true);
    heart->transform().SetLocalScale({1, 1, 1});
    heart->transform().SetLocalPosition({0, 0, 0});
    heart->AddComponent<AddStrengthItem>()->Fly(AddNumber, index, spwangoAndendGo, callbacke);
  }
}

void AddStrengthItem::Fly(int maxIndex, int index, engine::SceneObject* endGo, std::function<void()> callbacke) {
  engine::SceneObject* heart = sceneObject();
  // For three hearts the waits are 0.1, 0.2 and 0.3 s, so the last lands at 0.5 + 0.3 + 0.5 = 1.3
  // s.
  const float delay = static_cast<float>(index + 1) * kStepSeconds;
  heart->transform().SetLocalScale({0, 0, 0});
  engine::EffectRandom& r = Scatter();
  const float rx = r.Range(-kScatter, kScatter), ry = r.Range(-kScatter, kScatter), rz = r.Range(-kScatter, kScatter);
  heart->transform().SetPosition(heart->transform().position() + engine::Vector3{rx, ry, rz});
  const engine::Ref<engine::SceneObject> self(heart);
  const engine::Ref<engine::SceneObject> end(endGo);
  const bool last = index + 1 == maxIndex;
  engine::Tweens::Scale(heart, 1.0f, kScaleSeconds)->OnComplete([self, end, delay, last, callbacke] {
    // The target's position is read once the pop has ended, so both objects must still exist here;
    // otherwise the chain stops without calling back.
    if (!self || !end) return;
    engine::Tweens::Move(self.Get(), end->transform().position(), kMoveSeconds)
        ->SetDelay(delay)
        .OnComplete([self, last, callbacke] {
          if (last && callbacke) callbacke();
          if (!self) return;
          engine::Tweens::Kill(engine::Ref<engine::Object>(self.Get()));
          engine::Destroy(self.Get());
        });
  });
}
