/*
 * Moves RGBA frames between memory and picture files. Saving wraps the frame's bytes in a
 * temporary SDL surface and hands that to SDL2_image; loading goes the other way, converting
 * whatever was decoded to RGBA and copying it into a tightly packed frame. Failures are logged and
 * reported through the return value, not thrown.
 */
#include "engine/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/log/log_store.h"

namespace engine {

namespace {

void LogError(const std::string& text) { LogStore::Instance().Add(LogSeverity::Error, text); }

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A surface over the frame's own pixels (not copied), or nothing for a malformed frame.
SurfacePtr Wrap(const FrameCapture& frame) {
  // SDL will read height rows of width * 4 bytes, so the buffer must match exactly: a 2 x 3 frame
  // needs 24 bytes.
  if (frame.Empty() || frame.rgba.size() != static_cast<std::size_t>(frame.width) * frame.height * 4) return nullptr;
  // The surface borrows the pixels, so the frame must outlive it; freeing the surface leaves them
  // alone. The const_cast is there because SDL takes a non-const pointer.
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.rgba.data()), frame.width,
                                                       frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace

std::uint32_t FrameCapture::PixelRgba(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Byte offset of the pixel: in a frame 2 wide, (1, 1) is pixel 3 and starts at byte 12.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  // The fields are public, so the buffer may be shorter than width and height promise.
  if (i + 3 >= rgba.size()) return 0;
  return (std::uint32_t(rgba[i]) << 24) | (std::uint32_t(rgba[i + 1]) << 16) | (std::uint32_t(rgba[i + 2]) << 8) |
         rgba[i + 3];
}

bool SavePng(const FrameCapture& frame, const std::string& path) {
  SurfacePtr s = Wrap(frame);
  if (!s) {
    LogError("image: nothing to save as " + path);
    return false;
  }
  if (IMG_SavePNG(s.get(), path.c_str()) != 0) {
    LogError("image: cannot save " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool SaveJpeg(const FrameCapture& frame, const std::string& path, int quality) {
  SurfacePtr s = Wrap(frame);
  if (!s) {
    LogError("image: nothing to save as " + path);
    return false;
  }
  if (IMG_SaveJPG(s.get(), path.c_str(), std::clamp(quality, 0, 100)) != 0) {
    LogError("image: cannot save " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

FrameCapture LoadImagePixels(const std::string& path) {
  FrameCapture frame;
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    LogError("image: cannot load " + path + ": " + IMG_GetError());
    return frame;
  }
  // Decoded files come in many layouts, palettes included; after this each pixel is four bytes in
  // R, G, B, A order.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    LogError("image: cannot convert " + path + ": " + SDL_GetError());
    return frame;
  }
  frame.width = rgba->w;
  frame.height = rgba->h;
  frame.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
  // Copied row by row because SDL may pad its rows: pitch can exceed width * 4, while the frame
  // has no padding.
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(frame.rgba.data() + static_cast<std::size_t>(y) * frame.width * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(frame.width) * 4);
  return frame;
}

}  // namespace engine
