#pragma once
// CTextManager: the localised-text manager, a framework singleton created second at
// start-up and destroyed ninth at quit. It holds no texts yet.

#include "core/framework/singleton.h"

class CTextManager : public Framework::CSingleton<CTextManager> {
 public:
  ~CTextManager() override;
};
