#pragma once
// EffectClean: carried by effect templates that are left behind where they were made
// (the run and jump dust), so that each copy removes its whole object cleanTime seconds
// of game time after its first frame.

#include "engine/scene/component.h"

class EffectClean : public engine::Behaviour {
 public:
  static void Register();

  float cleanTime = 0.9f;

  void Start() override;
};
