#pragma once
// The mixer: SDL2_mixer with one channel per audio source and two channels kept for the
// music, which cross-fades (the old track fades out while the new one fades in), and a
// global volume over everything.
//
// What plays is decided by frame time, not by the device: a source or the music knows
// its position from the unscaled time since it started, so a headless run (no device, or
// SDL_AUDIODRIVER=dummy) behaves exactly like one with sound, frame for frame. The device,
// when there is one, only makes it heard.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

struct Mix_Chunk;

namespace engine {

class AudioSource;

class AudioSystem {
 public:
  // The one mixer, made (and the device opened, unless headless) on first use.
  static AudioSystem& Get();
  // The mixer if it exists (null after a reset, before first use).
  static AudioSystem* IfAlive();
  // Whether the first use opens a device: by default yes unless SDL_AUDIODRIVER is
  // "dummy". Takes effect for the next mixer made (after a reset).
  static void SetWantDevice(bool want);

  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool hasDevice() const { return device_; }

  // 0..1 over every source and the music.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // Music: starts clip (looping unless told otherwise), fading the current track out and
  // the new one in over `fade` seconds (0: at once). The same clip again does nothing
  // while it plays. Null fades the music out.
  void PlayMusic(std::shared_ptr<AudioClip> clip, float fade = 0.5f, bool loop = true);
  void StopMusic(float fade = 0.5f);
  const std::shared_ptr<AudioClip>& music() const { return current_.clip; }
  bool musicPlaying() const;
  // The current track's volume now (0..1 before the global volume), fade included.
  float musicVolume() const;
  // The track fading out, while it is still heard (null otherwise), and its volume now.
  const std::shared_ptr<AudioClip>& fadingMusic() const;
  float fadingMusicVolume() const;
  // The music's own level (0..1), applied on top of the fades.
  void SetMusicVolume(float volume);

  // ---- for audio sources ----
  int AcquireChannel();
  void ReleaseChannel(int channel);
  // Starts the clip on the channel from its beginning (the device only).
  void StartChannel(int channel, const AudioClip& clip, bool loop, float volume);
  void StopChannel(int channel);
  void PauseChannel(int channel, bool paused);
  void SetChannelVolume(int channel, float volume);
  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);

 private:
  struct Track {
    std::shared_ptr<AudioClip> clip;
    double start = 0;      // unscaled time the track started
    double fadeStart = 0;  // its fade in or out
    float fade = 0;
    bool loop = true;
    bool fadingOut = false;
    int channel = -1;
  };
  float TrackVolume(const Track& t, double now) const;
  void ApplyMusicVolume();
  Mix_Chunk* ChunkOf(const AudioClip& clip);

  bool device_ = false;
  float volume_ = 1;
  float musicLevel_ = 1;
  Track current_, previous_;
  int musicChannels_[2] = {0, 1};
  int nextMusic_ = 0;
  std::vector<int> freeChannels_;
  int channelCount_ = 2;  // the music's two come first
  std::unordered_map<std::uint64_t, Mix_Chunk*> chunks_;
  std::vector<AudioSource*> sources_;
};

}  // namespace engine
