/*
 * Tracks playback as arithmetic on the unscaled clock: Play notes a start time, Pause freezes the
 * position, UnPause shifts the start, and isPlaying and time work from the difference, never from
 * the device. The mixer only receives matching channel commands. A channel is taken at the first
 * play and kept through stops, until Release or until the mixer detaches the source.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"

namespace engine {

namespace {
double Now() { return Time::unscaledTimeAsDouble(); }
// Frame times are sums of deltas; a clip that ends on a frame's edge must end on it.
constexpr double kEdge = 1e-6;
}  // namespace

void AudioSource::Register() {
  RegisterComponentType<AudioSource>("AudioSource", Field("clip", &AudioSource::clipRef_),
                                     Field("volume", &AudioSource::volume_), Field("loop", &AudioSource::loop_),
                                     Field("mute", &AudioSource::mute_), Field("playOnAwake", &AudioSource::playOnAwake_));
}

const std::shared_ptr<AudioClip>& AudioSource::clip() const {
  if (!clipResolved_) {
    // The flag goes up before the load, so a path that fails to load is tried once and not at
    // every call.
    clipResolved_ = true;
    if (!clip_ && !clipRef_.empty()) clip_ = AudioClip::Load(clipRef_.path);
  }
  return clip_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
  clipRef_.path = clip_ ? clip_->name() : "";
  clipResolved_ = true;
}

void AudioSource::Attach() {
  if (attached_) return;
  AudioSystem& mixer = AudioSystem::Get();
  channel_ = mixer.AcquireChannel();
  mixer.AddSource(this);
  attached_ = true;
}

// The mixer calls this from its destructor, so nothing here calls back into it. The next Play
// attaches to a mixer again.
void AudioSource::DetachFromMixer() {
  attached_ = false;
  channel_ = -1;
}

double AudioSource::Elapsed() const {
  if (state_ == State::Stopped) return 0;
  return (state_ == State::Paused ? pausedAt_ : Now()) - start_;
}

void AudioSource::Play() {
  const auto& c = clip();
  Stop();
  if (!c) return;
  Attach();
  state_ = State::Playing;
  start_ = Now();
  AudioSystem::Get().StartChannel(channel_, *c, loop_, EffectiveVolume());
}

void AudioSource::Stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  if (attached_) AudioSystem::Get().StopChannel(channel_);
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  pausedAt_ = Now();
  if (attached_) AudioSystem::Get().PauseChannel(channel_, true);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // Moves the start by the time spent paused: started at 10, paused at 12 and resumed at 15 gives
  // 13, so Elapsed is still 2.
  start_ += Now() - pausedAt_;
  if (attached_) AudioSystem::Get().PauseChannel(channel_, false);
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !clip_) return false;
  return loop_ || Elapsed() + kEdge < clip_->length();
}

double AudioSource::time() const {
  if (state_ == State::Stopped || !clip_) return 0;
  const double length = clip_->length();
  const double e = Elapsed();
  if (length <= 0) return 0;
  // The edge is added before wrapping and taken off after: 0.4999999 s into a 0.5 s clip counts as
  // a new round, and the slightly negative remainder becomes 0.
  if (loop_) return std::fmod(e + kEdge, length) - kEdge > 0 ? std::fmod(e + kEdge, length) - kEdge : 0;
  return e + kEdge >= length ? length : e;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

// Dropping the loop moves the start past the finished rounds: 1.1 s into a 0.5 s clip, floor(2.2)
// is 2, the start moves by 1.0 and Elapsed becomes 0.1.
void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  // A loop given up mid-play ends at the end of the current round.
  if (!loop && state_ != State::Stopped && clip_ && clip_->length() > 0)
    start_ += std::floor(Elapsed() / clip_->length()) * clip_->length();
  loop_ = loop;
  if (!attached_ || state_ != State::Playing) return;
  // Set right after Play (the usual order), the device starts again with the new
  // looping; later, it keeps the old one until the next play, except that a round that
  // has already ended logically is cut.
  if (Elapsed() <= 0 && clip_) AudioSystem::Get().StartChannel(channel_, *clip_, loop_, EffectiveVolume());
  else if (!isPlaying()) AudioSystem::Get().StopChannel(channel_);
}

void AudioSource::ApplyVolume() {
  if (attached_) AudioSystem::Get().SetChannelVolume(channel_, EffectiveVolume());
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioSource::~AudioSource() { Release(); }

void AudioSource::OnDestroy() { Release(); }

// Reached from both OnDestroy and the destructor; attached_ makes the second call do nothing. Get
// would make a new mixer just to give a channel back, hence IfAlive.
void AudioSource::Release() {
  if (!attached_) return;
  if (AudioSystem* mixer = AudioSystem::IfAlive()) {
    mixer->ReleaseChannel(channel_);
    mixer->RemoveSource(this);
  }
  attached_ = false;
  channel_ = -1;
}

}  // namespace engine
