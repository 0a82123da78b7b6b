#pragma once
// AudioClip: a sound from the built-in resources (kind Audio: .wav or .ogg), with its
// length read from the file itself, so a source knows when it ends whether or not an
// audio device exists. The mixer decodes it only when a device is open.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/resources/loaded_objects.h"
#include "engine/resources/resources.h"

namespace engine {

class AudioClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AudioInfo {
  int channels = 0;
  int frequency = 0;         // samples per second
  std::uint64_t frames = 0;  // samples per channel
  double length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0; }
};

// The format and length of a RIFF WAVE (PCM or float) or Ogg Vorbis file. Throws
// AudioClipError naming `file` and what is wrong.
AudioInfo ReadAudioInfo(std::string_view bytes, const std::string& file);

class AudioClip {
  struct PrivateTag {
    explicit PrivateTag() = default;
  };

 public:
  AudioClip(PrivateTag, std::shared_ptr<const LoadedResource> resource, AudioInfo info);

  // Cached by path while the resource index stays the same. Missing or unreadable: an
  // error line (naming the file) and null.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  // From bytes already in memory; `name` stands for the file in errors. Throws AudioClipError.
  static std::shared_ptr<AudioClip> FromBytes(std::string bytes, const std::string& name);

  const std::string& name() const { return name_; }  // the resource path, or the given name
  double length() const { return info_.length(); }
  int channels() const { return info_.channels; }
  int frequency() const { return info_.frequency; }
  std::uint64_t samples() const { return info_.frames; }
  const std::string& bytes() const { return resource_->bytes; }
  // Unique within the process, for the mixer's cache of decoded sounds.
  std::uint64_t id() const { return id_; }

 private:
  std::shared_ptr<const LoadedResource> resource_;
  AudioInfo info_;
  std::string name_;
  std::uint64_t id_;
  LoadedObjectRecord record_;
};

}  // namespace engine
