/*
 * Keeps a running input record of the level in play and writes it out on the save key.
 * LateUpdate() notices a newly placed level, restarts the record and its frame count, and from the
 * next frame files each frame's events. Save() needs such a record and refuses without one.
 */
#include "app/replay_recorder.h"

#include <filesystem>
#include <fstream>

#include "core/data/player_data_manger.h"
#include "core/log/log.h"
#include "engine/device/paths.h"
#include "engine/input/input.h"

namespace app {

void ReplayRecorder::LateUpdate() {
  engine::SceneObject* placed = PlayerDataManger::nowLevelPrefb.Get();
  // Compares the placed object and not the level number, so the same level placed again as a new
  // object also starts a fresh record.
  if (placed != nullptr && placed != level_.Get()) {
    // A level was placed this frame: what was pressed before belongs to no replay of it.
    level_ = placed;
    record_ = engine::InputRecord();
    record_.SetHeader("level", std::to_string(PlayerDataManger::Instance()->NowUseLevel()));
    frame_ = 0;
    recording_ = true;
    return;
  }
  if (!recording_) return;
  bool save = false;
  for (const engine::InputEvent& e : engine::Input::FrameEvents()) {
    const bool saveKey = (e.type == engine::InputEventType::KeyDown || e.type == engine::InputEventType::KeyUp) &&
                         e.key == kSaveKey;
    // Both press and release are left out. The save itself waits until the loop is done and the
    // frame is counted, so other events of this frame reach the file.
    if (saveKey) {
      save = save || e.type == engine::InputEventType::KeyDown;
      continue;
    }
    record_.Add(frame_, e);
  }
  ++frame_;
  if (save) {
    const std::string path = Save(engine::Paths::WritablePath().string());
    if (!path.empty()) LOG::Info("replay saved to " + path, false);
  }
}

std::string ReplayRecorder::Save(const std::string& dir) const {
  const std::string* level = record_.Header("level");
  if (!recording_ || level == nullptr) {
    LOG::Error("replay: no level is being played, nothing to save", false);
    return {};
  }
  const std::string path = (std::filesystem::path(dir) / ("level_" + *level + ".replay")).string();
  std::string text = "# Recorded in a window; frames count from the one after the level was placed.\n";
  text += record_.ToText();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // Tested after close(), because buffered text may reach the disk only then and a full disk would
  // otherwise go unnoticed.
  if (!out) {
    LOG::Error("replay: cannot write " + path, false);
    return {};
  }
  return path;
}

}  // namespace app
