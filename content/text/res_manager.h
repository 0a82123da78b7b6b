#pragma once
// ResManager: localised texts by language-table row id, in the player's language
// (PlayerDataManger::language). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/resources.h"

#include "engine/ui/text.h"

class ResManager {
 public:
  // The languages whose texts switch their element to the bold Arial font.
  static const std::vector<std::string>& UseArialFont();
  // The font the switch gives (the drawing side maps the Arial role to a font it has).
  static inline const std::string ArialFont = "Arial.ttf";

  // The text of row id in the player's language ("" without such a row). An empty
  // language becomes "English" in the shared flag first; an unknown one reads the English
  // column. Arabic comes back shaped for display. Given an element and a language of
  // UseArialFont, the element gets the bold Arial font, row or no row. fontType is unused;
  // the element's text is left for the caller to set.
  static std::string GetTazmerelStringById(int id, engine::Text* mytext, int fontType);
  // The built-in text resource at path (logged, null when missing).
  static std::shared_ptr<const engine::LoadedResource> LoadText(const std::string& path);
};
