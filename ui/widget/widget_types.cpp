#include "ui/widget/widget_types.h"

#include "engine/template/component_registry.h"
#include "ui/widget/progress_bar.h"

namespace UGUI {

void RegisterWidgetTypes() {
  engine::RegisterComponentType<ProgressBar>(
      "ProgressBar", engine::Field("ProgressBarImage", &ProgressBar::ProgressBarImage),
      engine::Field("m_fValue", &ProgressBar::m_fValue),
      engine::Field("HorizontalPadding", &ProgressBar::HorizontalPadding),
      engine::Field("VerticalPadding", &ProgressBar::VerticalPadding),
      engine::Field("FillFlag", &ProgressBar::FillFlag));
}

}  // namespace UGUI
