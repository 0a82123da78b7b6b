#pragma once
// The icons that fly into the in-level form: a key into its slot, the magnet into its box.
// Both fly on unscaled time, so a slowed game does not slow them, and remove themselves.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

class KeyItemCtrl : public engine::Behaviour {
 public:
  static constexpr float kFlySeconds = 2;

  // Colours the icon at its first frame (the flight has begun by then).
  void Start() override;
  // Flies to endGo's position (as it is now), then calls back with the colour and goes.
  void flyAndAni(engine::SceneObject* endGo, std::function<void(int)> callback, int type);

  bool isBlue = false;

 private:
  engine::Ref<engine::Image> image;
};

// The coin icon of the coin burst: three flights that differ in spread, size and speed.
// Each pops up beside its start, leaves for endGo in index order, grows and fades there.
class FlyItemCtrl : public engine::Behaviour {
 public:
  void NormalCoinFly(int maxIndex, int index, engine::SceneObject* endGo, std::function<void()> callback);
  void CoinFly(int maxIndex, int index, engine::SceneObject* endGo, std::function<void()> callback);
  void MoneyFly(int maxIndex, int index, engine::SceneObject* endGo, std::function<void()> callback);
  // Pops up, then calls back and goes; endGo is not used.
  void KeyFly(engine::SceneObject* endGo, std::function<void()> callback);

 private:
  // spread: the horizontal offset's bound; grow: the size on the way; travel: the
  // flight's base time; burst: the size at the end.
  void Fly(int index, engine::SceneObject* endGo, float spread, float grow, float travel, float burst);
};

class MagnetItemCtrl : public engine::Behaviour {
 public:
  static constexpr float kFlySeconds = 1;

  // Flies to endGo's position and goes; the callback is not called.
  void flyMagnetAndAni(engine::SceneObject* endGo, std::function<void()> callback);
};
