/*
 * Fills a text element from the language table once, at start; GetTazmerelStringById also gets the
 * element, as it may set the font.
 */
#include "content/text/localization_text_by_id.h"

#include "content/text/res_manager.h"
#include "core/log/log.h"

void LocalizationTextById::Start() {
  if (ID < 1) return;
  auto* element = GetComponent<engine::Text>();
  if (!element) {
    LOG::Error("LocalizationTextById: 没有文本组件 " + name(), false);
    return;
  }
  element->SetText(ResManager::GetTazmerelStringById(ID, element, 1));
}
