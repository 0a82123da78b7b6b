#pragma once
// Frames of RGBA pixels and their files (PNG and JPEG through SDL2_image).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels, 4 bytes each, top row first.
struct FrameCapture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
  std::uint32_t PixelRgba(int x, int y) const;  // 0xRRGGBBAA; 0 outside
};

// False, with an error in the log, when the frame is empty or the file cannot be written.
bool SavePng(const FrameCapture& frame, const std::string& path);
// quality 0..100 (clamped).
inline constexpr int kDefaultJpegQuality = 75;
bool SaveJpeg(const FrameCapture& frame, const std::string& path, int quality = kDefaultJpegQuality);
// Any picture SDL2_image reads; an empty frame (and an error in the log) when it cannot.
FrameCapture LoadImagePixels(const std::string& path);

}  // namespace engine
