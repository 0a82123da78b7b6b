#pragma once
// AudioSource: plays one clip on a mixer channel of its own, so playing it again restarts
// it cleanly and stopping it stops only it. Play, Stop, Pause/UnPause, loop, volume (0..1),
// mute; with playOnAwake it starts whenever it is enabled. Disabling it stops it.
//
// isPlaying is true from Play until the clip's length has passed in unscaled frame time
// (for ever when looping), false while paused; the device plays along when there is one.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/template/field_codec.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  // Registers "AudioSource" with its template fields: enabled, clip (an audio resource
  // path), volume, loop, mute, playOnAwake.
  static void Register();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const;
  // Stops what plays; the new clip waits for Play.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // From the beginning, whatever played before. Without a clip nothing plays.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip (wrapped when looping; the length once it has ended).
  double time() const;
  // The mixer channel it owns (-1 before its first play).
  int channel() const { return channel_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the mixer.
  void ApplyVolume();
  void DetachFromMixer();

 private:
  void Release();

  enum class State { Stopped, Playing, Paused };
  double Elapsed() const;
  void Attach();
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  AudioRef clipRef_;
  mutable std::shared_ptr<AudioClip> clip_;
  mutable bool clipResolved_ = false;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  State state_ = State::Stopped;
  double start_ = 0;      // unscaled time the current play began (pauses shift it)
  double pausedAt_ = 0;
  int channel_ = -1;
  bool attached_ = false;
};

}  // namespace engine
