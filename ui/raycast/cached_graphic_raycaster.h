#pragma once
// CachedGraphicRaycaster: the common ground of the form hit testers. Besides the canvas
// system's own raycast it can answer from a cache of the images that take input (those
// whose object carries a CUIEventScript, or a scroll view when ignoreScrollRect is off),
// found once at start, either all of them or only those of the pointer's tile in a 4 x 4
// grid of the screen. In the cached modes nothing else is hit, and there is no alpha,
// raycast-target, mask or group test: the images that take input are meant to be hit.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"

class CachedGraphicRaycaster : public engine::GraphicRaycaster {
 public:
  static constexpr int TileCount = 4;

  // The first tile an item covers and how many columns and rows.
  struct Coord {
    int x = -1, y = -1, numX = 0, numY = 0;
    bool IsValid() const { return x >= 0 && y >= 0; }
    bool Equals(const Coord& o) const { return x == o.x && y == o.y && numX == o.numX && numY == o.numY; }
    bool operator==(const Coord& o) const { return Equals(o); }
  };
  static constexpr Coord Invalid{-1, -1, 0, 0};

  struct Item {
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::RectTransform> m_rectTransform;
    Coord m_coord = Invalid;

    static std::shared_ptr<Item> Create(engine::Image* image);
    // Appends the image when it is enabled, active and its rect holds the pointer.
    void Raycast(std::vector<engine::Graphic*>& raycastResults, engine::Vector2 pointerPosition,
                 const engine::Camera* eventCamera) const;
  };
  struct Tile {
    std::vector<std::shared_ptr<Item>> items;
  };

  bool ignoreScrollRect = true;


  void Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) override;
  void Start() override;
  void OnDestroy() override;

  bool IsGameObjectHandleInput(engine::SceneObject* go) const;
  void RefreshGameObject(engine::SceneObject* go);
  void RefreshItem(engine::Image* image);
  void RemoveGameObject(engine::SceneObject* go);
  void RemoveItem(engine::Image* image);

  // What tests and tools read.
  const std::vector<std::shared_ptr<Item>>& allItems() const { return m_allItems; }
  bool hasTiles() const { return m_tiles.has_value(); }
  // The items of tile (column, row); empty before the tiles exist.
  std::vector<engine::Image*> TileImages(int column, int row) const;
  int tileSizeX() const { return m_tileSizeX; }
  int tileSizeY() const { return m_tileSizeY; }

 protected:
  // 0: the canvas system's raycast; 1: every cached item; 2: the items of the pointer's tile.
  virtual int modeValue() const = 0;
  bool cachedMode() const { return modeValue() == 1 || modeValue() == 2; }
  bool tiledMode() const { return modeValue() == 2; }

  void InitializeAllItems();
  void InitTiles();
  void CalcItemCoord(Coord& coord, const Item& item);
  void AddToTileList(const std::shared_ptr<Item>& item);
  void RemoveFromTileList(const std::shared_ptr<Item>& item);
  void UpdateTileList();
  // Every tile emptied and filled again at the current tile sizes.
  void RebuildTiles();
  void AppendResultList(engine::Vector2 position, float hitDistance,
                        std::vector<engine::RaycastResult>& resultAppendList,
                        const std::vector<engine::Graphic*>& raycastResults);

  std::vector<std::shared_ptr<Item>> m_allItems;
  std::optional<std::array<Tile, TileCount * TileCount>> m_tiles;
  int m_tileSizeX = 0;
  int m_tileSizeY = 0;
  int m_screenWidth = 0;
  int m_screenHeight = 0;
  std::array<engine::Vector3, 4> corners{};
  std::vector<engine::Graphic*> m_RaycastResults;
  bool m_isInitialized = false;
  bool cacheBuilt_ = false;  // the start step has gathered the items

 private:
  void CachedRaycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList,
                     bool useTiles);
  std::shared_ptr<Item> Find(const engine::Image* image) const;
};
