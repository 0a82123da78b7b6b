#include "content/text/localization_image_by_key.h"

#include "content/atlas/ab_atlas.h"
#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "engine/resources/resources.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"

void LocalizationImageByKey::Start() {
  if (KeyName.empty()) return;
  std::string& language = PlayerDataManger::language;
  if (language.empty()) language = "English";
  const std::string spriteName = KeyName + "_" + language;
  std::shared_ptr<engine::Sprite> sprite;
  // Read again at every start: the atlas is not kept.
  if (engine::Resources::Exists(kLanguageAtlas, engine::ResourceKind::Template)) {
    try {
      if (auto atlas = AbAtlas::FromTemplate(engine::Template::Load(kLanguageAtlas)))
        sprite = atlas->GetSprite(spriteName);
    } catch (const engine::TemplateError&) {
      // Logged by the loader; a broken atlas is a missing sprite.
    }
  }
  if (!sprite) {
    Log::Error("==图集中没有这个图片 = " + spriteName);
    return;
  }
  auto* image = GetComponent<engine::Image>();
  if (!image) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}
