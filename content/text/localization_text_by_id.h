#pragma once
// LocalizationTextById: when its object starts, gives the object's text element the
// language-table text of row ID (an ID below 1 leaves the element as it is).

#include "engine/scene/component.h"

class LocalizationTextById : public engine::Behaviour {
 public:
  void Start() override;

  int ID = 0;
};
