#pragma once
// A picture decoded into memory (PNG, JPEG ... through SDL2_image). It needs no renderer to
// load, so headless runs without one still know every picture's size; a renderer uploads
// it on first draw and keeps the upload until the texture or the renderer goes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/loaded_objects.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
  struct PrivateTag {
    explicit PrivateTag() = default;
  };

 public:
  // Use the loaders.
  explicit Texture(PrivateTag) {}

  // Nothing (and an error in the log naming the file) when it cannot be read or decoded.
  static std::shared_ptr<Texture> Load(const std::string& path);
  static std::shared_ptr<Texture> LoadFromMemory(const std::vector<std::uint8_t>& bytes,
                                                 const std::string& nameForErrors);
  // From RGBA pixels, top row first; nothing when the sizes do not match.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<std::uint8_t>& rgba);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // RGBA of one pixel (x from the left, y from the top); zeros outside.
  std::uint32_t PixelRgba(int x, int y) const;

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

 private:
  friend class Renderer;
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
  void SetRecordName(const std::string& name);
  // The upload for `renderer`, made when missing; `alive` tells whether a cached upload's
  // renderer still exists.
  SDL_Texture* Upload(SDL_Renderer* renderer, const std::shared_ptr<int>& alive);
  void DropUpload();

  SDL_Surface* surface_ = nullptr;  // RGBA32
  int width_ = 0;
  int height_ = 0;
  SDL_Texture* upload_ = nullptr;
  SDL_Renderer* uploadRenderer_ = nullptr;
  std::weak_ptr<int> uploadAlive_;
  // The decoded pixels it keeps.
  LoadedObjectRecord record_{LoadedKind::Texture, "", 0};
};

}  // namespace engine
