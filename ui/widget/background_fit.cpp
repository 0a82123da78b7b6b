/*
 * Scales background images by comparing the real screen or parent size with the design size.
 * ChangeBGSize works on an image handed to it when called, while BG_AutomaticRect fits its own
 * object once at start.
 */
#include "ui/widget/background_fit.h"

#include "engine/device/screen.h"
#include "engine/scene/rect_transform.h"

namespace UGUI {

void SceneBGAdapter::ChangeBGSize(engine::Image* image) {
  if (!image || !image->sprite()) return;
  engine::RectTransform* rt = image->rectTransform();
  if (!rt) return;
  // With the anchors together, the size delta is the full size, not an offset from the parent's.
  rt->SetAnchorMax(rt->anchorMin());
  const float ppu = image->pixelsPerUnit();
  const auto& spriteRect = image->sprite()->rect();
  const float screenW = static_cast<float>(engine::Screen::Width());
  const float screenH = static_cast<float>(engine::Screen::Height());
  if (screenW <= 0 || ppu <= 0) return;
  // 1 on a design-shaped screen, so the background keeps covering it.
  const float factor = screenH / (screenW / kDesignWidth * kDesignHeight);
  // On a 1334 x 1000 screen the factor is 1000 / 750, so a 1334 x 750 sprite at one pixel per unit
  // becomes about 1778.7 x 1000.
  rt->SetSizeDelta({spriteRect.width / ppu * factor, spriteRect.height / ppu * factor});
}

void BG_AutomaticRect::Start() {
  auto* image = GetComponent<engine::Image>();
  auto* rt = GetComponent<engine::RectTransform>();
  if (!image || !rt) return;
  engine::SceneObject* parent = sceneObject()->parent();
  auto* parentRt = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  const float w = parentRt ? parentRt->rect().width : engine::RectTransform::CanvasSize().x;
  // Must precede reading the rectangle, which then holds the native size.
  image->SetNativeSize();
  const engine::Rect own = rt->rect();
  rt->SetSizeWithCurrentAnchors(0, own.width * w / SceneBGAdapter::kDesignWidth);
  // The width ratio is used for the height too, which keeps the proportions.
  rt->SetSizeWithCurrentAnchors(1, own.height * w / SceneBGAdapter::kDesignWidth);
}

}  // namespace UGUI
