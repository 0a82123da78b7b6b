#pragma once
// Records the input of the level being played, from the frame after it was placed, so a
// window session can be saved as a replay: F9 writes "level_N.replay" (N the level) into
// the writable folder. The events applied in the n-th frame after the placement are filed
// under frame n - 1, where the replay player feeds them back (see replay_player.h). F9
// itself is not recorded.

#include <cstdint>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace app {

class ReplayRecorder : public engine::Behaviour {
 public:
  static constexpr engine::KeyCode kSaveKey = engine::KeyCode::F9;

  // The record of the current level so far (with its "@level" header).
  const engine::InputRecord& record() const { return record_; }
  // Writes the record to dir/level_N.replay; the path written, or empty (logged) on failure.
  std::string Save(const std::string& dir) const;

  void LateUpdate() override;

 private:
  engine::Ref<engine::SceneObject> level_;
  engine::InputRecord record_;
  std::int64_t frame_ = 0;
  bool recording_ = false;
};

}  // namespace app
