/*
 * Counts minutes of play in the settings store, reports each one, and lends out a one-second lock.
 * Awake starts a one-shot timer unless the stored count is at the limit; TimeInvoke then reports,
 * stores and schedules the next, so the chain renews itself.
 */
#include "game/hud/main_s.h"

#include <string>

#include "core/bridge/super_data_sdk.h"
#include "core/log/game_log.h"
#include "engine/scene/ref.h"
#include "engine/settings/settings.h"

namespace {

engine::Ref<MainS>& Current() {
  static engine::Ref<MainS> instance;
  return instance;
}

constexpr float kMinute = 60;
constexpr float kThrottle = 1;

}  // namespace

MainS* MainS::Instance() { return Current().Get(); }

void MainS::Awake() {
  Current() = engine::Ref<MainS>(this);
  if (engine::Settings::Instance().GetInt(kGameTimeMask) < kMaxReportedMinutes) ScheduleMinute();
}

void MainS::OnDestroy() {
  engine::DelayedCalls::Kill(minuteCall_);
  engine::DelayedCalls::Kill(unlockCall_);
  // A newer instance may have taken the slot in its Awake; clearing it regardless would lose that
  // one.
  if (Current().Get() == this) Current() = nullptr;
}

void MainS::OnApplicationFocus(bool /*focused*/) { Log::Error("切换到后台"); }

void MainS::ScheduleMinute() {
  minuteCall_ = engine::DelayedCalls::Call(
      kMinute,
      [this] {
        // The fired id is cleared first, because TimeInvoke schedules the next minute only when it
        // finds 0 here.
        minuteCall_ = 0;
        TimeInvoke();
      },
      engine::Ref<engine::Object>(this));
}

void MainS::TimeInvoke() {
  engine::Settings& store = engine::Settings::Instance();
  const int minutes = store.GetInt(kGameTimeMask);
  if (minutes >= kMaxReportedMinutes) {
    engine::DelayedCalls::Kill(minuteCall_);
    minuteCall_ = 0;
    return;
  }
  // A stored 119 goes out as 120; the run after that stops the chain.
  SuperDataSdk::DataAPI(APIstatEvent::start_time, std::to_string(minutes + 1));
  store.SetInt(kGameTimeMask, minutes + 1);
  // The next minute follows whatever this one stored; the check above ends the run.
  if (minuteCall_ == 0) ScheduleMinute();
}

bool MainS::ButtonOnclickTime() {
  // The flag is true while locked, the reverse of how its name reads.
  if (isCanOnClicke) return false;
  isCanOnClicke = true;
  unlockCall_ = engine::DelayedCalls::Call(kThrottle, [this] { isCanOnClickeChangeInvoke(); },
                                           engine::Ref<engine::Object>(this));
  return true;
}

void MainS::isCanOnClickeChangeInvoke() {
  engine::DelayedCalls::Kill(unlockCall_);
  unlockCall_ = 0;
  isCanOnClicke = false;
}
