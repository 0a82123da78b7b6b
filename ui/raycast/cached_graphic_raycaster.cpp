/*
 * Gathers the input images into items and answers pointer queries from them. In tiled mode the
 * screen corners of an item become a range of tiles, and the item is filed in each tile of that
 * range; a query then looks at one tile. The m_coord of an item records where it is filed, so
 * removal must happen before that value is replaced. Movement is not noticed here by itself: tiles
 * stay as they are until an update, rebuild or refresh files the item anew.
 */
#include "ui/raycast/cached_graphic_raycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"
#include "ui/pointer/ui_input_handler.h"
#include "ui/util/ui_utility.h"

namespace {
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
// Truncation towards zero of a screen coordinate, kept inside int.
int Trunc(float v) {
  // NaN is the one value that differs from itself; converting it to int would be undefined, so it
  // becomes 0.
  if (!(v == v)) return 0;
  // As a float the largest int rounds up to 2147483648, which no longer fits an int, so the test
  // must include equality.
  if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

// The image must not be null, since its rect transform is read here. The coordinate stays Invalid
// until the item is filed in tiles.
std::shared_ptr<CachedGraphicRaycaster::Item> CachedGraphicRaycaster::Item::Create(engine::Image* image) {
  auto item = std::make_shared<Item>();
  item->m_image = image;
  item->m_rectTransform = image->rectTransform();
  return item;
}

// Tests the present rect, not the tile range, so an outdated tile can cause a miss but not a hit
// where the image no longer is. References to a destroyed image yield null and the item is
// skipped.
void CachedGraphicRaycaster::Item::Raycast(std::vector<engine::Graphic*>& raycastResults, engine::Vector2 pointerPosition,
                                           const engine::Camera* eventCamera) const {
  engine::Image* image = m_image.Get();
  const engine::RectTransform* rt = m_rectTransform.Get();
  if (!image || !rt || !image->enabled() || !image->sceneObject()->activeInHierarchy()) return;
  if (!engine::RectTransformUtility::RectangleContainsScreenPoint(*rt, pointerPosition, eventCamera)) return;
  raycastResults.push_back(image);
}

void CachedGraphicRaycaster::Start() {
  if (cachedMode()) InitializeAllItems();
  // Set in mode 0 too, where no cache is built; cacheBuilt_ is the flag that tells whether the
  // items were gathered.
  m_isInitialized = true;
}

void CachedGraphicRaycaster::OnDestroy() {
  engine::GraphicRaycaster::OnDestroy();
  m_allItems.clear();
  // From here on RefreshItem and RemoveGameObject return early.
  cacheBuilt_ = false;
  m_RaycastResults.clear();
  if (m_tiles)
    for (Tile& t : *m_tiles) t.items.clear();
  m_tiles.reset();
}

bool CachedGraphicRaycaster::IsGameObjectHandleInput(engine::SceneObject* go) const {
  if (!go) return false;
  if (go->GetComponent<Framework::CUIEventScript>()) return true;
  return !ignoreScrollRect && go->GetComponent<engine::ScrollRect>();
}

void CachedGraphicRaycaster::InitializeAllItems() {
  m_allItems.clear();
  cacheBuilt_ = true;
  // Disabled images are cached as well, because Item::Raycast checks their state at each query;
  // one that is enabled later can be hit without a refresh.
  for (engine::Image* image : sceneObject()->GetComponentsInChildren<engine::Image>(true))
    if (IsGameObjectHandleInput(image->sceneObject())) m_allItems.push_back(Item::Create(image));
  if (!tiledMode()) return;
  InitTiles();
  for (const auto& item : m_allItems) {
    CalcItemCoord(item->m_coord, *item);
    AddToTileList(item);
  }
}

// Runs once; later calls keep the existing tiles. A screen of 1334 x 750 gives tiles of 333 x 187,
// and the 2 pixels left over on each axis fall to the last column and row through the clamping in
// the callers.
void CachedGraphicRaycaster::InitTiles() {
  if (m_tiles) return;
  m_tiles.emplace();
  m_screenWidth = engine::Screen::Width();
  m_screenHeight = engine::Screen::Height();
  // The screen is at least 4 pixels each way; a smaller one still gives tiles of 1.
  m_tileSizeX = std::max(1, m_screenWidth / TileCount);
  m_tileSizeY = std::max(1, m_screenHeight / TileCount);
}

// Projects the corners to the screen and takes the tile range of their bounding box. It divides by
// the tile sizes, so InitTiles must have run first. An item without a rect transform gets Invalid
// and is filed nowhere.
void CachedGraphicRaycaster::CalcItemCoord(Coord& coord, const Item& item) {
  const engine::RectTransform* rt = item.m_rectTransform.Get();
  if (!rt) {
    coord = Invalid;
    return;
  }
  const std::vector<engine::Vector3> world = rt->GetWorldCorners();
  for (std::size_t i = 0; i < corners.size() && i < world.size(); ++i) corners[i] = world[i];
  const engine::Canvas* c = canvas();
  const engine::Camera* camera = c ? c->worldCamera() : nullptr;
  int minX = std::numeric_limits<int>::max(), minY = std::numeric_limits<int>::max();
  int maxX = std::numeric_limits<int>::min(), maxY = std::numeric_limits<int>::min();
  for (const engine::Vector3& corner : corners) {
    const engine::Vector2 s = UGUI::CUIUtility::WorldToScreenPoint(camera, corner);
    const int x = Trunc(s.x), y = Trunc(s.y);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  const int last = TileCount - 1;
  // With tiles 333 wide, an item from 313 to 353 gives columns 0 and 1, so x is 0 and numX is 2.
  // Clamping puts an item beyond the screen into the nearest edge tile, so the range holds at
  // least one tile.
  coord.x = Clamp(minX / m_tileSizeX, 0, last);
  coord.numX = Clamp(maxX / m_tileSizeX, 0, last) - coord.x + 1;
  coord.y = Clamp(minY / m_tileSizeY, 0, last);
  coord.numY = Clamp(maxY / m_tileSizeY, 0, last) - coord.y + 1;
}

// Tiles are stored row by row: column 1 of row 2 is index 2 * 4 + 1 = 9. An item with an Invalid
// coordinate is not filed.
void CachedGraphicRaycaster::AddToTileList(const std::shared_ptr<Item>& item) {
  if (!m_tiles || !item->m_coord.IsValid()) return;
  const Coord& c = item->m_coord;
  for (int x = c.x; x < c.x + c.numX; ++x)
    for (int y = c.y; y < c.y + c.numY; ++y) (*m_tiles)[static_cast<std::size_t>(y * TileCount + x)].items.push_back(item);
}

// Looks in the tiles named by the stored coordinate, so that must still be the one the item was
// filed under. Afterwards it becomes Invalid, which makes a repeated removal harmless.
void CachedGraphicRaycaster::RemoveFromTileList(const std::shared_ptr<Item>& item) {
  if (!item->m_coord.IsValid()) return;
  if (m_tiles) {
    const Coord& c = item->m_coord;
    for (int x = c.x; x < c.x + c.numX; ++x) {
      for (int y = c.y; y < c.y + c.numY; ++y) {
        auto& items = (*m_tiles)[static_cast<std::size_t>(y * TileCount + x)].items;
        if (auto it = std::find(items.begin(), items.end(), item); it != items.end()) items.erase(it);
      }
    }
  }
  item->m_coord = Invalid;
}

void CachedGraphicRaycaster::UpdateTileList() {
  if (!tiledMode() || !m_tiles) return;
  for (const auto& item : m_allItems) {
    Coord fresh;
    CalcItemCoord(fresh, *item);
    // An item whose range is unchanged keeps its place in the tile lists, even if it moved within
    // its tiles.
    if (fresh.Equals(item->m_coord)) continue;
    // Removal comes before the new coordinate is stored; the other way round, the old tiles would
    // keep the item.
    RemoveFromTileList(item);
    item->m_coord = fresh;
    AddToTileList(item);
  }
}

// New tile sizes make the stored ranges meaningless, so the tiles are emptied whole instead of
// item by item.
void CachedGraphicRaycaster::RebuildTiles() {
  if (!m_tiles) return;
  for (Tile& t : *m_tiles) t.items.clear();
  for (const auto& item : m_allItems) {
    CalcItemCoord(item->m_coord, *item);
    AddToTileList(item);
  }
}

// A column or row outside the grid gives an empty list. An item whose image is destroyed appears
// as a null entry, which callers must expect.
std::vector<engine::Image*> CachedGraphicRaycaster::TileImages(int column, int row) const {
  std::vector<engine::Image*> out;
  if (!m_tiles || column < 0 || row < 0 || column >= TileCount || row >= TileCount) return out;
  for (const auto& item : (*m_tiles)[static_cast<std::size_t>(row * TileCount + column)].items)
    out.push_back(item->m_image.Get());
  return out;
}

void CachedGraphicRaycaster::Raycast(engine::PointerEventData& eventData,
                                     std::vector<engine::RaycastResult>& resultAppendList) {
  switch (modeValue()) {
    case 0: engine::GraphicRaycaster::Raycast(eventData, resultAppendList); break;
    case 1: CachedRaycast(eventData, resultAppendList, false); break;
    case 2: CachedRaycast(eventData, resultAppendList, true); break;
    // A mode value outside 0..2 adds no hits.
    default: break;
  }
}

void CachedGraphicRaycaster::CachedRaycast(engine::PointerEventData& eventData,
                                           std::vector<engine::RaycastResult>& resultAppendList, bool useTiles) {
  if (!canvas()) return;
  const engine::Camera* camera = eventCamera();
  const engine::Vector2 p = eventData.position;
  engine::Vector3 viewport;
  if (camera) {
    viewport = camera->ScreenToViewportPoint({p.x, p.y, 0});
  } else {
    // Without a camera the position is divided by the screen size, with at least 1 as divisor so
    // an empty screen does not divide by zero.
    viewport = {p.x / static_cast<float>(std::max(1, engine::Screen::Width())),
                p.y / static_cast<float>(std::max(1, engine::Screen::Height())), 0};
  }
  // Positions off the view hit nothing; without this, the clamping below would search an edge tile
  // for them.
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;
  // The result list is a member reused between queries, so hits of the last one must go first.
  m_RaycastResults.clear();
  if (useTiles && m_tiles) {
    // At x = 1333.5 the division gives 1333 / 333 = 4, one past the last column, and clamping
    // brings it back to 3.
    const int column = Clamp(Trunc(p.x) / m_tileSizeX, 0, TileCount - 1);
    const int row = Clamp(Trunc(p.y) / m_tileSizeY, 0, TileCount - 1);
    for (const auto& item : (*m_tiles)[static_cast<std::size_t>(row * TileCount + column)].items)
      item->Raycast(m_RaycastResults, p, camera);
  } else {
    for (const auto& item : m_allItems) item->Raycast(m_RaycastResults, p, camera);
  }
  // The greatest depth comes first; images of equal depth keep their order in the cache or tile
  // list.
  std::stable_sort(m_RaycastResults.begin(), m_RaycastResults.end(),
                   [](const engine::Graphic* a, const engine::Graphic* b) { return a->depth() > b->depth(); });
  AppendResultList(p, std::numeric_limits<float>::max(), resultAppendList, m_RaycastResults);
}

void CachedGraphicRaycaster::AppendResultList(engine::Vector2 position, float hitDistance,
                                              std::vector<engine::RaycastResult>& resultAppendList,
                                              const std::vector<engine::Graphic*>& raycastResults) {
  AppendResults(raycastResults, position, hitDistance, resultAppendList);
}

std::shared_ptr<CachedGraphicRaycaster::Item> CachedGraphicRaycaster::Find(const engine::Image* image) const {
  for (const auto& item : m_allItems)
    if (item->m_image.Get() == image) return item;
  return nullptr;
}

// Walks the children too, so one call on a group adds the input images below it.
void CachedGraphicRaycaster::RefreshGameObject(engine::SceneObject* go) {
  if (!cachedMode() || !go || go->IsDestroying()) return;
  for (engine::Image* image : go->GetComponentsInChildren<engine::Image>(true))
    if (IsGameObjectHandleInput(image->sceneObject())) RefreshItem(image);
}

void CachedGraphicRaycaster::RefreshItem(engine::Image* image) {
  // Before the start step nothing is added, as that step gathers the images itself.
  if (!image || image->IsDestroying() || !cacheBuilt_) return;
  if (std::shared_ptr<Item> item = Find(image)) {
    // A listed image needs no work without tiles, because the flat list is tested against present
    // rects.
    if (!tiledMode()) return;
    RemoveFromTileList(item);
    CalcItemCoord(item->m_coord, *item);
    AddToTileList(item);
    return;
  }
  std::shared_ptr<Item> item = Item::Create(image);
  m_allItems.push_back(item);
  if (tiledMode() && m_tiles) {
    CalcItemCoord(item->m_coord, *item);
    AddToTileList(item);
  }
}

// Handles the image on this very object and not those of its children, unlike RefreshGameObject.
// The object must still carry its input component, or it is passed over.
void CachedGraphicRaycaster::RemoveGameObject(engine::SceneObject* go) {
  if (!go || !cacheBuilt_) return;
  engine::Image* image = go->GetComponent<engine::Image>();
  if (image && IsGameObjectHandleInput(go)) RemoveItem(image);
}

void CachedGraphicRaycaster::RemoveItem(engine::Image* image) {
  std::shared_ptr<Item> item = Find(image);
  if (!item) return;
  // The tiles share ownership of the item, so it has to leave them as well as the main list.
  if (tiledMode()) RemoveFromTileList(item);
  m_allItems.erase(std::find(m_allItems.begin(), m_allItems.end(), item));
}
