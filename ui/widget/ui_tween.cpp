/*
 * Runs the gain effect as a chain of timed steps: delayed calls launch the copies, each flight's
 * completion reports a landing, and the last landing starts the count-up. The closures share one
 * landing counter and hold the icon, text and copies through Ref, looked up again at each step
 * because these objects may be destroyed in between. The caller's callback is passed along to the
 * end of the chain.
 */
#include "ui/widget/ui_tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/frame/delayed_calls.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/template/template.h"
#include "engine/tween/tweens.h"

namespace UGUI {

namespace {

// Seeded once, so that runs with the same input look the same.
std::mt19937& Random() {
  static std::mt19937 random(20240601u);
  return random;
}

void CountUp(const engine::Ref<engine::Text>& text, int from, int to, const std::function<void()>& callback) {
  engine::Text* label = text.Get();
  if (!label) {
    // Without a text there is nothing to animate, so the callback runs at once.
    if (callback) callback();
    return;
  }
  // Must come before the new tween is made, as both use the text as their id.
  engine::Tweens::Kill(engine::Ref<engine::Object>(label));
  // The getter and setter share this value, which has to outlive the function.
  auto value = std::make_shared<float>(static_cast<float>(from));
  engine::Tweens::To([value] { return *value; },
                     [value, text](float v) {
                       *value = v;
                       if (engine::Text* t = text.Get()) t->SetText(std::to_string(static_cast<int>(std::lround(v))));
                     },
                     static_cast<float>(to), UITween::kCountTime, engine::Ref<engine::Object>(label))
      ->SetId(engine::Ref<engine::Object>(label))
      .OnComplete([text, to, callback] {
        // Writes the exact integer, since a float cannot hold every large one: 16777217 would show
        // as 16777216.
        if (engine::Text* t = text.Get()) t->SetText(std::to_string(to));
        if (callback) callback();
      });
}

}  // namespace

void UITween::AddDiamond(engine::Image* imgDiamond, engine::Text* DiamondNumText, int oldNum, int newNum,
                         std::function<void()> callback) {
  if (!imgDiamond || newNum <= oldNum) return;
  // Subtracting as long long keeps a gain across the whole int range from overflowing. The early
  // return above ensures at least one copy, so the division below is sound.
  const int count = static_cast<int>(std::min<long long>(static_cast<long long>(newNum) - oldNum, kMaxCopies));
  const float interval = 1.0f / static_cast<float>(count);
  engine::Ref<engine::Image> icon(imgDiamond);
  engine::Ref<engine::Text> text(DiamondNumText);
  auto landed = std::make_shared<int>(0);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_int_distribution<int> angle(-60, 59);
  for (int i = 0; i < count; ++i) {
    // A point inside the circle, folded onto its upper half.
    float x, y;
    // Draws again until the point lies in the unit circle, which spreads the points evenly over
    // its area.
    do {
      x = unit(Random());
      y = unit(Random());
    } while (x * x + y * y > 1);
    // A negative y is raised to 0, so (0.3, -0.5) gives the offset (30, 0), level with the icon.
    const engine::Vector3 offset{x * kRadius, std::max(y, 0.0f) * kRadius, 0};
    const float turn = static_cast<float>(angle(Random()));
    // A copy that cannot fly still counts, so the count-up is not lost.
    auto land = [=] {
      if (++*landed == count) CountUp(text, oldNum, newNum, callback);
    };
    engine::DelayedCalls::Call(interval * static_cast<float>(i), [=] {
      engine::Image* source = icon.Get();
      engine::SceneObject* home = source ? source->sceneObject() : nullptr;
      engine::SceneObject* copy = home ? engine::Instantiate(home, home->parent(), false) : nullptr;
      if (!copy) return land();
      // Read at launch, so each copy aims at where the icon is by then.
      const engine::Vector3 at = home->transform().localPosition();
      copy->transform().SetLocalPosition(at + offset);
      copy->transform().SetLocalRotation(engine::Quaternion::Euler({0, 0, turn}));
      engine::Ref<engine::SceneObject> flying(copy);
      engine::Tweens::LocalMove(copy, at, kFlyTime)->OnComplete([=] {
        if (engine::SceneObject* o = flying.Get()) engine::Destroy(o);
        land();
      });
    });
  }
}

}  // namespace UGUI
