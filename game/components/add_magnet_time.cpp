/*
 * Runs the magnet countdown on a repeating timer. Starting it removes the previous timer, zeroes
 * the elapsed seconds and adds a timer whose ticks land in Countdown. A tick dispatches the time
 * left; the last one removes the timer and clears the magnet flag.
 */
#include "game/components/add_magnet_time.h"

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/timer/timer_manager.h"
#include "game/hud/game_play_ctrl.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

namespace {

constexpr int kTickMs = 1000;

CTimerManager* Timers() { return Framework::CSingleton<CTimerManager>::Instance(); }

}  // namespace

AddMagnetTime* AddMagnetTime::Instance() {
  if (!instanc) instanc = std::make_unique<AddMagnetTime>();
  return instanc.get();
}

void AddMagnetTime::ResetInstance() { instanc.reset(); }

void AddMagnetTime::CheckCountdown() {
  // Without this, a restart would leave two timers that both advance hadGoTime.
  CloseTime();
  hadGoTime = 0;
  if (UGUI::CUIManager* ui = UGUI::CUIManager::Instance()) {
    if (auto* hud = ui->GetForm<GamePlayCtrl>(UGUI::UIFormName::GamePlay)) hud->SetMagnet();
  }
  if (CTimerManager* timers = Timers()) {
    timeIndex = timers->AddTimer(kTickMs, -1, [](int) { AddMagnetTime::Instance()->Countdown(); });
  }
}

void AddMagnetTime::CloseTime() {
  if (CTimerManager* timers = Timers()) timers->RemoveTimer(timeIndex);
}

void AddMagnetTime::Countdown() {
  hadGoTime += 1;
  // For a MagnetTime of 2 the total is 120: the first tick sends "01:59", and tick 120 sends
  // "00:00" and ends the countdown.
  const int total = PlayerDataManger::MagnetTime * 60;
  if (hadGoTime < total) {
    EventDispatcher::Dispatch(KeyName::AddMagnetTime, GetMMSSString(total - hadGoTime), "");
    return;
  }
  CloseTime();
  EventDispatcher::Dispatch(KeyName::AddMagnetTime, GetMMSSString(0), "");
  PlayerDataManger::MagnetActive = false;
}

std::string AddMagnetTime::GetMMSSString(int second) {
  if (second < 0) return "00:00";
  const int m = second / 60;
  const int s = second % 60;
  return (m < 10 ? "0" : "") + std::to_string(m) + ":" + (s <= 9 ? "0" : "") + std::to_string(s);
}
