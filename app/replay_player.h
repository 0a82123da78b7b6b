#pragma once
// Plays a replay: an input record whose "@level N" header names the level it was made on.
// Once start-up has shown the main screen, the level is started the way the start button
// starts one (NowUseLevel, the in-level form, GameMange::SpwanLevel); from then on the
// events recorded for frame i after the level was placed are fed in frame i. The run ends
// when the level passes (won) or some time after the last recorded event (not won).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/scene/component.h"

namespace app {

// The level a replay was made on: its "@level" header as a whole number from 1.
// Throws engine::InputRecordError naming `source` when it is missing or not a level.
int ReplayLevel(const engine::InputRecord& record, const std::string& source);

class ReplayPlayer : public engine::Behaviour {
 public:
  // Frames allowed after the last recorded event for the level to pass (the walk into the
  // doors takes about four seconds).
  static constexpr std::int64_t kSettleFrames = 600;
  // Frames start-up may take to show the main screen; after that the level starts anyway.
  static constexpr std::int64_t kMainScreenFrames = 900;

  void Play(engine::InputRecord record, int level);

  struct Outcome {
    bool won = false;
    int level = 0;
    std::int64_t frames = 0;  // since the level was placed
  };
  // Set once the run has ended (the player then asks the application to quit).
  const std::optional<Outcome>& outcome() const { return outcome_; }
  // "won level N in F frames" or "not won level N after F frames" (also for a run cut
  // short); "not won level N: not started" when the level was never placed.
  std::string Describe() const;

  void Update() override;
  void LateUpdate() override;

 private:
  void StartLevel();
  void Finish(bool won);

  engine::InputRecord record_;
  int level_ = 0;
  std::int64_t waited_ = 0;
  bool started_ = false;
  std::int64_t frame_ = 0;  // frames since the level was placed
  std::optional<Outcome> outcome_;
};

}  // namespace app
