#pragma once
// MainS: the first scene's behaviour that reports whole minutes of play (at most 120 per
// install, "GameTimeMask" counts them) and holds the one-second throttle the in-level form
// asks before it flies hearts. Both run on delayed calls of the game clock that belong to
// this component, so they stop with it.

#include "engine/frame/delayed_calls.h"
#include "engine/scene/component.h"

class MainS : public engine::Behaviour {
 public:
  static constexpr const char* kGameTimeMask = "GameTimeMask";
  static constexpr int kMaxReportedMinutes = 120;

  // The last MainS created, or null once it has gone.
  static MainS* Instance();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  // True and locked for 1 s when free; false while locked.
  bool ButtonOnclickTime();
  // One minute of play: reports it, or stops the reports once 120 are stored.
  void TimeInvoke();
  void isCanOnClickeChangeInvoke();

  bool isCanOnClicke = false;

 private:
  void ScheduleMinute();

  engine::DelayedCalls::Id minuteCall_ = 0;
  engine::DelayedCalls::Id unlockCall_ = 0;
};
