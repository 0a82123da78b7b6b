#pragma once
// AudioManager: the game's sound effects and background music. Every effect owns one
// audio source, so playing it again restarts it and stopping it stops only that effect;
// the music uses two looping sources and changes track by a short cross-fade. The stored
// settings "soundOn" and "musicOn" (0 or absent: on) are read at every call.

#include <map>
#include <memory>

#include "core/framework/singleton.h"
#include "engine/scene/ref.h"
#include "game/audio/audio_tones.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

class AudioManager : public Singleton<AudioManager> {
 public:
  void Init() override;
  void UnInit() override;

  void PlayTones(AudioTones audioTones, float volume, bool isLoop);
  void StopTones(AudioTones audioTones);
  // Sets every effect source's volume; nothing is stopped.
  void StopAllSound(float volume);
  // Cross-fades to the clip: the old track fades out in 0.2 s, then the new one starts
  // and fades in to the music volume in 0.2 s.
  void PlayBGM(std::shared_ptr<engine::AudioClip> clip);
  // Fades both music sources to the volume in 1 s.
  void ChangVolumeBGM(float volumes);
  void CleanClip();

  // The effect's source (null when it has none); tests and the screens read it.
  engine::AudioSource* ToneSource(AudioTones tone) const;
  engine::AudioSource* source_1() const;
  engine::AudioSource* source_2() const;
  bool pointToFist = true;
  float m_fBGMVolume = 1;

 private:
  void initAudioSource();
  void initTonesSound();
  void initBGMTransition();
  void transition(engine::AudioSource* volumeToLow, engine::AudioSource* volumeToHeigh, float volume);
  void KillVolumeFades();

  engine::Ref<engine::SceneObject> m_audioTonesSource;
  std::map<AudioTones, engine::Ref<engine::AudioSource>> m_audioTonesDic;
  engine::Ref<engine::AudioSource> source_1_;
  engine::Ref<engine::AudioSource> source_2_;
};
