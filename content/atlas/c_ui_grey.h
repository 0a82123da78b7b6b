#pragma once
// CUIGrey: greys one graphic by giving it a grey copy of its material (the canvas draws a
// grey-shaded graphic from a grey copy of its texture) and restores the material it had.
// One grey copy per source material, shared by every component.

#include <map>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/material.h"

class CUIGrey : public engine::Behaviour {
 public:
  static constexpr const char* kGreyShader = "UI/Default_Grey";

  engine::Ref<engine::Graphic> g;
  std::shared_ptr<engine::Material> mat;
  static inline std::map<std::shared_ptr<engine::Material>, std::shared_ptr<engine::Material>> matMap;

  // Remembers the graphic and its current material.
  void Init(engine::Graphic* graphic);
  void SetGrey(bool isGrey);
};
