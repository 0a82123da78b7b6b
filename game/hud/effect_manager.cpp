/*
 * Places flying icons for world events into a UI form and hands each one to its own flight
 * behaviour. For keys and magnets, MakeIcon copies the template under the form and sets its
 * anchored position through getWorldToScreenPoint; the Create method then finds the flight
 * component on the copy and starts it. One manager is current at a time, held in a shared
 * reference that Awake takes over and OnDestroy gives up.
 */
#include "game/hud/effect_manager.h"

#include "core/log/game_log.h"
#include "core/log/log.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"
#include "game/hud/fly_items.h"

namespace {

engine::Ref<EffectManager>& Current() {
  static engine::Ref<EffectManager> instance;
  return instance;
}

constexpr float kCanvasHeight = 750;

}  // namespace

EffectManager* EffectManager::Instance() { return Current().Get(); }

void EffectManager::Awake() {
  if (EffectManager* earlier = Current().Get(); earlier != nullptr && earlier != this) {
    engine::SceneObject* old = earlier->sceneObject();
    // Cleared before the old object is destroyed, so the slot does not name a manager on its way
    // out. If both managers sit on one object, that object is kept and only the slot changes
    // hands.
    Current() = nullptr;
    // Flights under way live under their forms and go on.
    if (old != sceneObject()) engine::Destroy(old);
  }
  Current() = engine::Ref<EffectManager>(this);
}

void EffectManager::OnDestroy() {
  // A replaced manager may be torn down after its successor has taken the slot; the test keeps it
  // from clearing the newer entry.
  if (Current().Get() == this) Current() = nullptr;
}

// Scales pixels to canvas units, then moves the origin from the bottom-left corner to the centre.
// On a 1920 x 1500 screen k is 0.5, so pixel (1920, 1500) becomes (960 - 480, 750 - 375) = (480,
// 375), and the screen's middle becomes (0, 0).
engine::Vector2 EffectManager::getWorldToScreenPoint(engine::Vector3 worldPosition) {
  engine::Camera* camera = engine::Camera::main();
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  if (camera == nullptr || h <= 0) return {0, 0};
  const engine::Vector3 s = camera->WorldToScreenPoint(worldPosition);
  const float k = kCanvasHeight / h;
  return {s.x * k - 0.5f * (w * kCanvasHeight / h), s.y * k - kCanvasHeight / 2};
}

engine::SceneObject* EffectManager::MakeIcon(const engine::TemplateRef& icon, engine::SceneObject* parent,
                                             engine::Vector3 worldPosition) {
  if (parent == nullptr || icon.empty()) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(icon.path, parent);
  if (copy == nullptr) return nullptr;
  // A copy without a RectTransform is still returned, at the position its template gives it.
  if (auto* rect = copy->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(getWorldToScreenPoint(worldPosition));
  return copy;
}

void EffectManager::CreateKeyFlyAnim(engine::SceneObject* parent, engine::Vector3 worldPosition,
                                     engine::SceneObject* endGo, int type, std::function<void(int)> callback) {
  engine::SceneObject* copy = MakeIcon(keyItem, parent, worldPosition);
  auto* key = copy ? copy->GetComponent<KeyItemCtrl>() : nullptr;
  // Reached both when no copy was made and when the copy lacks the component; in either case
  // callback is not called.
  if (key == nullptr) {
    LOG::Error(std::string("the key icon template has no KeyItemCtrl"), false);
    return;
  }
  // Has to be set before the icon's first frame, since KeyItemCtrl::Start picks the sprite from
  // it.
  key->isBlue = type == 2;
  key->flyAndAni(endGo, std::move(callback), type);
}

void EffectManager::CreateMagnetFlyAnim(engine::SceneObject* parent, engine::Vector3 worldPosition,
                                        engine::SceneObject* endGo, std::function<void()> callback) {
  engine::SceneObject* copy = MakeIcon(magnetItem, parent, worldPosition);
  auto* magnet = copy ? copy->GetComponent<MagnetItemCtrl>() : nullptr;
  if (magnet == nullptr) {
    LOG::Error(std::string("the magnet icon template has no MagnetItemCtrl"), false);
    return;
  }
  magnet->flyMagnetAndAni(endGo, std::move(callback));
}

void EffectManager::CreateCoinFlyAnim(engine::SceneObject* parent, engine::Vector3 worldPosition,
                                      engine::SceneObject* endGo, std::function<void()> callback) {
  if (parent == nullptr || coinItem.empty()) return;
  for (int index = 0; index < 12; ++index) {
    engine::SceneObject* coin = engine::Instantiate(coinItem.path, parent);
    if (coin == nullptr) return;
    // Coins take the world position itself, unlike the key and magnet icons, which are placed in
    // canvas units.
    coin->transform().SetPosition(worldPosition);
    coin->transform().SetRotation(engine::Quaternion::Identity());
    // The index staggers the twelve flights; CoinFly reads neither the count nor the callback.
    if (auto* fly = coin->GetComponent<FlyItemCtrl>()) fly->CoinFly(10, index, endGo, callback);
  }
}

void EffectManager::CreateKeyFlyAnim2(engine::SceneObject* parent, engine::Vector3 worldPosition,
                                      engine::SceneObject* /*endGo*/, std::function<void()> /*callback*/) {
  const engine::Vector3 p = SetScreenPos(worldPosition);
  Log::Info("point:" + std::to_string(p.x) + "," + std::to_string(p.y) + "x:" + std::to_string(p.x) +
            " y:" + std::to_string(p.y));
  if (parent == nullptr || keyItem.empty()) return;
  // Here the position is in screen pixels, with the depth dropped.
  if (engine::SceneObject* key = engine::Instantiate(keyItem.path, parent)) key->transform().SetPosition({p.x, p.y, 0});
}

engine::Vector3 EffectManager::SetScreenPos(engine::Vector3 worldPosition) {
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera the result is the zero vector, and it is logged like any other.
  const engine::Vector3 p = camera ? camera->WorldToScreenPoint(worldPosition) : engine::Vector3{};
  LOG::Info("screen point " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z), false);
  return p;
}
