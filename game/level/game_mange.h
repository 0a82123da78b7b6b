#pragma once
// GameMange: the level driver. SpwanLevel replaces the level under "GameRoot/LevelRoot"
// by the level NowUseLevel and resets the per-level flags; stopGame and resumeGame freeze
// and resume both characters together.

#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

class GameMange {
 public:
  static GameMange* Instance();
  static void ResetInstance();

  // The built-in resource of level n.
  static std::string LevelPath(int n);

  void SpwanLevel();
  void stopGame();
  void resumeGame();
  // Leaving a level for the main screen: its characters freeze, its loops stop and the level
  // is taken away, so none of its timers or sounds go on beneath the main screen.
  void LeaveLevel();

  engine::Ref<engine::SceneObject> GameRoot;
  engine::Ref<engine::SceneObject> LevelRoot;

 private:
  // A level that cannot be placed: a clear error, and the main screen instead.
  void BackToMainScreen(const std::string& why);
};
