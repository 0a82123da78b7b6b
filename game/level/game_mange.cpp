/*
 * Places, pauses and removes the current level under GameRoot/LevelRoot. SpwanLevel checks the
 * root and the level number, destroys the old level, loads the map, and then has ComponentManage
 * populate it. The order matters: components need the placed map, and the camera needs the spawned
 * characters. Level state is shared through PlayerDataManger's static fields, and failures to
 * place a level end in BackToMainScreen.
 */
#include "game/level/game_mange.h"

#include <memory>
#include <string>

#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "core/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tilemap/tile_map_builder.h"
#include "engine/tilemap/tile_map_components.h"
#include "engine/tilemap/tmx_map.h"
#include "game/audio/audio_manager.h"
#include "game/level/component_manage.h"
#include "game/level/level_hooks.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

namespace {

std::unique_ptr<GameMange>& Slot() {
  static std::unique_ptr<GameMange> instance;
  return instance;
}

constexpr int kCollisionPhysicsLayer = 16;

// Does nothing when the reference is empty or the object has no LevelCharacter, so pausing works
// with one character or none.
void FreezeCharacter(const engine::Ref<engine::SceneObject>& player, bool freeze) {
  engine::SceneObject* object = player.Get();
  if (object == nullptr) return;
  if (auto* character = object->GetComponent<LevelCharacter>()) character->stopGame(freeze);
}

}  // namespace

GameMange* GameMange::Instance() {
  if (!Slot()) Slot() = std::make_unique<GameMange>();
  return Slot().get();
}

void GameMange::ResetInstance() { Slot().reset(); }

std::string GameMange::LevelPath(int n) { return "LevelPreb/Level_" + std::to_string(n); }

// Without a form manager this only logs the reason. Otherwise the main form is opened before the
// game form is closed.
void GameMange::BackToMainScreen(const std::string& why) {
  LOG::Error(why, false);
  UGUI::CUIManager* ui = UGUI::CUIManager::Instance();
  if (ui == nullptr) return;
  ui->OpenForm(UGUI::UIFormName::MainForm, false, true, false);
  ui->CloseForm(UGUI::UIFormName::GamePlay);
}

void GameMange::SpwanLevel() {
  // Each level starts with the blue character selected; ComponentUtil::collIsNowPlayer pairs 2
  // with "Blue" and 1 with "Red".
  PlayerDataManger::NowCtrPlayer = 2;
  AudioManager::Instance()->StopTones(AudioTones::victory);
  // A loop of the level being replaced must not go on into the next one.
  AudioManager::Instance()->StopTones(AudioTones::water);
  const int n = PlayerDataManger::Instance()->NowUseLevel();

  // Both roots are cached between levels and looked up again only when the reference is empty.
  if (!GameRoot) GameRoot = engine::Ref<engine::SceneObject>(engine::SceneManager::Instance().FindWithTag("GameRoot"));
  if (!LevelRoot && GameRoot) LevelRoot = engine::Ref<engine::SceneObject>(GameRoot->Find("LevelRoot"));
  engine::SceneObject* levelRoot = LevelRoot.Get();
  if (levelRoot == nullptr) {
    BackToMainScreen("No level can be placed: the scene has no GameRoot/LevelRoot.");
    return;
  }
  // Checked before anything is destroyed, so a bad number leaves the current level's objects in
  // place.
  if (n < 1 || n > PlayerDataManger::MaxLevel) {
    BackToMainScreen("Level " + std::to_string(n) + " does not exist (levels are 1 to " +
                     std::to_string(PlayerDataManger::MaxLevel) + ").");
    return;
  }
  // Counting down keeps the remaining indices valid if children leave the list during the loop.
  // With no children the body never runs, so the unsigned index is not used after wrapping.
  for (std::size_t i = levelRoot->childCount(); i-- > 0;) engine::Destroy(levelRoot->GetChild(i));
  PlayerDataManger::isSuccess = false;

  engine::SceneObject* level = nullptr;
  try {
    // Loading can fail by exception or by a null result, and both lead back to the main screen. By
    // then the old level has already been destroyed.
    level = engine::InstantiateTileMap(LevelPath(n), levelRoot);
  } catch (const std::exception& e) {
    BackToMainScreen("Level " + std::to_string(n) + " cannot be read: " + e.what());
    return;
  }
  if (level == nullptr) {
    BackToMainScreen("Level " + std::to_string(n) + " has no map (" + LevelPath(n) + ").");
    return;
  }
  level->SetName("Level");
  if (engine::SceneObject* collision = level->Find("map/Collision")) collision->SetLayer(kCollisionPhysicsLayer);
  level->transform().SetLocalScale({1, 1, 1});
  level->transform().SetLocalPosition({0, 0, 0});
  PlayerDataManger::nowLevelPrefb = engine::Ref<engine::SceneObject>(level);
  if (auto* map = level->GetComponent<engine::TileMap>()) {
    // Replaces the zero position set above: a map whose height() is 750 puts the level's origin at
    // y = 750. It must happen before components are spawned and checkpoints are recorded as world
    // positions.
    level->transform().SetLocalPosition({0, static_cast<float>(map->height()), 0});
  }
  // The door flags are cleared before spawning, so components opening in the new level don't see
  // the last level's doors as open.
  PlayerDataManger::Door_Red_Open = false;
  PlayerDataManger::Door_Blue_Open = false;
  if (engine::SceneObject* proof = level->Find("proof")) proof->SetActive(false);
  ComponentManage::Instance()->SpwanComponent(level);
  PlayerDataManger::isPlayerCanMove = true;
  // Cleared so that ComponentUtil::isAllKeyGet() is false until both keys of this level are taken.
  PlayerDataManger::BlueKeyGet = false;
  PlayerDataManger::RedKeyGet = false;
  Log::Info("notifyCameraTarget");
  // Comes after spawning, since findPlayer needs the new characters to exist.
  if (engine::SceneObject* cam = engine::SceneManager::Instance().FindWithTag("MainCamera")) {
    if (auto* camera = cam->GetComponent<LevelCamera>()) camera->findPlayer();
  }
}

void GameMange::stopGame() {
  // Two things stop play: this shared flag, and stopGame on each character. resumeGame reverses
  // both.
  PlayerDataManger::isPlayerCanMove = false;
  PlayerDataManger* data = PlayerDataManger::Instance();
  FreezeCharacter(data->redPlayer, true);
  FreezeCharacter(data->bluePlayer, true);
}

void GameMange::resumeGame() {
  PlayerDataManger::isPlayerCanMove = true;
  PlayerDataManger* data = PlayerDataManger::Instance();
  FreezeCharacter(data->redPlayer, false);
  FreezeCharacter(data->bluePlayer, false);
}

void GameMange::LeaveLevel() {
  // Freezes the characters while they still exist; the level's objects are destroyed further down.
  stopGame();
  AudioManager::Instance()->StopTones(AudioTones::water);
  AudioManager::Instance()->StopTones(AudioTones::victory);
  if (!GameRoot) GameRoot = engine::Ref<engine::SceneObject>(engine::SceneManager::Instance().FindWithTag("GameRoot"));
  if (!LevelRoot && GameRoot) LevelRoot = engine::Ref<engine::SceneObject>(GameRoot->Find("LevelRoot"));
  if (engine::SceneObject* levelRoot = LevelRoot.Get())
    for (std::size_t i = levelRoot->childCount(); i-- > 0;) engine::Destroy(levelRoot->GetChild(i));
  // Drops the shared reference so that it no longer names the level just removed.
  PlayerDataManger::nowLevelPrefb = {};
}
