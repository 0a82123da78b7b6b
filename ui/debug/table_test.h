#pragma once
// TableTest: a developer component that makes itself a design-table container when it
// starts, to try table look-ups from a scene. Its texts are not read.

#include <memory>

#include "content/table/xlsx_data.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace UGUI {

class TableTest : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Text1;
  engine::Ref<engine::Text> Text2;
  std::unique_ptr<XlsxData> xlsdata;

  void Start() override { xlsdata = std::make_unique<XlsxData>(); }
  void IndextTextLoad() {}
};

}  // namespace UGUI
