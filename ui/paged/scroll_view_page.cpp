/*
 * Turns drags and index calls into one target, a normalised horizontal position, that LateUpdate
 * eases the content towards. OnDrag records the latest move and suspends the easing; OnEndDrag
 * picks a page by swipe or by nearness and resumes it. Index changes go through SetIndex, which
 * tells listeners at once, before the target has been updated.
 */
#include "ui/paged/scroll_view_page.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace UGUI {

namespace {

// Degrees between v and straight up.
float AngleFromUp(engine::Vector2 v) {
  const float len = v.Magnitude();
  if (len < 1e-15f) return 0;
  // Rounding can put the quotient just past 1, where acos gives NaN.
  const float c = std::clamp(v.y / len, -1.0f, 1.0f);
  return std::acos(c) * 57.29578f;
}

// A release whose last frame did not move still swipes with the move just before it.
constexpr float kFlickWindow = 0.25f;
constexpr float kMinSwipe = 0.1f;
// Share of the remaining distance covered per frame, not per second: a move from 0 to 1 goes 0.35,
// 0.5775 and so on.
constexpr float kEase = 0.35f;

}  // namespace

void ScrollViewPage::Register() {
  RegisterDerived<ScrollViewPage>("ScrollViewPage", engine::Field("hasPrefabChild", &ScrollViewPage::hasPrefabChild));
}

int ScrollViewPage::GetCount() const {
  engine::RectTransform* c = content();
  if (!c) return 0;
  const int n = static_cast<int>(c->sceneObject()->childCount()) - (hasPrefabChild ? 1 : 0);
  return std::max(n, 0);
}

float ScrollViewPage::PageStep() const {
  const int n = GetCount();
  if (n <= 0) return 0;
  if (n == 1) return 1;
  // n pages have n - 1 gaps: three pages stop at 0, 0.5 and 1.
  return 1.0f / static_cast<float>(n - 1);
}

void ScrollViewPage::SetIndex(int value) {
  // The upper bound is applied last, so with no pages the index is -1.
  value = std::min(std::max(value, 0), GetCount() - 1);
  if (value == m_index) return;
  m_index = value;
  onPageIndexChange.Invoke(value);
}

void ScrollViewPage::GoTo(int index) {
  SetIndex(index);
  closestHorizontalNormalPosition = std::clamp(PageStep() * static_cast<float>(m_index), 0.0f, 1.0f);
}

void ScrollViewPage::MoveToNext() {
  const int next = m_index + 1;
  GoTo(next >= GetCount() ? 0 : next);
}

void ScrollViewPage::MoveToL() {
  const int previous = m_index - 1;
  GoTo(previous < 0 ? GetCount() - 1 : previous);
}

void ScrollViewPage::MoveToIndex(int vIndex) {
  const int n = GetCount();
  GoTo(vIndex >= n ? n - 1 : std::max(vIndex, 0));
}

void ScrollViewPage::Start() {
  ScrollRect::Start();
  canAbsorb = true;
}

void ScrollViewPage::OnDrag(engine::PointerEventData& eventData) {
  ScrollRect::OnDrag(eventData);
  m_scrollDelta = eventData.delta;
  lastScrollTime = engine::Time::time();
  canAbsorb = false;
}

void ScrollViewPage::OnEndDrag(engine::PointerEventData& eventData) {
  if (canAbsorb) return;
  ScrollRect::OnEndDrag(eventData);
  // Leftover inertia would compete with the easing in LateUpdate.
  SetVelocity({});
  engine::Vector2 d = eventData.delta;
  if (d.Magnitude() < kMinSwipe && engine::Time::time() - lastScrollTime < kFlickWindow) d = m_scrollDelta;
  const float angle = AngleFromUp(d);
  // Between 45 and 135 degrees from up is mostly sideways, either way: (-30, 5) is at about 81,
  // (5, 30) at about 9.
  if (d.Magnitude() > kMinSwipe && angle > 45 && angle < 135) {
    // Left turns to the next page, right to the previous one; no wrap.
    SetIndex(d.x <= 0 ? m_index + 1 : m_index - 1);
    // At either end the index stays, and the view eases back to that page.
    closestHorizontalNormalPosition = std::clamp(PageStep() * static_cast<float>(m_index), 0.0f, 1.0f);
  } else if (const int n = GetCount(); n > 0) {
    const float position = horizontalNormalizedPosition();
    const float step = PageStep();
    int best = n - 1;
    float bestPosition = 1;
    for (int i = 0; i < n; ++i) {
      // The strict comparison gives a tie to the lower page: at 0.25 with three pages, page 0 wins
      // over page 1.
      if (std::fabs(position - step * static_cast<float>(i)) < std::fabs(position - bestPosition)) {
        best = i;
        bestPosition = step * static_cast<float>(i);
      }
    }
    SetIndex(best);
    closestHorizontalNormalPosition = bestPosition;
  }
  canAbsorb = true;
}

void ScrollViewPage::LateUpdate() {
  ScrollRect::LateUpdate();
  if (GetCount() < 1 || !canAbsorb) return;
  const float position = horizontalNormalizedPosition();
  if (position != closestHorizontalNormalPosition)
    SetHorizontalNormalizedPosition(position + (closestHorizontalNormalPosition - position) * kEase);
}

}  // namespace UGUI
