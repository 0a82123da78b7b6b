/*
 * Clamps and stores a value, then draws it through the image; the stretching mode also needs the
 * rectangle that Awake caches.
 */
#include "ui/widget/progress_bar.h"

#include <algorithm>

namespace UGUI {

void ProgressBar::Awake() { m_rectTransform = GetComponent<engine::RectTransform>(); }

void ProgressBar::SetValue(float value) {
  m_fValue = std::clamp(value, 0.0f, 1.0f);
  Redraw();
}

void ProgressBar::Redraw() {
  engine::Image* image = ProgressBarImage.Get();
  if (!image) return;
  if (FillFlag) {
    image->SetFillAmount(m_fValue);
    return;
  }
  engine::RectTransform* own = m_rectTransform.Get();
  engine::RectTransform* bar = image->rectTransform();
  if (!own || !bar) return;
  const engine::Rect r = own->rect();
  // A 300 x 40 bar with paddings of 1 at 0.5 gives (0.5 * 299, 38 / 2) = (149.5, 19).
  bar->SetOffsetMax({m_fValue * (r.width - HorizontalPadding), (r.height - 2 * VerticalPadding) * 0.5f});
}

}  // namespace UGUI
