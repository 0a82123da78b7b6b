#pragma once
// CGameObjectPool: the pool of scene objects, a framework singleton created eighth at
// start-up and destroyed sixth at quit, ticked once per frame by the framework object.
// It pools nothing yet, so its pass has nothing to do.

#include "core/framework/singleton.h"

class CGameObjectPool : public Framework::CSingleton<CGameObjectPool> {
 public:
  void Update();
};
