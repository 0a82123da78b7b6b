/*
 * Hands out channels and runs the music's cross-fade, touching SDL_mixer only when device_ is set.
 * Sources send channel commands with their own volume, which is multiplied by the global one.
 * Music moves from current_ to previous_ when replaced or stopped, and its reported volume is
 * computed from timestamps while SDL_mixer runs the matching fade by itself. Sources are held as
 * plain pointers, so each must be removed before it dies.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_source.h"
#include "engine/base/host_state.h"
#include "engine/log/log_store.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Set last in the constructor and cleared first in the destructor, so IfAlive can answer without
// making a mixer.
AudioSystem* alive = nullptr;

struct WantDevice {
  int want = -1;  // -1: decide from the environment
};

struct Holder {
  std::unique_ptr<AudioSystem> system = std::make_unique<AudioSystem>();
};

// Adding 0.5 rounds to the nearest step, since the cast truncates: with SDL_mixer's maximum of
// 128, 0.7 gives 89.6 and so 90, not 89.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

double Now() { return Time::unscaledTimeAsDouble(); }

// Frame times are sums of deltas; a fade or clip that ends on a frame's edge must end on it.
constexpr double kEdge = 1e-6;

}  // namespace

AudioSystem& AudioSystem::Get() {
  // Made before the mixer, whose constructor reads it (a part may not be made while
  // another one is being made).
  (void)HostState::Get().Of<WantDevice>();
  return *HostState::Get().Of<Holder>().system;
}
AudioSystem* AudioSystem::IfAlive() { return alive; }
void AudioSystem::SetWantDevice(bool want) { HostState::Get().Of<WantDevice>().want = want ? 1 : 0; }

AudioSystem::AudioSystem() {
  int want = HostState::Get().Of<WantDevice>().want;
  if (want < 0) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    want = driver && std::strcmp(driver, "dummy") == 0 ? 0 : 1;
  }
  if (want) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogStore::Instance().Add(LogSeverity::Warn, std::string("audio: no device, playing silently: ") + SDL_GetError());
    } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      LogStore::Instance().Add(LogSeverity::Warn, std::string("audio: no device, playing silently: ") + Mix_GetError());
      // Undoes the SDL_InitSubSystem that did succeed; the destructor does so only when device_ is
      // set.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      device_ = true;
      Mix_AllocateChannels(channelCount_);
    }
  }
  alive = this;
}

AudioSystem::~AudioSystem() {
  alive = nullptr;
  for (AudioSource* s : sources_) s->DetachFromMixer();
  if (device_) {
    // Channels are halted before the chunks they play from are freed, and the chunks go while the
    // audio is still open. A null left by a failed decode is ignored by Mix_FreeChunk.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioSystem::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  for (AudioSource* s : sources_) s->ApplyVolume();
  ApplyMusicVolume();
}

Mix_Chunk* AudioSystem::ChunkOf(const AudioClip& clip) {
  if (!device_) return nullptr;
  if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) LogStore::Instance().Add(LogSeverity::Error, "audio: cannot decode " + clip.name() + ": " + Mix_GetError());
  chunks_[clip.id()] = chunk;  // a failure is not retried every play
  return chunk;
}

int AudioSystem::AcquireChannel() {
  if (!freeChannels_.empty()) {
    const int c = freeChannels_.back();
    freeChannels_.pop_back();
    return c;
  }
  // The count starts at the music's two, so the first source gets channel 2 and the device is
  // grown to 3.
  const int c = channelCount_++;
  if (device_) Mix_AllocateChannels(channelCount_);
  return c;
}

void AudioSystem::ReleaseChannel(int channel) {
  // Refuses the music's channels 0 and 1, and the -1 of a source without a channel.
  if (channel < 2) return;
  StopChannel(channel);
  freeChannels_.push_back(channel);
}

void AudioSystem::StartChannel(int channel, const AudioClip& clip, bool loop, float volume) {
  if (!device_) return;
  // Halted before the lookup, so a clip that cannot be decoded leaves silence and not the previous
  // sound.
  Mix_HaltChannel(channel);
  if (Mix_Chunk* chunk = ChunkOf(clip)) {
    Mix_Volume(channel, MixVolume(volume * volume_));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  }
}

void AudioSystem::StopChannel(int channel) {
  if (device_) Mix_HaltChannel(channel);
}

void AudioSystem::PauseChannel(int channel, bool paused) {
  if (!device_) return;
  if (paused) Mix_Pause(channel);
  else Mix_Resume(channel);
}

void AudioSystem::SetChannelVolume(int channel, float volume) {
  if (device_) Mix_Volume(channel, MixVolume(volume * volume_));
}

void AudioSystem::AddSource(AudioSource* source) { sources_.push_back(source); }
void AudioSystem::RemoveSource(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

// ---- music ----

float AudioSystem::TrackVolume(const Track& t, double now) const {
  if (!t.clip) return 0;
  if (!t.loop && now - t.start + kEdge >= t.clip->length()) return 0;
  // With a 0.2 s fade, 0.05 s in gives a ramp of 0.25, so 0.75 for a track fading out. A fade of 0
  // counts as finished: full volume for a new track, none for an outgoing one.
  const double ramp = t.fade > 0 ? std::clamp((now - t.fadeStart + kEdge) / t.fade, 0.0, 1.0) : 1.0;
  return static_cast<float>(t.fadingOut ? 1 - ramp : ramp) * musicLevel_;
}

bool AudioSystem::musicPlaying() const {
  const double now = Now();
  return current_.clip && (current_.loop || now - current_.start + kEdge < current_.clip->length());
}

float AudioSystem::musicVolume() const { return TrackVolume(current_, Now()); }

void AudioSystem::SetMusicVolume(float volume) {
  musicLevel_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyMusicVolume();
}

void AudioSystem::ApplyMusicVolume() {
  if (!device_) return;
  // Fades run in the mixer; only a track at rest takes a new level at once.
  const double now = Now();
  for (const Track* t : {&current_, &previous_})
    if (t->clip && t->channel >= 0 && !(t->fade > 0 && now - t->fadeStart + kEdge < t->fade))
      Mix_Volume(t->channel, MixVolume(TrackVolume(*t, now) * volume_));
}

void AudioSystem::PlayMusic(std::shared_ptr<AudioClip> clip, float fade, bool loop) {
  if (!clip) {
    StopMusic(fade);
    return;
  }
  // A track that has run out is not playing, so asking for it again starts it over.
  if (clip == current_.clip && musicPlaying()) return;
  const double now = Now();
  fade = std::max(fade, 0.0f);
  StopMusic(fade);
  current_ = Track{};
  current_.clip = std::move(clip);
  current_.start = current_.fadeStart = now;
  current_.fade = fade;
  current_.loop = loop;
  // The two channels alternate, so the new track does not land on the one where the outgoing track
  // is still fading.
  current_.channel = musicChannels_[nextMusic_];
  nextMusic_ ^= 1;
  if (device_) {
    if (Mix_Chunk* chunk = ChunkOf(*current_.clip)) {
      Mix_HaltChannel(current_.channel);
      // Mix_FadeInChannel climbs to the volume the channel has when called, so the full level is
      // set first.
      Mix_Volume(current_.channel, MixVolume(musicLevel_ * volume_));
      const int ms = static_cast<int>(fade * 1000);
      if (ms > 0) Mix_FadeInChannel(current_.channel, chunk, loop ? -1 : 0, ms);
      else Mix_PlayChannel(current_.channel, chunk, loop ? -1 : 0);
    }
  }
}

void AudioSystem::StopMusic(float fade) {
  fade = std::max(fade, 0.0f);
  if (previous_.clip && device_) Mix_HaltChannel(previous_.channel);  // a third track cuts the oldest
  previous_ = Track{};
  if (!current_.clip) return;
  // The copy keeps start and loop, so TrackVolume still notices a track that reaches its end
  // before its fade does.
  previous_ = current_;
  previous_.fadingOut = true;
  previous_.fadeStart = Now();
  previous_.fade = fade;
  current_ = Track{};
  if (device_) {
    const int ms = static_cast<int>(fade * 1000);
    if (ms > 0) Mix_FadeOutChannel(previous_.channel, ms);
    else Mix_HaltChannel(previous_.channel);
  }
}

const std::shared_ptr<AudioClip>& AudioSystem::fadingMusic() const {
  // The function returns a reference, so the empty result needs an object that outlives the call.
  static const std::shared_ptr<AudioClip> none;
  return TrackVolume(previous_, Now()) > 0 ? previous_.clip : none;
}

float AudioSystem::fadingMusicVolume() const { return TrackVolume(previous_, Now()); }

}  // namespace engine
