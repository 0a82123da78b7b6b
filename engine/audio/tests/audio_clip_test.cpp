/*
 * Checks ReadAudioInfo on files built in memory. One test compares channels, rate and length for
 * readable input; the other feeds damaged or unsupported input and looks for the file name and the
 * reason in the exception text. WAV bytes come from the shared helper, Ogg bytes from the function
 * below.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/tests/audio_support.h"

namespace {

using audiotest::Put32;
using audiotest::Wav;
using engine::AudioClipError;
using engine::ReadAudioInfo;
using testing::HasSubstr;

// An Ogg stream's first page (the Vorbis identification header) and a last page whose
// granule position gives the length.
std::string Ogg(int rate, int channels, std::uint64_t samples) {
  auto page = [](std::uint64_t granule, const std::string& packet) {
    std::string p = "OggS";
    p.push_back('\0');
    p.push_back('\2');
    Put32(p, static_cast<std::uint32_t>(granule));
    Put32(p, static_cast<std::uint32_t>(granule >> 32));
    p += std::string(12, '\0');  // serial, sequence, checksum
    p.push_back('\1');
    // A single length byte describes the packet, so packets here must stay under 255 bytes; the
    // identification packet has 29.
    p.push_back(static_cast<char>(packet.size()));
    return p + packet;
  };
  std::string id("\x01vorbis", 7);
  Put32(id, 0);
  id.push_back(static_cast<char>(channels));
  Put32(id, static_cast<std::uint32_t>(rate));
  id += std::string(13, '\0');
  // The middle page carries half the granule position, so a reader that stopped there would get
  // 1.5 s for the 3.0 s case.
  return page(0, id) + page(samples / 2, "audio") + page(samples, "audio");
}

TEST(AudioInfo, LengthComesFromTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    int channels, rate;
    double length;
  } cases[] = {
      {"mono 16-bit", Wav(4000), 1, 8000, 0.5},
      {"stereo 8-bit", Wav(11025, 22050, 2, 8), 2, 22050, 0.5},
      {"float", Wav(8000, 8000, 1, 32, 3), 1, 8000, 1.0},
      {"vorbis", Ogg(44100, 2, 44100 * 3), 2, 44100, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto info = ReadAudioInfo(c.bytes, "clip");
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.frequency, c.rate);
    EXPECT_DOUBLE_EQ(info.length(), c.length);
  }
  // A data size larger than the file (a writer that never came back to fix it) counts
  // what is there.
  std::string cut = Wav(4000);
  // Wav(4000) holds 8000 data bytes at two per sample; losing 4000 leaves 2000 samples, and 2000 /
  // 8000 is 0.25.
  cut.resize(cut.size() - 4000);
  EXPECT_DOUBLE_EQ(ReadAudioInfo(cut, "cut.wav").length(), 0.25);
}

TEST(AudioInfo, BadFilesAreNamedWithTheirFault) {
  std::string dataFirst = Wav(10);
  // Offset 12 is just past RIFF, the size and WAVE, so this renames the format chunk and the data
  // chunk is met without one.
  dataFirst.replace(12, 4, "junk");
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "neither a WAV nor an Ogg"},
      {"text", "hello there, no sound", "neither a WAV nor an Ogg"},
      {"no format", dataFirst, "WAV data before its format"},
      {"no channels", Wav(10, 8000, 0), "0 channels"},
      {"compressed wav", Wav(10, 8000, 1, 16, 2), "not PCM"},
      {"absurd rate", Wav(10, 5), "sample rate"},
      {"odd bits", Wav(10, 8000, 1, 12), "12 bits"},
      {"riff only", std::string("RIFF\0\0\0\0WAVE", 12), "without a format"},
      {"ogg, not vorbis", "OggS" + std::string(40, '\0'), "without a Vorbis stream"},
      {"ogg cut short", "OggS", "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      (void)ReadAudioInfo(c.bytes, "music/broken.wav");
      // Reached only when nothing was thrown; an exception of another type is not caught here and
      // fails the test too.
      ADD_FAILURE() << "no error";
    } catch (const AudioClipError& e) {
      EXPECT_THAT(std::string(e.what()), HasSubstr("music/broken.wav"));
      EXPECT_THAT(std::string(e.what()), HasSubstr(c.reason));
    }
  }
}

}  // namespace
