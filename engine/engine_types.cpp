#include "engine/engine_types.h"

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template/rect_transform_fields.h"
#include "engine/template/template.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/ui_components.h"
#include "engine/tilemap/tile_map_components.h"

namespace engine {

void RegisterEngineTypes() {
  Camera::Register();
  SpriteRenderer::Register();
  TextRenderer::Register();
  RegisterRectTransformType();
  InstallTemplateSceneReader();
  RegisterUiComponents();
  RegisterTileMapTypes();
  AudioSource::Register();
}

}  // namespace engine
