#pragma once
// AddMagnetTime: the magnet's countdown, one for the whole game. It ticks once a second on
// the frame clock, tells the in-level form the time left as "mm:ss", and switches coin
// attraction off at the end. It goes on across levels; a new grant restarts it.

#include <memory>
#include <string>

class AddMagnetTime {
 public:
  static AddMagnetTime* Instance();
  // Drops the instance (tests: the timer service it used is gone).
  static void ResetInstance();

  // Whole seconds gone in the current countdown.
  int hadGoTime = 0;
  // The countdown timer's sequence; 0 before the first.
  int timeIndex = 0;

  void CheckCountdown();
  void CloseTime();
  void Countdown();

  // "mm:ss" (minutes may run past two digits); a negative count gives "00:00".
  static std::string GetMMSSString(int second);

 private:
  static inline std::unique_ptr<AddMagnetTime> instanc;
};
