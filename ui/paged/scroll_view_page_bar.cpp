/*
 * Keeps a pool of indicator toggles in step with the pager and runs the auto-advance timer. Awake
 * subscribes to the pager's index event and hides the indicator template. The owner then calls
 * SetTipsCount to fill the row, as nothing here reads the page count. Update calls MoveToNext,
 * whose event comes back through OnPageIndexChange to switch an indicator on.
 */
#include "ui/paged/scroll_view_page_bar.h"

#include "core/util/utility.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/template/template.h"
#include "engine/time/time.h"
#include "engine/ui/toggle.h"
#include "ui/paged/scroll_view_page.h"

namespace UGUI {

void ScrollViewPageBar::Register() {
  engine::RegisterComponentType<ScrollViewPageBar>(
      "ScrollViewPageBar", engine::Field("playOnAwake", &ScrollViewPageBar::playOnAwake),
      engine::Field("loop", &ScrollViewPageBar::loop), engine::Field("playInterval", &ScrollViewPageBar::playInterval),
      engine::Field("tipsRoot", &ScrollViewPageBar::tipsRoot),
      engine::Field("tipsItemPfb", &ScrollViewPageBar::tipsItemPfb));
}

void ScrollViewPageBar::Awake() {
  _useItems.reserve(8);
  _unseItems.reserve(8);
  page = GetComponent<ScrollViewPage>();
  if (ScrollViewPage* p = page.Get()) {
    const auto handler = engine::Delegate<void(int)>::Keyed(this, "ScrollViewPageBar.OnPageIndexChange",
                                                            [this](int index) { OnPageIndexChange(index); });
    // Awake may run twice; removing the keyed handler first avoids a second subscription.
    p->onPageIndexChange.Remove(handler);
    p->onPageIndexChange.Add(handler);
  }
  Utility::SetActiveEx(tipsItemPfb.Get(), false);
  if (playOnAwake) Play();
}

void ScrollViewPageBar::Play() {
  playTimer = 0;
  isPlaying_ = true;
}

void ScrollViewPageBar::Update() {
  if (!isPlaying_) return;
  ScrollViewPage* p = page.Get();
  if (p && p->isDragging()) {
    // A drag restarts the wait, so a full interval passes after the release.
    playTimer = 0;
    return;
  }
  playTimer += engine::Time::deltaTime();
  if (playTimer < playInterval) return;
  playTimer = 0;
  // Cleared before the move, so a page listener that calls Play keeps it running.
  if (!loop) isPlaying_ = false;
  if (p) p->MoveToNext();
}

void ScrollViewPageBar::SetTipsCount(int count) {
  // Pushed back to front so that the first is popped first: with A, B, C in use, a count of 2
  // gives A, B again and leaves C hidden.
  for (auto it = _useItems.rbegin(); it != _useItems.rend(); ++it) {
    Utility::SetActiveEx(it->Get(), false);
    _unseItems.push_back(*it);
  }
  _useItems.clear();
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* item = nullptr;
    // Entries whose object no longer resolves are dropped.
    while (!item && !_unseItems.empty()) {
      item = _unseItems.back().Get();
      _unseItems.pop_back();
    }
    if (!item) {
      engine::SceneObject* pfb = tipsItemPfb.Get();
      if (!pfb) return;
      engine::RectTransform* root = tipsRoot.Get();
      item = engine::Instantiate(pfb, root ? root->sceneObject() : nullptr);
      engine::Transform& t = item->transform();
      t.SetLocalPosition({0, 0, 0});
      t.SetLocalScale({1, 1, 1});
      t.SetLocalRotation(engine::Quaternion::Identity());
    }
    // A reused indicator may still be on from its last use.
    if (auto* toggle = item->GetComponent<engine::Toggle>()) toggle->SetIsOn(false);
    Utility::SetActiveEx(item, true);
    _useItems.emplace_back(item);
  }
  if (!_useItems.empty())
    if (auto* toggle = _useItems.front()->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
}

void ScrollViewPageBar::OnPageIndexChange(int index) {
  // Pages beyond the row, and the -1 of an empty pager, have no indicator.
  if (index < 0 || index >= static_cast<int>(_useItems.size())) return;
  // This only switches on; the others go off through a shared toggle group, if the template has
  // one.
  if (engine::SceneObject* item = _useItems[static_cast<std::size_t>(index)].Get())
    if (auto* toggle = item->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
}

}  // namespace UGUI
