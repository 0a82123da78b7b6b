#pragma once
// PlayerDataManger: the player's saved progress, read from and written to the stored
// settings on every access (no cache), each setter announcing the stored value on the
// EventDispatcher bus; and the static flags that the screens and level components share
// while a level runs, with the build switches. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/build_switches.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

// The design-table set of the content layer, which also supplies how to make one.
class XlsxData;

class PlayerDataManger {
 public:
  // The current level's point objects of a name, or nullopt when the level has no such
  // point (the level layer fills this in).
  using PointLookup = std::function<std::optional<std::vector<engine::SceneObject*>>(const std::string&)>;

  // Created on first use and kept for the run.
  static PlayerDataManger* Instance();

  // The design-table set used for text look-ups, made on first use by s_createXlsxData;
  // null while no layer has supplied it.
  ::XlsxData* XlsxData();

  // Saved progress. GameLevel and NowUseLevel store and read 1 when they find 0; Strength
  // rewrites a stored value above 98 as 99 before reading it.
  int GameLevel() const;
  void SetGameLevel(int value);
  int NowUseLevel() const;
  void SetNowUseLevel(int value);
  int GoldNumber() const;
  void SetGoldNumber(int value);
  int Strength() const;
  void SetStrength(int value);

  // Child 0 of the first "StartPoint_redMan" / "StartPoint_blueMan" point becomes
  // redPlayer / bluePlayer; a missing or empty list leaves the field as it is.
  void getPlayer();
  // Opens the toast form with the text (through s_showToast).
  static void ShowTost(const std::string& st);

  engine::Ref<engine::SceneObject> redPlayer;
  engine::Ref<engine::SceneObject> bluePlayer;

  // Filled by the layers above at start-up (not from static initialisers, whose order
  // against these is not fixed).
  static inline std::function<std::shared_ptr<::XlsxData>()> s_createXlsxData;
  static inline PointLookup s_getComponentPoint;
  static inline std::function<void(const std::string&)> s_showToast;

  // The player's language name ("English", "Chinese" ...); "" until start-up sets it.
  static inline std::string language = "";
  static inline std::string CountryStr = "";
  // The debug flag and the build switches (core::BuildSwitches, read by the log and the
  // host-bridge facades too).
  static inline bool& isDebug = core::BuildSwitches::isDebug;
  static inline bool& VostraBuild = core::BuildSwitches::VostraBuild;
  static inline bool& useSuperSdk = core::BuildSwitches::useSuperSdk;
  static inline int MaxLevel = 20;
  static inline int PagMaxLevel = 8;

  // Per-level flags, reset by the game when it spawns a level.
  static inline int NowCtrPlayer = 2;  // 1 red, 2 blue
  static inline bool Door_Blue_Open = false;
  static inline bool Door_Red_Open = false;
  static inline int Elevator_controlStick_1_Type = 0;
  static inline int Block_startPoint_1_Type = 0;
  static inline engine::Ref<engine::SceneObject> nowLevelPrefb;
  static inline bool PlayMoveR = false;
  static inline bool PlayMoveL = false;
  static inline bool MapScale = false;
  static inline bool JumpBtnDwon = false;
  static inline bool isSuccess = false;
  static inline bool DoorNotOpenAuto = false;
  static inline bool RedKeyGet = false;
  static inline bool BlueKeyGet = false;
  static inline bool MagnetActive = false;
  static inline int MagnetTime = 1;  // minutes
  static inline bool isPlayerCanMove = true;

  // Tests only: drop the instance (and its design-table set).
  static void ResetInstance();

 private:
  std::shared_ptr<::XlsxData> xlsxData;
};
