/*
 * Pictures are kept in memory as RGBA32 surfaces and become renderer textures only when drawn.
 * Decoded files and raw pixels pass through FromSurface, which takes over the SDL surface,
 * converts it and enters its size in the record. Upload later makes an SDL texture from the kept
 * surface and caches it for one renderer at a time. A weak token tells whether that renderer still
 * lives, which decides if the cached upload may be reused or destroyed.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/log/log_store.h"

namespace engine {

namespace {

void LogError(const std::string& text) { LogStore::Instance().Add(LogSeverity::Error, text); }

}  // namespace

// Takes ownership of loaded and frees it whether or not the conversion works, so callers must not
// use it afterwards.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* loaded) {
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  auto t = std::make_shared<Texture>(PrivateTag{});
  t->surface_ = rgba;
  t->width_ = rgba->w;
  t->height_ = rgba->h;
  t->record_.Set("", static_cast<std::uint64_t>(rgba->pitch) * static_cast<std::uint64_t>(rgba->h));
  return t;
}

void Texture::SetRecordName(const std::string& name) {
  record_.Set(name, static_cast<std::uint64_t>(surface_->pitch) * static_cast<std::uint64_t>(surface_->h));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  auto t = FromSurface(IMG_Load(path.c_str()));
  if (!t) LogError("texture: cannot load " + path + ": " + IMG_GetError());
  else t->SetRecordName(path);
  return t;
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const std::vector<std::uint8_t>& bytes,
                                                 const std::string& nameForErrors) {
  // The stream reads the caller's bytes in place, so they must last until decoding ends below; the
  // 1 given to IMG_Load_RW closes the stream even on failure.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  auto t = rw ? FromSurface(IMG_Load_RW(rw, 1)) : nullptr;
  if (!t) LogError("texture: cannot decode " + nameForErrors + ": " + IMG_GetError());
  else t->SetRecordName(nameForErrors);
  return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Rows are copied one by one because SDL may pad them, so pitch can exceed width * 4.
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + y * width * 4,
                static_cast<std::size_t>(width) * 4);
  return FromSurface(s);
}

std::uint32_t Texture::PixelRgba(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  // Bytes 255, 128, 0, 255 in memory give 0xFF8000FF.
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, const std::shared_ptr<int>& alive) {
  const bool cachedAlive = upload_ && !uploadAlive_.expired();
  // A new renderer can get the old one's address, so the token must match as well as the pointer.
  if (cachedAlive && uploadRenderer_ == renderer && uploadAlive_.lock() == alive) return upload_;
  DropUpload();
  upload_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!upload_) {
    LogError(std::string("texture: cannot upload: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
  uploadRenderer_ = renderer;
  uploadAlive_ = alive;
  return upload_;
}

void Texture::DropUpload() {
  // A renderer that is gone has freed its textures already.
  if (upload_ && !uploadAlive_.expired()) SDL_DestroyTexture(upload_);
  upload_ = nullptr;
  uploadRenderer_ = nullptr;
  uploadAlive_.reset();
}

Texture::~Texture() {
  DropUpload();
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
