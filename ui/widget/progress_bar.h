#pragma once
// ProgressBar: shows a value from 0 to 1 on its bar image, either as the image's fill
// amount (FillFlag) or by stretching the image's right edge across its own rectangle,
// less the paddings.

#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_behaviour.h"

namespace UGUI {

class ProgressBar : public engine::UIBehaviour {
 public:
  engine::Ref<engine::Image> ProgressBarImage;
  float m_fValue = 0;
  float HorizontalPadding = 1;
  float VerticalPadding = 1;
  bool FillFlag = false;

  void Awake() override;

  float Value() const { return m_fValue; }
  // Clamped to 0..1 and drawn at once; without a bar image the value is only stored.
  void SetValue(float value);

 private:
  void Redraw();

  engine::Ref<engine::RectTransform> m_rectTransform;
};

}  // namespace UGUI
