#pragma once
// AbAtlasMgr: the sprite-atlas manager, a framework singleton created fifth at start-up
// and destroyed third at quit. It holds no atlases yet.

#include "core/framework/singleton.h"

class AbAtlasMgr : public Framework::CSingleton<AbAtlasMgr> {
 public:
  ~AbAtlasMgr() override;
};
