#pragma once
// EffectCtrl: the particle effects of one character, owned by it: a portal when it
// becomes the selected character, a burst when it dies, a spinning zone and a star burst
// when it is reborn, dust puffs while it runs and a puff when it jumps. The persistent
// effects live under the character's child "EffectRoot"; the puffs are left at the scene's
// root, where their templates remove themselves (EffectClean).
//
// It lives beside the character because it reads the character's state and resumes play
// through the level driver.

#include <memory>
#include <string>

#include "core/event/notification.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Template;
}  // namespace engine

class PlayerCtrl;

class EffectCtrl {
 public:
  // Makes "EffectRoot" under the character with the eight persistent effects (stopped)
  // and listens to "PlayerJump" and "PlayerChange".
  explicit EffectCtrl(PlayerCtrl* playerCtrl);
  ~EffectCtrl();
  EffectCtrl(const EffectCtrl&) = delete;
  EffectCtrl& operator=(const EffectCtrl&) = delete;

  // Stops listening (the character calls it when it closes).
  void Clean();
  // The run dust: the character's frame step calls it while play is allowed.
  void Update();
  void SpwanJumpEffect();
  void PlayDieEffect();
  void PlayStartLifeEffect();
  void PlayRunEffect();
  void SpwanRunEffect();
  void PlayerJump(Notification* notification);
  void PlayerChange(Notification* notification);

  engine::Ref<PlayerCtrl> playerCtrl;
  float runEffectTime = 0.4f;
  float hadGoTime = 0.6f;

  // The dust templates, loaded on first use.
  std::shared_ptr<const engine::Template> EffectGo_L, EffectGo_R, JumpEffectGo;
  engine::Ref<engine::ParticleSystem> RunEffect;
  engine::Ref<engine::ParticleSystem> JumpEffect;
  engine::Ref<engine::ParticleSystem> ChangePlayer_Blue_Effect;
  engine::Ref<engine::ParticleSystem> ChangePlayer_Red_Effect;
  engine::Ref<engine::ParticleSystem> Die_Blue_Effect;
  engine::Ref<engine::ParticleSystem> Die_Red_Effect;
  engine::Ref<engine::ParticleSystem> StartLifeEffect_Blue;
  engine::Ref<engine::ParticleSystem> StartLifeEffect_Red;
  engine::Ref<engine::ParticleSystem> LifeSuccesEffect_Blue;
  engine::Ref<engine::ParticleSystem> LifeSuccesEffect_Red;
  engine::Ref<engine::SceneObject> effectRoot;

  // The templates.
  static inline const std::string SpinPortalBlue = "Effect/SpinPortalBlue";
  static inline const std::string SpinPortalRed = "Effect/SpinPortalRed";
  static inline const std::string DieBlue = "Effect/BD";
  static inline const std::string DieRed = "Effect/RD";
  static inline const std::string SpinZoneBlue = "Effect/SpinZoneBlue";
  static inline const std::string SpinZoneRed = "Effect/SpinZoneRed";
  static inline const std::string StarBurstBlue = "Effect/StarBurst2D_Blue";
  static inline const std::string StarBurstRed = "Effect/StarBurst2D_Red";
  static inline const std::string RunDustLeft = "Effect/zoulu_L";
  static inline const std::string RunDustRight = "Effect/zoulu_R";
  static inline const std::string JumpDust = "Effect/tiao";

 private:
  bool OwnerIsBlue() const;
  bool OwnerIsSelected() const;
  engine::Ref<engine::ParticleSystem> MakePersistent(const std::string& path, float y, float scale);
  static engine::ParticleSystem* SpawnAtRoot(std::shared_ptr<const engine::Template>& tpl, const std::string& path,
                                             engine::Vector3 at, float scale);

  bool listening_ = false;
};
