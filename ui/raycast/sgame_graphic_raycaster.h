#pragma once
// The hit testers a form's canvas carries in place of the canvas system's own raycaster.
// SGameGraphicRaycaster is the one forms know: they switch it with their input and ask it
// to re-sort its tiles once their canvas has moved on screen. GameGraphicRaycaster is its
// twin with other mode names that re-sorts its tiles by itself when the screen size changes.

#include "engine/base/enum_names.h"
#include "ui/form/tiled_hit_tester.h"
#include "ui/raycast/cached_graphic_raycaster.h"

class SGameGraphicRaycaster : public CachedGraphicRaycaster, public UGUI::ITiledHitTester {
 public:
  enum class RaycastMode : int { Vostra = 0, Sgame = 1, Sgame_tile = 2 };

  // "SGameGraphicRaycaster": raycastMode, ignoreScrollRect, ignoreReversedGraphics.
  static void Register();

  RaycastMode raycastMode = RaycastMode::Sgame;

  bool IsUseSGameMode() const override {
    return raycastMode == RaycastMode::Sgame || raycastMode == RaycastMode::Sgame_tile;
  }
  bool IsInitialized() const override { return m_isInitialized; }
  void UpdateTiles() override { UpdateTileList(); }

 protected:
  int modeValue() const override { return static_cast<int>(raycastMode); }
};

class GameGraphicRaycaster : public CachedGraphicRaycaster {
 public:
  enum class RaycastMode : int { Vostra = 0, Game = 1, Game_tile = 2 };

  // "GameGraphicRaycaster": raycastMode, ignoreScrollRect, ignoreReversedGraphics.
  static void Register();

  RaycastMode raycastMode = RaycastMode::Game;

  void Update() override;

 protected:
  int modeValue() const override { return static_cast<int>(raycastMode); }
};

template <>
struct engine::EnumNames<SGameGraphicRaycaster::RaycastMode> {
  static constexpr std::pair<SGameGraphicRaycaster::RaycastMode, std::string_view> values[] = {
      {SGameGraphicRaycaster::RaycastMode::Vostra, "Vostra"},
      {SGameGraphicRaycaster::RaycastMode::Sgame, "Sgame"},
      {SGameGraphicRaycaster::RaycastMode::Sgame_tile, "Sgame_tile"}};
};

template <>
struct engine::EnumNames<GameGraphicRaycaster::RaycastMode> {
  static constexpr std::pair<GameGraphicRaycaster::RaycastMode, std::string_view> values[] = {
      {GameGraphicRaycaster::RaycastMode::Vostra, "Vostra"},
      {GameGraphicRaycaster::RaycastMode::Game, "Game"},
      {GameGraphicRaycaster::RaycastMode::Game_tile, "Game_tile"}};
};
