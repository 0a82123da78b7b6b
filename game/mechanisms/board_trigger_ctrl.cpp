/*
 * Derives a board's weight from trigger events. Enter and exit write a status per object name into
 * objectStatusDic, and Recount then rebuilds aboveNum from the whole map. Stones also change the
 * height of the area.
 */
#include "game/mechanisms/board_trigger_ctrl.h"

#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

namespace {

bool Has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

}  // namespace

void BoardTriggerCtrl::Register() { engine::RegisterComponentType<BoardTriggerCtrl>("BoardTriggerCtrl"); }

void BoardTriggerCtrl::Awake() {
  if (!triggerBoxCollider2D) triggerBoxCollider2D = GetComponent<engine::BoxCollider2D>();
}

void BoardTriggerCtrl::OnTriggerEnter2D(engine::Collider2D* other) {
  const engine::SceneObject* o = other != nullptr ? other->sceneObject() : nullptr;
  if (o == nullptr) return;
  const std::string& name = o->name();
  engine::BoxCollider2D* box = triggerBoxCollider2D.Get();
  if (Has(name, "Stone") && box != nullptr) {
    // Offset and height change together so that the lower edge stays put: 36 - 72 / 2 = 0, just as
    // 4 - 8 / 2 = 0 in the exit handler.
    box->SetSize({box->size().x, 72});
    box->SetOffset({box->offset().x, 36});
  }
  if (Has(name, "Stone") || Has(name, "Player")) {
    objectStatusDic[name] = ObjectBoardStatus::Above;
    Recount();
  }
}

void BoardTriggerCtrl::OnTriggerExit2D(engine::Collider2D* other) {
  const engine::SceneObject* o = other != nullptr ? other->sceneObject() : nullptr;
  if (o == nullptr) return;
  const std::string& name = o->name();
  engine::BoxCollider2D* box = triggerBoxCollider2D.Get();
  if (Has(name, "Stone") && box != nullptr) {
    box->SetSize({box->size().x, 8});
    box->SetOffset({box->offset().x, 4});
  }
  if (Has(name, "Stone") || Has(name, "Player")) {
    // The entry stays in the map with another status; Recount skips it, and a later enter
    // overwrites it.
    objectStatusDic[name] = ObjectBoardStatus::AboveExit;
    Recount();
  }
}

bool BoardTriggerCtrl::IsAbove(const std::string& name) const {
  auto it = objectStatusDic.find(name);
  return it != objectStatusDic.end() && it->second == ObjectBoardStatus::Above;
}

// Counting afresh instead of adding one keeps a repeated enter of the same name from raising the
// weight twice.
void BoardTriggerCtrl::Recount() {
  int n = 0;
  for (const auto& [name, status] : objectStatusDic)
    if (status == ObjectBoardStatus::Above) ++n;
  aboveNum = n;
}
