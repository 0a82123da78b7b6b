/*
 * Plays effects and music through audio sources attached to one scene object that outlives scene
 * loads. PlayBGM puts the new clip on the idle music source, lets transition fade from one source
 * to the other, and flips pointToFist, which records which source is current. Volume changes run
 * as tweens under two ids, so a plain volume fade can be stopped without cutting a cross-fade
 * short. Sources are held through Ref and tested before use, because they can disappear along with
 * their object.
 */
#include "game/audio/audio_manager.h"

#include <string>

#include "content/ui_res/resource_manager.h"
#include "core/data/key_name.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings.h"
#include "engine/tween/tweens.h"
#include "net/api/user_data_manager.h"

namespace {

// Fades started by ChangVolumeBGM; a track change stops them, not its own cross-fade.
constexpr char kVolumeFadeId[] = "AudioManager.bgmVolume";
constexpr char kCrossFadeId[] = "AudioManager.crossFade";
constexpr float kCrossFadeSeconds = 0.2f;
constexpr float kVolumeFadeSeconds = 1.0f;

// The stored flag is inverted: 1 under "soundOn" or "musicOn" means off.
bool SettingOff(const char* key) { return engine::Settings::Instance().GetInt(key) != 0; }

// A fade of the source's volume that ends when the source is gone.
std::shared_ptr<engine::Tween> VolumeTween(engine::AudioSource* source, float from, float to, float seconds) {
  // The closures capture a Ref instead of the raw pointer, since the tween may be stepped after
  // the source is destroyed; the getter then answers with the starting volume.
  engine::Ref<engine::AudioSource> ref(source);
  auto get = [ref, from]() { return ref ? ref->volume() : from; };
  auto set = [ref](float v) {
    if (ref) ref->SetVolume(v);
  };
  return engine::Tweens::To(get, set, to, seconds, engine::Ref<engine::Object>(source));
}

}  // namespace

void AudioManager::Init() {
  Singleton<AudioManager>::Init();
  // This has to come first: the next two steps attach sources to the object it creates and use it
  // without a null check.
  initAudioSource();
  initTonesSound();
  initBGMTransition();
}

void AudioManager::UnInit() {
  Singleton<AudioManager>::UnInit();
  // The fades are stopped before the object that carries their sources is destroyed.
  engine::Tweens::Kill(kVolumeFadeId);
  engine::Tweens::Kill(kCrossFadeId);
  if (engine::SceneObject* root = m_audioTonesSource.Get()) engine::Destroy(root);
  m_audioTonesSource = {};
  m_audioTonesDic.clear();
  source_1_ = {};
  source_2_ = {};
}

void AudioManager::initAudioSource() {
  engine::SceneObject* root = engine::SceneObject::Create("AudioTonesSource");
  engine::SceneManager::Instance().DontDestroyOnLoad(root);
  m_audioTonesSource = engine::Ref<engine::SceneObject>(root);
}

void AudioManager::initTonesSound() {
  engine::SceneObject* root = m_audioTonesSource.Get();
  m_audioTonesDic.clear();
  root->transform().SetPosition({0, 0, 0});
  UserData* user = UserDataManager::Instance()->GetUserData();
  for (int i = 0; i < kAudioTonesCount; ++i) {
    const auto tone = static_cast<AudioTones>(i);
    const auto clipName = AudioTonesPath::Of(tone);
    if (!clipName) continue;
    auto* source = root->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    // Without bytes the source is still registered, only with no clip, so ToneSource finds it all
    // the same.
    if (auto bytes = ResourceManager::Instance()->GetAudioTones(std::string(*clipName))) {
      source->SetClip(engine::AudioClip::FromBytes(*bytes, ResourceManager::AudioTonesPath + std::string(*clipName)));
    }
    // The user's switch serves directly as the volume, 0 or 1, and missing user data counts as on.
    // PlayTones later overwrites it with its own volume.
    source->SetVolume(user != nullptr ? static_cast<float>(user->TonesIsOn) : 1.0f);
    m_audioTonesDic[tone] = engine::Ref<engine::AudioSource>(source);
  }
}

void AudioManager::initBGMTransition() {
  engine::SceneObject* root = m_audioTonesSource.Get();
  auto* s1 = root->AddComponent<engine::AudioSource>();
  auto* s2 = root->AddComponent<engine::AudioSource>();
  for (auto* s : {s1, s2}) {
    s->SetPlayOnAwake(false);
    s->SetLoop(true);
  }
  source_1_ = engine::Ref<engine::AudioSource>(s1);
  source_2_ = engine::Ref<engine::AudioSource>(s2);
  m_fBGMVolume = 1;
  // Source 1 counts as current although nothing plays yet, so the first track goes to source 2.
  pointToFist = true;
  UserData* user = UserDataManager::Instance()->GetUserData();
  if (user != nullptr && user->BgMusicIsOn == 0) {
    s1->Stop();
    s2->Stop();
  }
}

engine::AudioSource* AudioManager::ToneSource(AudioTones tone) const {
  // A lookup with find adds no empty entry for an unknown tone. The result can also be null when
  // the entry exists but its source is gone.
  auto it = m_audioTonesDic.find(tone);
  return it == m_audioTonesDic.end() ? nullptr : it->second.Get();
}
engine::AudioSource* AudioManager::source_1() const { return source_1_.Get(); }
engine::AudioSource* AudioManager::source_2() const { return source_2_.Get(); }

void AudioManager::PlayTones(AudioTones audioTones, float volume, bool isLoop) {
  const bool soundOff = SettingOff(KeyName::soundOn);
  engine::AudioSource* source = ToneSource(audioTones);
  if (source == nullptr) return;
  // Stopping first makes a sound that is still playing start again from its beginning.
  source->Stop();
  source->SetLoop(isLoop);
  // A muted effect still plays, at volume 0, so a running loop can be made audible later by
  // raising its volume.
  source->SetVolume(soundOff ? 0.0f : volume);
  source->Play();
}

void AudioManager::StopTones(AudioTones audioTones) {
  if (engine::AudioSource* source = ToneSource(audioTones)) source->Stop();
}

void AudioManager::StopAllSound(float volume) {
  for (auto& [tone, ref] : m_audioTonesDic) {
    if (ref) ref->SetVolume(volume);
  }
}

void AudioManager::PlayBGM(std::shared_ptr<engine::AudioClip> clip) {
  // The switch is read once here; the fade-in uses this value even if the setting changes during
  // the cross-fade.
  const float target = SettingOff(KeyName::musicOn) ? 0.0f : 1.0f;
  engine::AudioSource* s1 = source_1();
  engine::AudioSource* s2 = source_2();
  // Leaving before anything changes keeps pointToFist in step with the source that really holds
  // the track.
  if (s1 == nullptr || s2 == nullptr) return;
  if (pointToFist) {
    s2->SetClip(std::move(clip));
    transition(s1, s2, target);
  } else {
    s1->SetClip(std::move(clip));
    transition(s2, s1, target);
  }
  pointToFist = !pointToFist;
}

void AudioManager::KillVolumeFades() { engine::Tweens::Kill(kVolumeFadeId); }

void AudioManager::transition(engine::AudioSource* volumeToLow, engine::AudioSource* volumeToHeigh, float volume) {
  // A volume fade still running would write to the same sources and fight the cross-fade.
  KillVolumeFades();
  volumeToLow->SetVolume(m_fBGMVolume);
  engine::Ref<engine::AudioSource> low(volumeToLow);
  engine::Ref<engine::AudioSource> high(volumeToHeigh);
  auto fadeOut = VolumeTween(volumeToLow, m_fBGMVolume, 0.0f, kCrossFadeSeconds);
  fadeOut->SetId(kCrossFadeId);
  // The second half is chained to the end of the first, so the tracks follow each other and do not
  // overlap. Either source may vanish in the meantime, hence the captured Refs.
  fadeOut->OnComplete([low, high, volume] {
    if (low) low->Stop();
    if (!high) return;
    // Silence is set before Play, so the new track is not heard at whatever volume the source had
    // left.
    high->SetVolume(0.0f);
    auto fadeIn = VolumeTween(high.Get(), 0.0f, volume, kCrossFadeSeconds);
    fadeIn->SetId(kCrossFadeId);
    high->Play();
  });
}

void AudioManager::ChangVolumeBGM(float volumes) {
  // An earlier fade is dropped so that two tweens do not pull the volume towards different goals;
  // the new one starts from wherever the old one had got to.
  KillVolumeFades();
  for (engine::AudioSource* s : {source_1(), source_2()}) {
    if (s == nullptr) continue;
    auto fade = VolumeTween(s, s->volume(), volumes, kVolumeFadeSeconds);
    fade->SetId(kVolumeFadeId);
    fade->SetEase(engine::Ease::Linear);
  }
}

void AudioManager::CleanClip() {
  for (engine::AudioSource* s : {source_1(), source_2()}) {
    // Only the clips are released; pointToFist stays, so the alternation carries on with the next
    // track.
    if (s != nullptr) s->SetClip(nullptr);
  }
}
