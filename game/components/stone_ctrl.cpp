/*
 * Moves a stone according to what two per-character records say about contact and position.
 * Collision callbacks fill the records, Update refreshes the platform parent and the on-top flags,
 * and FixedUpdate reads them to choose a direction of -1, 0 or 1 for playMove. A character has to
 * collide with the stone once before anything else here takes notice of it, because that contact
 * supplies its PlayerCtrl.
 */
#include "game/components/stone_ctrl.h"

#include <string>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/log/game_log.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"
#include "game/level/component_data_manage.h"
#include "game/level/component_util.h"
#include "game/player/player_ctrl.h"

namespace {

using P = PlayerDataManger;
// The characters' physics layer.
constexpr std::uint32_t kPlayerMask = 1u << 12;

// Null counts as no match, so a collision's object can be passed unchecked. The match is a
// case-sensitive substring.
bool Has(const engine::SceneObject* o, const char* word) {
  return o != nullptr && o->name().find(word) != std::string::npos;
}

}  // namespace

void StoneCtrl::Register() {
  using C = StoneCtrl;
  engine::RegisterComponentType<StoneCtrl>("StoneCtrl", engine::Field("CheckMove", &C::CheckMove),
                                           engine::Field("whatRunCanMoveParent", &C::whatRunCanMoveParent));
}

void StoneCtrl::OnOpen() {
  ComponentBase::OnOpen();
  // Riding() and checkMoveObject() compare against this parent, so it has to be taken before the
  // stone is first attached to a platform.
  rawParent = sceneObject()->parent();
  redPlayerProp = {};
  bluePlayerProp = {};
  nowPlayerProp = P::NowCtrPlayer == 1 ? &redPlayerProp : &bluePlayerProp;
  Find();
  Show();
}

void StoneCtrl::Find() {
  rig = GetComponent<engine::Rigidbody2D>();
  slfRender = GetComponent<engine::SpriteRenderer>();
  // Opening again without a close in between must not add a second listener.
  if (!listening_) {
    EventDispatcher::AddMessageListener(KeyName::PlayerChange,
                                        EventDispatcher::Callback::Bind(this, &StoneCtrl::PlayerChange));
    listening_ = true;
  }
}

void StoneCtrl::Show() {
  const engine::SpriteRenderer* r = slfRender.Get();
  // The probes scale with the sprite: 64 x 64 gives a top box of 57.6 x 19.2 and side boxes of
  // 12.8 x 38.4. Without a renderer both are zero-sized.
  const engine::Vector3 size = r != nullptr ? r->bounds().size : engine::Vector3{};
  boxSize = {0.9f * size.x, 0.3f * size.y};
  RLboxSize = {0.2f * size.x, 0.6f * size.y};
}

void StoneCtrl::OnClose() {
  ComponentBase::OnClose();
  if (listening_) {
    EventDispatcher::RemoveMessageListener(KeyName::PlayerChange,
                                           EventDispatcher::Callback::Bind(this, &StoneCtrl::PlayerChange));
    listening_ = false;
  }
}

// Any other NowCtrPlayer value keeps the previous record here; FixedUpdate then refuses to push,
// since it finds no record for that value.
void StoneCtrl::PlayerChange(Notification* /*notification*/) {
  if (P::NowCtrPlayer == 1) nowPlayerProp = &redPlayerProp;
  else if (P::NowCtrPlayer == 2) nowPlayerProp = &bluePlayerProp;
}

bool StoneCtrl::Riding() const { return sceneObject()->parent() != rawParent.Get(); }

void StoneCtrl::Update() {
  checkMoveObject();
  // playCtr is set at a character's first contact, so the overlap query is skipped until then.
  if (redPlayerProp.playCtr || bluePlayerProp.playCtr) IsTop();
}

// Attaches only from the original parent: while the stone rides, another platform under the probe
// changes nothing until the probe has come up empty once and the stone has gone home. Going home
// also requires the current parent's layer to be in whatRunCanMoveParent.
void StoneCtrl::checkMoveObject() {
  engine::SceneObject* probe = CheckMove.Get();
  if (probe == nullptr) return;
  const engine::Vector3 at = probe->transform().position();
  const auto found = engine::Physics2D::OverlapBoxAll({at.x, at.y}, {64, 4}, 0,
                                                       static_cast<std::uint32_t>(whatRunCanMoveParent));
  engine::SceneObject* self = sceneObject();
  engine::SceneObject* parent = self->parent();
  if (!found.empty()) {
    engine::SceneObject* platform = found.front()->sceneObject();
    if (parent == rawParent.Get() && platform != nullptr && platform != self)
      self->transform().SetParent(&platform->transform(), true);
  } else if (parent != rawParent.Get() && parent != nullptr &&
             ComponentUtil::checkLayerInWhat(parent, whatRunCanMoveParent)) {
    engine::SceneObject* home = rawParent.Get();
    self->transform().SetParent(home != nullptr ? &home->transform() : nullptr, true);
  }
}

void StoneCtrl::IsTop() {
  const engine::Vector3 p = sceneObject()->transform().position();
  const float h = slfRender ? slfRender->bounds().size.y : 0;
  bool blue = false, red = false;
  // For a 64-high sprite the box centre lies 36 above the stone's position (100 - 64), so the box
  // covers about 26 to 46 above it.
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll({p.x, p.y + 100 - h}, boxSize, 0, kPlayerMask)) {
    const engine::SceneObject* o = c->sceneObject();
    if (Has(o, "Blue")) blue = true;
    else if (Has(o, "Red")) red = true;
  }
  // Both flags are overwritten on each pass, which is how a character that stepped off is noticed.
  bluePlayerProp.isTop = blue;
  redPlayerProp.isTop = red;
}

bool StoneCtrl::SideTrigger(int side) const {
  const engine::Vector3 p = sceneObject()->transform().position();
  const float h = slfRender ? slfRender->bounds().size.y : 0;
  for (engine::Collider2D* c :
       engine::Physics2D::OverlapBoxAll({p.x + 32.0f * static_cast<float>(side), p.y + 80 - h}, RLboxSize, 0, kPlayerMask)) {
    // A collider that fails this test does not end the search, so the selected character is still
    // found behind the other one.
    if (ComponentUtil::collIsNowPlayer(c->sceneObject())) {
      Log::Info(side > 0 ? "石头碰到主角了IsRTrigger" : "石头碰到主角了IsLTrigger");
      return true;
    }
  }
  return false;
}

bool StoneCtrl::IsRTrigger() const { return SideTrigger(1); }
bool StoneCtrl::IsLTrigger() const { return SideTrigger(-1); }

void StoneCtrl::FixedUpdate() {
  // Without move input the body's velocity is left as it is.
  if (!P::PlayMoveR && !P::PlayMoveL) return;
  PlayerProp* prop = nowPlayerProp;
  // nowPlayerProp changes only with the "PlayerChange" message, while NowCtrPlayer can change
  // before it. Requiring contact in both records prevents a push on behalf of a character that is
  // no longer selected.
  const PlayerProp* named = P::NowCtrPlayer == 1 ? &redPlayerProp : P::NowCtrPlayer == 2 ? &bluePlayerProp : nullptr;
  PlayerCtrl* c = prop != nullptr ? prop->playCtr.Get() : nullptr;
  if (prop == nullptr || !prop->isCanTui || named == nullptr || !named->isCanTui || c == nullptr) return;
  Log::Info(c->sceneObject()->name() + " wall=" + (c->isWallNear() ? "1" : "0") + " top=" + (prop->isTop ? "1" : "0") +
            " tui=" + (prop->isCanTui ? "1" : "0") + " R=" + (needRMove ? "1" : "0") + " L=" + (needLMove ? "1" : "0"));

  int direction = 0;
  // Standing still reads as "down" in the character (its vertical speed is not above 0):
  // only a character in the air is falling here.
  const bool falling = c->isDown && !c->isGroundedAll;
  if (prop->isTop && !c->isJump && c->isWallNear() && !falling) {
    // With walls on both sides the facing decides: left moves the stone right, right moves it
    // left. Facing right with only a left wall clears both flags, and the stone is stopped.
    if (c->FacingLeft() && c->isLeftWall) {
      needRMove = true;
      needLMove = false;
      Log::Info("主角面朝着左边");
    } else if (c->isRightWall) {
      needRMove = false;
      needLMove = true;
      Log::Info("主角面朝着右边");
    } else {
      needRMove = needLMove = false;
    }
    c->PlayPromoteForOther(true);
    if (needRMove) {
      Log::Info("顶石头");
      direction = 1;
    } else if (needLMove) {
      direction = -1;
    }
  } else {
    Log::Info("主角不在上面，在旁边");
    const bool side = !c->isJump && !prop->isTop && prop->isCanTui;
    // Key and probe must agree: pressing right pushes only when the character is found on the
    // stone's left, and the next branch mirrors this.
    if (side && P::PlayMoveR && IsLTrigger()) {
      Log::Info("左边推石头");
      c->PlayPromoteForOther(false);
      direction = 1;
    } else if (side && P::PlayMoveL && IsRTrigger()) {
      Log::Info("右边推石头");
      c->PlayPromoteForOther(false);
      direction = -1;
    } else if (side && ((P::PlayMoveL && IsLTrigger()) || (P::PlayMoveR && IsRTrigger()))) {
      Log::Info("不推石头");
      c->PlayPromoteStop();
      // The character is walking away from the stone, so playMove is skipped and the velocity
      // stays untouched.
      return;
    }
  }
  // Direction 0 matters too: off a platform it sets the horizontal velocity to zero, stopping a
  // stone that is in contact but not pushed.
  playMove(direction);
}

void StoneCtrl::playMove(int moveDir) {
  const float speed = ComponentDataManage::Stone_moveR_speed * static_cast<float>(moveDir);
  if (Riding()) {
    engine::Transform& t = sceneObject()->transform();
    engine::Vector3 local = t.localPosition();
    // The step is in the platform's local space, so the push adds to the platform's own motion. At
    // a speed of 100 and a step of 0.02 s it is 2 units.
    local.x += speed * engine::Time::fixedDeltaTime();
    t.SetLocalPosition(local);
    return;
  }
  // The vertical velocity is passed back unchanged, so a push does not interrupt a fall.
  if (engine::Rigidbody2D* body = rig.Get()) body->SetVelocity({speed, body->velocity().y});
}

void StoneCtrl::OnCollisionEnter2D(engine::Collision2D* collision) {
  engine::SceneObject* o = collision->gameObject();
  if (o == nullptr || o->tag() != "Player") return;
  PlayerProp* prop = Has(o, "Blue") ? &bluePlayerProp : Has(o, "Red") ? &redPlayerProp : nullptr;
  if (prop == nullptr) return;
  // Looked up once per character and again if the handle has gone empty.
  if (!prop->playCtr) {
    prop->playCtr = o->GetComponent<PlayerCtrl>();
    prop->playerSprite = o->GetComponent<engine::SpriteRenderer>();
  }
  prop->isCanTui = true;
}

// Only the contact flag is dropped; playCtr stays, so Update goes on probing the top. The
// direction flags are cleared whichever object left, and the next push from on top sets them anew.
void StoneCtrl::OnCollisionExit2D(engine::Collision2D* collision) {
  engine::SceneObject* o = collision->gameObject();
  if (Has(o, "Blue")) bluePlayerProp.isCanTui = false;
  else if (Has(o, "Red")) redPlayerProp.isCanTui = false;
  needRMove = needLMove = false;
}
