/*
 * Registers the engine's component types through each type's own function, adds the UI and tile
 * map groups, and installs the reader for scenes. Templates name components by their registered
 * type name, so a new engine component needs its call in this list before any template that uses
 * it is read.
 */
#include "engine/engine_types.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template/rect_transform_fields.h"
#include "engine/template/template.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/ui_components.h"
#include "engine/tilemap/tile_map_components.h"

namespace engine {

void RegisterEngineTypes() {
  Animator::Register();
  Camera::Register();
  ParticleSystem::Register();
  TrailRenderer::Register();
  SpriteRenderer::Register();
  TextRenderer::Register();
  RegisterRectTransformType();
  Rigidbody2D::Register();
  BoxCollider2D::Register();
  CircleCollider2D::Register();
  CapsuleCollider2D::Register();
  PolygonCollider2D::Register();
  InstallTemplateSceneReader();
  RegisterUiComponents();
  RegisterTileMapTypes();
  AudioSource::Register();
}

}  // namespace engine
