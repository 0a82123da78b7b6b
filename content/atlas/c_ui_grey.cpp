/*
 * Switches a graphic between its material at Init and a grey copy made on first use. Without Init,
 * SetGrey does nothing.
 */
#include "content/atlas/c_ui_grey.h"

void CUIGrey::Init(engine::Graphic* graphic) {
  g = engine::Ref<engine::Graphic>(graphic);
  mat = graphic ? graphic->material() : nullptr;
}

void CUIGrey::SetGrey(bool isGrey) {
  engine::Graphic* graphic = g.Get();
  if (!graphic || !mat) return;
  if (!isGrey) {
    graphic->SetMaterial(mat);
    return;
  }
  // The reference points into the map, so filling it stores the copy for later calls.
  std::shared_ptr<engine::Material>& grey = matMap[mat];
  if (!grey) {
    grey = engine::Material::Copy(*mat);
    grey->SetShader(kGreyShader);
  }
  graphic->SetMaterial(grey);
}
