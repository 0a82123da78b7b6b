#pragma once
// EmptySelectable: a graphic that draws nothing, so its rectangle takes hits invisibly.

#include "engine/ui/graphic.h"

class EmptySelectable : public engine::Graphic {
 public:
  static void Register();

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) const override;
};
