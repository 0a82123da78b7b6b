#pragma once
// What a form asks of a hit tester that keeps its input images sorted into screen tiles:
// whether it runs in a cached mode and is ready, and to re-sort its tiles after the
// canvas moved on screen. The hit tester lives above the form layer and implements it.

namespace UGUI {

class ITiledHitTester {
 public:
  virtual ~ITiledHitTester() = default;
  virtual bool IsUseSGameMode() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void UpdateTiles() = 0;
};

}  // namespace UGUI
