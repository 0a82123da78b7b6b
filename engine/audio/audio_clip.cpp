/*
 * Finds the channel count, sample rate and length of a WAV or Ogg Vorbis file without decoding the
 * sound, and wraps the file's bytes in an AudioClip. ReadAudioInfo picks a reader by the leading
 * bytes, and the readers throw AudioClipError on what they cannot use. Load adds a cache in
 * HostState and turns that error into a log line and null, while FromBytes lets it reach the
 * caller.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>

#include "engine/base/host_state.h"
#include "engine/log/log_store.h"

namespace engine {

namespace {

// Assembles a little-endian number whatever the host's byte order: the bytes 44 AC 00 00 give
// 44100. Going through unsigned char stops bytes above 7F from being sign-extended. There is no
// bounds check, so callers must make sure four bytes are present.
std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint64_t U64(std::string_view b, std::size_t at) {
  return static_cast<std::uint64_t>(U32(b, at)) | static_cast<std::uint64_t>(U32(b, at + 4)) << 32;
}

[[noreturn]] void Fail(const std::string& file, const std::string& reason) {
  throw AudioClipError(file + ": " + reason);
}

// Walks the chunks from offset 12, behind the RIFF header that ReadAudioInfo has checked. The
// format chunk must come before the data chunk, since the frame count depends on it.
AudioInfo ReadWav(std::string_view b, const std::string& file) {
  AudioInfo info;
  int bits = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::uint64_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) Fail(file, "the WAV format chunk is cut short");
      const int format = U16(b, body);
      info.channels = U16(b, body + 2);
      info.frequency = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      if (format != 1 && format != 3 && format != 0xFFFE) Fail(file, "WAV format " + std::to_string(format) + " is not PCM");
      if (info.channels < 1 || info.channels > 8) Fail(file, "WAV with " + std::to_string(info.channels) + " channels");
      if (info.frequency < 1000 || info.frequency > 384000)
        Fail(file, "WAV sample rate " + std::to_string(info.frequency) + " is not usable");
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32) Fail(file, "WAV with " + std::to_string(bits) + " bits");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) Fail(file, "WAV data before its format");
      // A writer that streamed may leave the size too large: count what is there.
      const std::uint64_t present = std::min<std::uint64_t>(size, b.size() - body);
      // A frame is one sample per channel: 16-bit stereo takes 4 bytes, so 176400 bytes are 44100
      // frames. The format checks keep the divisor above 0, and an incomplete last frame is
      // dropped.
      info.frames = present / (static_cast<std::uint64_t>(info.channels) * (bits / 8));
      return info;
    }
    // Chunks are padded to an even length that the size field leaves out: a body of 5 bytes is
    // stepped over as 6.
    at = body + size + (size & 1);
  }
  Fail(file, haveFormat ? "WAV without data" : "WAV without a format chunk");
}

AudioInfo ReadOgg(std::string_view b, const std::string& file) {
  AudioInfo info;
  // The first page carries the Vorbis identification header.
  if (b.size() < 28) Fail(file, "Ogg file cut short");
  // Byte 26 counts the entries of the segment table behind the 27-byte page header, and the packet
  // follows that table: with 1 segment it starts at 28.
  const std::size_t segments = static_cast<unsigned char>(b[26]);
  const std::size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b.substr(packet, 7) != std::string_view("\x01vorbis", 7))
    Fail(file, "Ogg file without a Vorbis stream");
  info.channels = static_cast<unsigned char>(b[packet + 11]);
  info.frequency = static_cast<int>(U32(b, packet + 12));
  if (info.channels < 1 || info.frequency < 1000 || info.frequency > 384000) Fail(file, "Vorbis header is not usable");
  // The last page's granule position is the stream's length in samples.
  for (std::size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    if (b.compare(at, 4, "OggS") == 0 && at + 14 <= b.size()) {
      const std::uint64_t granule = U64(b, at + 6);
      // All ones marks a page on which no packet ends; it gives no position, so the search goes on
      // to an earlier page.
      if (granule != ~0ull) {
        info.frames = granule;
        return info;
      }
    }
    if (at == 0) break;
  }
  Fail(file, "Ogg file without a page that gives its length");
}

// The references are strong, so a loaded clip stays in memory at least until Load sees a new
// resource index version.
struct ClipCache {
  std::uint64_t version = 0;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

std::atomic<std::uint64_t> nextClipId{1};

}  // namespace

AudioInfo ReadAudioInfo(std::string_view b, const std::string& file) {
  if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE") return ReadWav(b, file);
  if (b.size() >= 4 && b.substr(0, 4) == "OggS") return ReadOgg(b, file);
  Fail(file, "neither a WAV nor an Ogg file");
}

// The parameter has been moved from, so the later members read resource_, which must therefore be
// declared before them.
AudioClip::AudioClip(PrivateTag, std::shared_ptr<const LoadedResource> resource, AudioInfo info)
    : resource_(std::move(resource)),
      info_(info),
      name_(resource_->path),
      id_(nextClipId++),
      record_(LoadedKind::Audio, name_, resource_->bytes.size()) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  auto& cache = HostState::Get().Of<ClipCache>();
  if (cache.version != Resources::IndexVersion()) {
    cache.clips.clear();
    cache.version = Resources::IndexVersion();
  }
  const std::string key = Resources::NormalizePath(resourcePath);
  if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
  auto res = Resources::Load(resourcePath, ResourceKind::Audio);
  if (!res) return nullptr;  // Load has logged why
  try {
    const AudioInfo info = ReadAudioInfo(res->bytes, res->file.generic_string());
    auto clip = std::make_shared<AudioClip>(PrivateTag{}, res, info);
    // Only successes are stored; a file that failed is tried and logged again on the next Load.
    cache.clips[key] = clip;
    return clip;
  } catch (const AudioClipError& e) {
    LogStore::Instance().Add(LogSeverity::Error, std::string("audio clip: ") + e.what());
    return nullptr;
  }
}

// Bypasses the cache, so each call makes a new clip even for a repeated name. The header is read
// before the bytes are moved away.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string bytes, const std::string& name) {
  const AudioInfo info = ReadAudioInfo(bytes, name);
  auto res = std::make_shared<LoadedResource>();
  res->path = name;
  res->kind = ResourceKind::Audio;
  res->bytes = std::move(bytes);
  return std::make_shared<AudioClip>(PrivateTag{}, std::move(res), info);
}

}  // namespace engine
