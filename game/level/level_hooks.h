#pragma once
// What the level driver needs of the parts that stand above it: the characters, which it
// freezes and resumes together, and the level camera, which it tells to find the
// characters of a newly placed level. Those parts derive from these bases.

#include "engine/scene/component.h"
#include "game/level/component_base.h"

// A character as the level driver sees it.
class LevelCharacter : public ComponentBase {
 public:
  // true: no gravity and no velocity; false: the characters' gravity again.
  virtual void stopGame(bool stopGame) = 0;
};

// The level camera as the level driver sees it (on the object tagged "MainCamera").
class LevelCamera : public engine::Behaviour {
 public:
  virtual void findPlayer() = 0;
};
