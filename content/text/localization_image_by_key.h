#pragma once
// LocalizationImageByKey: when its object starts, gives the object's image the sprite
// KeyName + "_" + language from the built-in language atlas, at its native size.
// LocalizationScripte: carries a text key on a template and does nothing with it.

#include <string>

#include "engine/scene/component.h"

class LocalizationImageByKey : public engine::Behaviour {
 public:
  static constexpr const char* kLanguageAtlas = "Atlas/Language";

  void Start() override;

  std::string KeyName;
};

class LocalizationScripte : public engine::Behaviour {
 public:
  std::string KeyStr;
};
