/*
 * Rebuilds the canvases' layout and drawing order from the scene and turns the result into
 * triangles for the renderer. Update walks the scene from its roots, gathers graphics into one
 * unit per sorting canvas, sorts the units and stores the flat list in State, which lives in
 * HostState; BuildBatches then reads that list and clips, colours and projects the meshes. The
 * list holds raw pointers, so it must not be read once a graphic or canvas in it has been freed
 * until Update has run again; Draw makes that call itself.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_set>

#include "engine/base/host_state.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_pass.h"
#include "engine/render/renderer_component.h"
#include "engine/render/texture_filters.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// A canvas that sorts on its own, with the graphics it draws in walk order; graphics of nested
// canvases that do not override sorting land here too.
struct Unit {
  Canvas* canvas;
  std::vector<CanvasSystem::DrawItem> items;
};

struct EffectCopy {
  std::weak_ptr<Texture> source;
  std::shared_ptr<Texture> copy;
};

struct State {
  std::vector<Canvas*> sorting;
  std::vector<CanvasSystem::DrawItem> order;
  std::map<const Texture*, EffectCopy> greys;
  std::map<const Texture*, EffectCopy> blurs;
};
State& St() { return HostState::Get().Of<State>(); }

// One effect copy per source texture, dropped when the source is gone.
std::shared_ptr<Texture> CopyOf(std::map<const Texture*, EffectCopy>& cache, const std::shared_ptr<Texture>& texture,
                                 const std::function<std::shared_ptr<Texture>(const Texture&)>& make) {
  auto it = cache.find(texture.get());
  // The key is a bare address, which a new texture may reuse once the old one is freed; the weak
  // pointer tells the two apart, and the stale entry is then overwritten.
  if (it != cache.end() && it->second.source.lock() == texture) return it->second.copy;
  auto copy = make(*texture);
  cache[texture.get()] = {texture, copy};
  return copy;
}

std::shared_ptr<Texture> GreyOf(const std::shared_ptr<Texture>& texture) {
  return CopyOf(St().greys, texture, [](const Texture& t) { return GreyCopy(t); });
}

std::shared_ptr<Texture> BlurOf(const std::shared_ptr<Texture>& texture) {
  return CopyOf(St().blurs, texture, [](const Texture& t) { return BlurCopy(t, CanvasSystem::kBlurRadius); });
}

// The objects that carry a canvas or have one below them: outside every canvas, the walk
// only needs to go down these (the level's objects under no canvas are many).
std::unordered_set<const SceneObject*> CanvasHolders() {
  std::unordered_set<const SceneObject*> holders;
  for (const Canvas* c : Canvas::Live()) {
    // A holder's ancestors are in the set already, so the climb can stop at the first object found
    // there.
    for (const Transform* t = &c->sceneObject()->transform(); t != nullptr; t = t->parent())
      if (!holders.insert(t->sceneObject()).second) break;
  }
  return holders;
}

// Depth-first walk that collects a parent's graphics before its children's, so within a unit
// children draw over it. Unit, alpha and clip are passed by value: what an object changes reaches
// its descendants but not its siblings. unit is an index into units, since push_back may move the
// elements, and -1 means no canvas above.
void Walk(SceneObject* o, int unit, float alpha, bool clipped, Vector2 clipMin, Vector2 clipMax,
          std::vector<Unit>& units, std::map<Canvas*, int>& canvasUnit,
          const std::unordered_set<const SceneObject*>& holders) {
  if (!o->activeInHierarchy()) return;
  if (unit < 0 && !holders.contains(o)) return;
  for (Canvas* c : o->GetComponents<Canvas>()) {
    if (!c->enabled()) continue;
    if (unit < 0 || c->overrideSorting()) {
      units.push_back({c, {}});
      unit = static_cast<int>(units.size()) - 1;
      // The clip so far is in the previous canvas's local space and would mean nothing in this
      // one, so masks above an overriding canvas do not cut it. Group alpha does carry over.
      clipped = false;
    }
    canvasUnit[c] = unit;
  }
  for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Under a group of 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores its parents.
    alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
  }
  if (unit >= 0) {
    const Transform* ct = units[unit].canvas->transform();
    for (RectMask2D* m : o->GetComponents<RectMask2D>()) {
      const RectTransform* rt = m->GetComponent<RectTransform>();
      if (!m->enabled() || !rt) continue;
      // Starts inverted so that the first corner sets both bounds. The result is the axis-aligned
      // box around the mask in canvas space: a square of side 10 turned by 45 degrees cuts at a
      // box about 14.1 wide.
      Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
      bool ok = true;
      for (Vector3 corner : rt->GetWorldCorners()) {
        Vector3 local;
        if (!RectTransformUtility::WorldToLocal(*ct, corner, local)) ok = false;
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
      }
      if (!ok) lo = hi = {};
      // Nested masks intersect. When they do not overlap, lo ends up above hi and ClipEdge later
      // leaves no corners.
      if (clipped) {
        lo = {std::max(lo.x, clipMin.x), std::max(lo.y, clipMin.y)};
        hi = {std::min(hi.x, clipMax.x), std::min(hi.y, clipMax.y)};
      }
      clipped = true;
      clipMin = lo;
      clipMax = hi;
    }
    for (Graphic* g : o->GetComponents<Graphic>())
      if (g->isActiveAndEnabled()) units[unit].items.push_back({g, units[unit].canvas, alpha, clipped, clipMin, clipMax});
  }
  for (Transform* child : o->transform().children())
    Walk(child->sceneObject(), unit, alpha, clipped, clipMin, clipMax, units, canvasUnit, holders);
}

// A polygon corner while clipping.
struct Corner {
  Vector2 p;
  Color c;
  Vector2 uv;
};

Corner Mix(const Corner& a, const Corner& b, float t) {
  return {Vector2::Lerp(a.p, b.p, t), Color::Lerp(a.c, b.c, t), Vector2::Lerp(a.uv, b.uv, t)};
}

// Keeps the part of the polygon on the inner side of one edge: axis 0 x, 1 y; keep values
// >= edge (lower) or <= edge (!lower).
std::vector<Corner> ClipEdge(const std::vector<Corner>& in, int axis, float edge, bool lower) {
  std::vector<Corner> out;
  auto value = [axis](const Corner& c) { return axis == 0 ? c.p.x : c.p.y; };
  auto inside = [&](const Corner& c) { return lower ? value(c) >= edge : value(c) <= edge; };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % in.size()];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    // One end is inside and the other is not, so their values differ and the division cannot be by
    // zero. For a lower edge at 0, a at -1 and b at 3, t is 0.25.
    if (ia != ib) out.push_back(Mix(a, b, (edge - value(a)) / (value(b) - value(a))));
  }
  return out;
}

// Screen y grows upwards and output y downwards, hence the subtraction. On a 100x200 screen with a
// 200x400 output, (10, 20) becomes pixel (20, 360).
Vector2 ScreenToDesign(const Renderer& renderer, Vector2 s) {
  const float sw = static_cast<float>(std::max(1, Screen::Width())), sh = static_cast<float>(std::max(1, Screen::Height()));
  const float ow = static_cast<float>(renderer.OutputWidth()), oh = static_cast<float>(renderer.OutputHeight());
  return renderer.PixelsToDesign({s.x * ow / sw, oh - s.y * oh / sh});
}

}  // namespace

Vector2 CanvasSystem::CanvasPixelSize(const Canvas& canvas) {
  if (canvas.renderMode() == RenderMode::ScreenSpaceCamera && canvas.worldCamera()) {
    const Rect r = canvas.worldCamera()->pixelRect();
    return {r.width, r.height};
  }
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void CanvasSystem::Update() {
  State& st = St();
  // Graphics and canvases the walk does not reach keep this -1 instead of their place from the
  // last update.
  for (Graphic* g : Graphic::Live()) g->depth_ = -1;
  for (Canvas* c : Canvas::Live()) c->renderOrder_ = -1;
  const std::vector<Canvas*> live = Canvas::Live();
  for (Canvas* c : live) {
    if (!c->isRootCanvas()) continue;
    const Vector2 size = CanvasPixelSize(*c);
    for (CanvasScaler* s : c->GetComponents<CanvasScaler>()) {
      if (!s->enabled()) continue;
      s->Handle(size);
      break;
    }
    c->PlaceOnScreen(size.x, size.y);
  }
  // Runs after the root canvases have been placed and before the walk, which reads the masks'
  // world corners.
  LayoutRebuilder::RebuildAll();

  std::vector<Unit> units;
  std::map<Canvas*, int> canvasUnit;
  const std::unordered_set<const SceneObject*> holders = CanvasHolders();
  for (SceneObject* root : SceneManager::Instance().AllRootObjects())
    Walk(root, -1, 1, false, {}, {}, units, canvasUnit, holders);
  std::vector<int> rank(units.size());
  for (std::size_t i = 0; i < rank.size(); ++i) rank[i] = static_cast<int>(i);
  // Stable, so canvases with equal layer and order keep the walk's order. With sorting orders 5,
  // 0, 1 in one layer, rank becomes {1, 2, 0} and orderOfUnit, its inverse, {2, 0, 1}.
  std::stable_sort(rank.begin(), rank.end(), [&](int a, int b) {
    const Canvas* ca = units[a].canvas;
    const Canvas* cb = units[b].canvas;
    const int la = SortingLayers::ValueOf(ca->sortingLayerName()), lb = SortingLayers::ValueOf(cb->sortingLayerName());
    if (la != lb) return la < lb;
    return ca->sortingOrder() < cb->sortingOrder();
  });
  std::vector<int> orderOfUnit(units.size());
  st.sorting.clear();
  st.order.clear();
  int depth = 0;
  for (std::size_t i = 0; i < rank.size(); ++i) {
    Unit& u = units[rank[i]];
    orderOfUnit[rank[i]] = static_cast<int>(i);
    st.sorting.push_back(u.canvas);
    for (DrawItem& item : u.items) {
      item.graphic->depth_ = depth++;
      st.order.push_back(item);
    }
  }
  // A nested canvas without its own unit gets the render order of the canvas it draws in.
  for (auto& [canvas, unit] : canvasUnit) canvas->renderOrder_ = orderOfUnit[unit];
}

std::vector<Canvas*> CanvasSystem::SortingCanvases() { return St().sorting; }

const std::vector<CanvasSystem::DrawItem>& CanvasSystem::DrawOrder() { return St().order; }

std::vector<CanvasBatch> CanvasSystem::BuildBatches(const Renderer& renderer) {
  std::vector<CanvasBatch> batches;
  VertexHelper vh;
  for (const DrawItem& item : St().order) {
    const Graphic* g = item.graphic;
    g->BuildMesh(vh);
    if (vh.indices().size() < 3) continue;
    const Transform* gt = g->transform();
    const Transform* ct = item.sortingCanvas->transform();
    const Matrix4x4 toWorld = gt->localToWorldMatrix();
    std::vector<Corner> corners;
    corners.reserve(vh.vertices().size());
    bool ok = true;
    for (const UIVertex& v : vh.vertices()) {
      Vector3 local;
      if (!RectTransformUtility::WorldToLocal(*ct, toWorld.MultiplyPoint(v.position), local)) ok = false;
      corners.push_back({local.xy(), v.color, v.uv});
    }
    if (!ok) continue;
    const bool grey = g->material()->greyscale();
    CanvasBatch batch;
    batch.graphic = g;
    batch.texture = g->mainTexture();
    // Blur comes before grey, so with both effects the grey cache is keyed by the blur copy, which
    // the blur cache keeps alive.
    if (g->material()->blurred() && batch.texture) batch.texture = BlurOf(batch.texture);
    if (grey && batch.texture) batch.texture = GreyOf(batch.texture);
    auto emit = [&](const Corner& c) {
      const Vector2 screen = item.sortingCanvas->WorldToScreen(ct->TransformPoint(c.p));
      Color colour = c.c;
      if (grey) colour.r = colour.g = colour.b = Luminance(colour.r, colour.g, colour.b);
      colour.a *= item.alpha;
      batch.vertices.push_back({ScreenToDesign(renderer, screen), colour, c.uv});
    };
    const auto& idx = vh.indices();
    if (!item.clipped) {
      for (const Corner& c : corners) emit(c);
      batch.indices = idx;
    } else {
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        std::vector<Corner> poly = {corners[idx[i]], corners[idx[i + 1]], corners[idx[i + 2]]};
        poly = ClipEdge(poly, 0, item.clipMin.x, true);
        if (!poly.empty()) poly = ClipEdge(poly, 0, item.clipMax.x, false);
        if (!poly.empty()) poly = ClipEdge(poly, 1, item.clipMin.y, true);
        if (!poly.empty()) poly = ClipEdge(poly, 1, item.clipMax.y, false);
        if (poly.size() < 3) continue;
        const int start = static_cast<int>(batch.vertices.size());
        for (const Corner& c : poly) emit(c);
        // The cut triangle stays convex, so a fan from its first corner covers it: 5 corners give
        // (0,1,2), (0,2,3) and (0,3,4), offset by start.
        for (std::size_t k = 1; k + 1 < poly.size(); ++k)
          batch.indices.insert(batch.indices.end(), {start, start + static_cast<int>(k), start + static_cast<int>(k) + 1});
      }
    }
    if (!batch.indices.empty()) batches.push_back(std::move(batch));
  }
  return batches;
}

void CanvasSystem::Draw(Renderer& renderer) {
  Update();
  for (const CanvasBatch& b : BuildBatches(renderer)) renderer.DrawGeometry(b.texture.get(), b.vertices, b.indices);
}

void CanvasSystem::InstallDrawPass() {
  ::engine::InstallDrawPass();
  auto& passes = Renderer::DrawPasses();
  if (!passes.Contains(&CanvasSystem::Draw)) passes.Add(&CanvasSystem::Draw);
}

}  // namespace engine
