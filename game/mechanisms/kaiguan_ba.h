#pragma once
// Kaiguan_Ba: a lever on a stand (points "Block_Stick_left_N", "Block_Stick_right_N").
// A character that runs into the handle from the side it leans to pushes it over; let go
// before the vertical it springs back, at or past the vertical it falls over. Each
// completed throw flips the lean and toggles gate N (Block_startPointCtr) between its over
// point and its start point. Bazi is the handle's behaviour: it reports the handle's
// contacts to its lever.

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"

namespace engine {
class Collision2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class PlayerCtrl;
class Kaiguan_Ba;

// The side a handle leans to; 0 stands for none.
enum class KaiGuanType : int { none = 0, Left = 1, Right = 2 };

template <>
struct engine::EnumNames<KaiGuanType> {
  static constexpr std::pair<KaiGuanType, std::string_view> values[] = {
      {KaiGuanType::none, "none"}, {KaiGuanType::Left, "Left"}, {KaiGuanType::Right, "Right"}};
};

class Bazi : public engine::Behaviour {
 public:
  static void Register();
  engine::Ref<Kaiguan_Ba> kaiguan_BaCtri;
  void Init(Kaiguan_Ba* lever);
  void OnCollisionEnter2D(engine::Collision2D* collision) override;
  void OnCollisionExit2D(engine::Collision2D* collision) override;
};

class Kaiguan_Ba : public ComponentBase {
 public:
  static void Register();

  // Set in the template: Left rests at +50 degrees, Right at -50.
  KaiGuanType laiGuanType = KaiGuanType::Left;
  float FirstRotion = 50;
  // Degrees per second while pushed, and while settling after being let go.
  float Speed = 350;
  float BackSpeed = 200;
  engine::Ref<::Bazi> bazi;
  engine::Ref<engine::SceneObject> BaziTr;
  engine::Ref<engine::SceneObject> BaJian;
  engine::Ref<engine::SpriteRenderer> Taizi;
  engine::Ref<engine::SpriteRenderer> Bazi;
  // The gate's component object.
  engine::Ref<engine::SceneObject> selfCtrGo;
  // The character of the last contact.
  engine::Ref<PlayerCtrl> playCtr;
  bool isTuiDong = false;
  KaiGuanType PlayerIsLR = KaiGuanType::none;
  bool hadPromot = false;
  float lastEuler = 0;
  float rotEuler = 0;
  float backRotEuler = 0;
  // Completed throws since opening.
  std::int32_t Number = 0;

  void OnOpen() override;
  void OnClose() override;
  void FixedUpdate() override;

  // A completed throw: the gate goes out on even counts and back on odd ones.
  void AddNumber();
  void OnTrigerEnter(engine::Collision2D* collision);
  void OnTrigerExit(engine::Collision2D* collision);

  // The handle's angle in -180..180 degrees.
  float HandleAngle() const;

 private:
  void SetHandleAngle(float degrees);
  void Push();
  void Settle();
  void CompleteThrow();
};
