#pragma once
// CUIManager: the form manager, a framework singleton created sixth at start-up and
// destroyed fifth at quit, ticked by the framework object in its frame and late passes.
// It holds no forms yet, so its passes have nothing to do.

#include "core/framework/singleton.h"

namespace UGUI {

class CUIManager : public Framework::CSingleton<CUIManager> {
 public:
  void Update();
  void LateUpdate();
};

}  // namespace UGUI
