#include "game/mechanisms/block_start_point_ctr.h"

#include <algorithm>
#include <string>

#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"
#include "game/audio/audio_manager.h"
#include "game/level/component_data_manage.h"
#include "game/level/component_util.h"
#include "game/level/point_size.h"
#include "game/mechanisms/mechanism_points.h"

void Block_startPointCtr::Register() {
  engine::RegisterComponentType<Block_startPointCtr>("Block_startPointCtr",
                                                     engine::Field("whatWillMove", &Block_startPointCtr::whatWillMove));
}

void Block_startPointCtr::OnOpen() {
  ComponentBase::OnOpen();
  engine::SceneObject* self = sceneObject();
  engine::SceneObject* sprite = self->Find("Sprite");
  SpriteImage = sprite != nullptr ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Turns speeds per second into distances per fixed step, the unit in which FixedUpdate passes
  // them to MoveTowards.
  UpMoveSpeed = ComponentDataManage::Block_1_Up_Speed * engine::Time::fixedDeltaTime();
  DownMoveSpeed = ComponentDataManage::Block_1_Down_Speed * engine::Time::fixedDeltaTime();

  perentPoit = self->parent();
  const std::string pointName = perentPoit ? perentPoit->name() : std::string();
  const std::string number = mechanisms::PartnerNumber(pointName);
  StartPoint = mechanisms::FirstPoint("Block_startPoint_" + number);
  overPoint = mechanisms::FirstPoint("Block_overPoint_" + number);
  // Any difference in x counts as sideways, so a slanted track does too. With a point absent the
  // flag stays false.
  if (StartPoint && overPoint) isMoveX = overPoint->transform().position().x != StartPoint->transform().position().x;

  if (engine::SpriteRenderer* r = SpriteImage.Get()) {
    r->SetSprite(engine::Sprite::Load("ComponentUI/dangban_" + std::to_string(ComponentUtil::getColorIndex(this))));
  }

  const std::string parameter = mechanisms::PointParameter(this);
  const auto size = level::ParsePointSize(parameter);
  // The track points are already set here, so a bad parameter ends only the sizing: width and
  // height stay 0 and checkNearSize keeps its default.
  if (!size) {
    Log::Error("挡板的尺寸参数不对：" + pointName + " \"" + parameter + "\"");
    return;
  }
  width = size->x;
  height = size->y;
  if (auto* box = self->GetComponent<engine::BoxCollider2D>()) box->SetSize({width, height});
  // The sprite is drawn lying; a standing gate turns it.
  const bool standing = height > width;
  if (engine::SpriteRenderer* r = SpriteImage.Get()) {
    r->SetSize(standing ? engine::Vector2{height, width} : engine::Vector2{width, height});
  }
  if (sprite != nullptr) sprite->transform().SetLocalEulerAngles({0, 0, standing ? 90.0f : 0.0f});
  if (!standing) checkNearSize = {2, height};
}

void Block_startPointCtr::ToDo(bool isEnter) {
  isMoving = isEnter;
  Log::Error(std::string("升降梯要准备移动:") + (isEnter ? "True" : "False"));
  AudioManager::Instance()->PlayTones(AudioTones::block, 1, false);
}

void Block_startPointCtr::OnClose() { ComponentBase::OnClose(); }

void Block_startPointCtr::FixedUpdate() {
  if (!PlayerDataManger::isPlayerCanMove) return;
  // A gate without its track points stays where it was placed.
  if (!StartPoint || !overPoint) return;
  engine::Transform& t = sceneObject()->transform();
  // Runs on every step without a command, also when the gate is back at its start; HandBack
  // returns at once when there is nothing to give back.
  if (!isMoving) {
    t.SetPosition(mechanisms::MoveTowards(t.position(), StartPoint->transform().position(), DownMoveSpeed));
    HandBack(true);
    HandBack(false);
    return;
  }
  const engine::Vector3 over = overPoint->transform().position();
  t.SetPosition(mechanisms::MoveTowards(t.position(), over, UpMoveSpeed));
  if (!isMoveX) return;
  const float x = t.position().x;
  // Left of the over point the gate is heading right, so its right edge leads and the left side
  // lets go; the next branch mirrors this. Equal x means arrival, and both sides let go.
  if (x < over.x) {
    HandBack(true);
    TakeAlong(false);
  } else if (x > over.x) {
    TakeAlong(true);
    HandBack(false);
  } else {
    HandBack(true);
    HandBack(false);
  }
}

void Block_startPointCtr::TakeAlong(bool leftSide) {
  engine::SceneObject* self = sceneObject();
  const engine::Vector3 p = self->transform().position();
  // Centres the probe on the gate's edge: at x 300 with width 100 that is 250 on the left and 350
  // on the right.
  const engine::Vector2 centre{p.x + (leftSide ? -width : width) * 0.5f, p.y};
  std::vector<engine::Ref<engine::Collider2D>> found;
  for (engine::Collider2D* c :
       engine::PhysicsWorld::Instance().OverlapBoxAll(centre, checkNearSize, 0, static_cast<std::uint32_t>(whatWillMove)))
    found.emplace_back(c);
  Probe& probe = leftSide ? nearLeftGos : nearRightGos;
  FormerParents& former = leftSide ? nearLeftPosDic : nearRightPosDic;
  probe = found;
  for (const auto& ref : found) {
    engine::Collider2D* c = ref.Get();
    if (c == nullptr) continue;
    engine::SceneObject* body = c->sceneObject();
    if (body->parent() == self) break;
    // Never the gate itself or what holds it.
    if (self->transform().IsChildOf(&body->transform())) continue;
    // The parent must be noted before SetParent, since afterwards it would be the gate itself.
    // Each collider has one entry, renewed when it is taken again.
    auto it = std::find_if(former.begin(), former.end(), [&](const auto& e) { return e.first == ref; });
    if (it == former.end()) former.emplace_back(ref, body->parent());
    else it->second = body->parent();
    body->transform().SetParent(&self->transform(), true);
  }
}

// Works through the side's last probe result and moves only bodies with a noted parent. An empty
// probe means there is nothing to do.
void Block_startPointCtr::HandBack(bool leftSide) {
  Probe& probe = leftSide ? nearLeftGos : nearRightGos;
  if (!probe) return;
  FormerParents& former = leftSide ? nearLeftPosDic : nearRightPosDic;
  for (const auto& ref : *probe) {
    engine::Collider2D* c = ref.Get();
    if (c == nullptr) continue;
    auto it = std::find_if(former.begin(), former.end(), [&](const auto& e) { return e.first == ref; });
    if (it == former.end()) continue;
    engine::SceneObject* parent = it->second.Get();
    c->sceneObject()->transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, true);
    // Erasing is possible inside the loop because it runs over the probe, not over this list.
    former.erase(it);
  }
  probe.reset();
}
