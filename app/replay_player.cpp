/*
 * Reads the level a replay names, starts that level and feeds the recorded input back frame by
 * frame. Play() has to come first, because Update() returns at once until a level is set. Update()
 * places the level and LateUpdate() takes over, testing for an end before it queues more input.
 * Finish() stores the outcome, after which both passes do nothing and Describe() puts the result
 * into words.
 */
#include "app/replay_player.h"

#include <charconv>

#include "core/data/player_data_manger.h"
#include "core/log/log.h"
#include "engine/device/application.h"
#include "engine/input/input.h"
#include "game/level/game_mange.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

namespace app {

int ReplayLevel(const engine::InputRecord& record, const std::string& source) {
  const std::string* text = record.Header("level");
  if (text == nullptr) throw engine::InputRecordError(source + ": no \"@level N\" line names the level");
  int level = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), level);
  // The end test makes the whole header count: "3a" parses as 3 but stops short of the end and is
  // refused, as are an empty header and 0.
  if (ec != std::errc() || end != text->data() + text->size() || level < 1)
    throw engine::InputRecordError(source + ": \"@level " + *text + "\" is not a level number");
  return level;
}

void ReplayPlayer::Play(engine::InputRecord record, int level) {
  record_ = std::move(record);
  level_ = level;
  waited_ = 0;
  started_ = false;
  frame_ = 0;
  outcome_.reset();
}

void ReplayPlayer::Update() {
  if (started_ || outcome_ || level_ < 1) return;
  UGUI::CUIManager* ui = UGUI::CUIManager::HasInstance() ? UGUI::CUIManager::Instance() : nullptr;
  const bool mainScreen = ui != nullptr && ui->GetForm(UGUI::UIFormName::MainForm) != nullptr;
  // waited_ grows only while the main screen is missing: updates 1 to 899 return here, and the
  // 900th goes on to start the level without it.
  if (!mainScreen && ++waited_ < kMainScreenFrames) return;
  if (!mainScreen) LOG::Error("replay: the main screen did not open; the level starts without it", false);
  StartLevel();
}

void ReplayPlayer::StartLevel() {
  started_ = true;
  PlayerDataManger::Instance()->SetNowUseLevel(level_);
  if (UGUI::CUIManager::HasInstance()) {
    UGUI::CUIManager* ui = UGUI::CUIManager::Instance();
    ui->CloseForm(UGUI::UIFormName::MainForm);
    ui->OpenForm(UGUI::UIFormName::GamePlay, false, true, false);
  }
  GameMange::Instance()->SpwanLevel();
  if (!PlayerDataManger::nowLevelPrefb) Finish(false);  // the level could not be placed
}

void ReplayPlayer::LateUpdate() {
  if (!started_ || outcome_) return;
  // The current level moving away from the one being replayed is what counts as a win, so nothing
  // else may change it during a replay.
  if (PlayerDataManger::Instance()->NowUseLevel() != level_) {
    Finish(true);
    return;
  }
  // With EndFrame() at 1000 the run is given up once frame_ reaches 1600. The win test above comes
  // first, so a pass noticed in that same frame still counts.
  if (frame_ >= record_.EndFrame() + kSettleFrames) {
    Finish(false);
    return;
  }
  // Queued now, these take effect in the next frame's input phase: frame_ + 1 frames after
  // the placement, where the recorder filed them.
  for (const engine::InputEvent& e : record_.EventsAt(frame_)) engine::Input::Queue(e);
  ++frame_;
}

void ReplayPlayer::Finish(bool won) {
  outcome_ = Outcome{won, level_, frame_};
  engine::Application::Quit();
}

std::string ReplayPlayer::Describe() const {
  if (!outcome_) {
    // The run was cut short (a frame limit, a signal).
    if (!started_) return "not won level " + std::to_string(level_) + ": not started";
    return "not won level " + std::to_string(level_) + " after " + std::to_string(frame_) + " frames";
  }
  if (outcome_->won)
    return "won level " + std::to_string(outcome_->level) + " in " + std::to_string(outcome_->frames) + " frames";
  return "not won level " + std::to_string(outcome_->level) + " after " + std::to_string(outcome_->frames) +
         " frames";
}

}  // namespace app
