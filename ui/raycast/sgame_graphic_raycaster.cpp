/*
 * Registers the two hit testers with their template fields, and lets GameGraphicRaycaster watch
 * the screen size. Its Update compares the current size with the one the tiles were cut for, first
 * stored by InitTiles.
 */
#include "ui/raycast/sgame_graphic_raycaster.h"

#include "engine/device/screen.h"
#include "engine/template/component_registry.h"

void SGameGraphicRaycaster::Register() {
  engine::RegisterComponentType<SGameGraphicRaycaster>(
      "SGameGraphicRaycaster", engine::Field("raycastMode", &SGameGraphicRaycaster::raycastMode),
      engine::Field("ignoreScrollRect", static_cast<bool SGameGraphicRaycaster::*>(&SGameGraphicRaycaster::ignoreScrollRect)),
      engine::Field("ignoreReversedGraphics",
                    static_cast<bool SGameGraphicRaycaster::*>(&SGameGraphicRaycaster::ignoreReversedGraphics_)));
}

void GameGraphicRaycaster::Register() {
  engine::RegisterComponentType<GameGraphicRaycaster>(
      "GameGraphicRaycaster", engine::Field("raycastMode", &GameGraphicRaycaster::raycastMode),
      engine::Field("ignoreScrollRect", static_cast<bool GameGraphicRaycaster::*>(&GameGraphicRaycaster::ignoreScrollRect)),
      engine::Field("ignoreReversedGraphics",
                    static_cast<bool GameGraphicRaycaster::*>(&GameGraphicRaycaster::ignoreReversedGraphics_)));
}

void GameGraphicRaycaster::Update() {
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  if (w == m_screenWidth && h == m_screenHeight) return;
  // The new size is stored only after this test, so a change seen in another mode stays pending
  // until the tiled mode is on.
  if (!m_tiles || raycastMode != RaycastMode::Game_tile) return;
  m_screenWidth = w;
  m_screenHeight = h;
  // The sizes must change before RebuildTiles, which divides by them: a width of 2000 gives tiles
  // of 500.
  m_tileSizeX = std::max(1, w / TileCount);
  m_tileSizeY = std::max(1, h / TileCount);
  RebuildTiles();
}
