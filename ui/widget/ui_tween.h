#pragma once
// UITween.AddDiamond: the gain effect of a currency counter. For a gain it sends up to ten
// copies of the icon, one every 1/count seconds, from random points in a half circle above
// the icon; each flies back onto the icon and vanishes. When the last has landed the
// count text counts up from the old number to the new one in 0.6 s (replacing any count-up
// of that text still running), then the callback runs.

#include <functional>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace UGUI {

class UITween {
 public:
  static constexpr int kMaxCopies = 10;
  static constexpr float kRadius = 100;
  static constexpr float kFlyTime = 0.5f;
  static constexpr float kCountTime = 0.6f;

  // Nothing without an icon or a gain.
  static void AddDiamond(engine::Image* imgDiamond, engine::Text* DiamondNumText, int oldNum, int newNum,
                         std::function<void()> callback = nullptr);
};

}  // namespace UGUI
