/*
 * Works out late in the frame how much of the leaf lies below the top of the opening and sizes its
 * tiled sprite to match.
 */
#include "game/components/door_leaf_mask.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

void DoorLeafMask::Register() {
  engine::RegisterComponentType<DoorLeafMask>("DoorLeafMask", engine::Field("height", &DoorLeafMask::height));
}

void DoorLeafMask::LateUpdate() {
  engine::SceneObject* leaf = sceneObject()->Find("men");
  if (leaf == nullptr) return;
  auto* renderer = leaf->GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr || renderer->sprite() == nullptr) return;
  // With height 104, a leaf at y 0 shows 104 and at y 60 shows 44; at 125 the clamp gives 0 and
  // the renderer is switched off.
  const float visible = std::clamp(height - leaf->transform().localPosition().y, 0.0f, height);
  renderer->SetDrawMode(engine::SpriteDrawMode::Tiled);
  renderer->SetSize({renderer->sprite()->size().x, visible});
  renderer->SetEnabled(visible > 0.5f);
}
