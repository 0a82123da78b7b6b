/*
 * Two CPU filters read a texture through PixelRgba, compute in floats from 0 to 1 and hand a
 * row-ordered RGBA buffer to FromPixels. The source stays unchanged, and a source without pixels
 * gives null because FromPixels refuses zero sizes.
 */
#include "engine/render/texture_filters.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

float Luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

std::shared_ptr<Texture> GreyCopy(const Texture& source) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(source.Width()) * source.Height() * 4);
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      const std::uint32_t p = source.PixelRgba(x, y);
      const float l = Luminance((p >> 24 & 255) / 255.0f, (p >> 16 & 255) / 255.0f, (p >> 8 & 255) / 255.0f);
      // Adding 0.5 makes the truncating cast round to nearest: pure red has l = 0.299, so 76.745
      // becomes 76.
      const auto v = static_cast<std::uint8_t>(std::clamp(l, 0.0f, 1.0f) * 255.0f + 0.5f);
      rgba.insert(rgba.end(), {v, v, v, static_cast<std::uint8_t>(p & 255)});
    }
  }
  return Texture::FromPixels(source.Width(), source.Height(), rgba);
}

std::shared_ptr<Texture> BlurCopy(const Texture& source, int radius) {
  const int w = source.Width(), h = source.Height();
  radius = std::max(0, radius);
  // Premultiplied colour and alpha, four floats a pixel.
  std::vector<float> a(static_cast<std::size_t>(w) * h * 4), b(a.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = source.PixelRgba(x, y);
      const float alpha = (p & 255) / 255.0f;
      float* px = &a[(static_cast<std::size_t>(y) * w + x) * 4];
      px[0] = (p >> 24 & 255) / 255.0f * alpha;
      px[1] = (p >> 16 & 255) / 255.0f * alpha;
      px[2] = (p >> 8 & 255) / 255.0f * alpha;
      px[3] = alpha;
    }
  const float n = static_cast<float>(2 * radius + 1);
  // Averages 2 * radius + 1 samples along one axis. in and out must be different buffers, since
  // later pixels still need their neighbours' unblurred values. With radius 1, a row 1, 0, 0 gives
  // (1 + 1 + 0) / 3 at x = 0.
  auto pass = [&](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float sum[4] = {0, 0, 0, 0};
        for (int k = -radius; k <= radius; ++k) {
          const int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
          const int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
          const float* px = &in[(static_cast<std::size_t>(sy) * w + sx) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += px[c];
        }
        float* o = &out[(static_cast<std::size_t>(y) * w + x) * 4];
        for (int c = 0; c < 4; ++c) o[c] = sum[c] / n;
      }
  };
  pass(a, b, true);
  pass(b, a, false);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(a.size());
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (std::size_t i = 0; i < a.size(); i += 4) {
    const float alpha = a[i + 3];
    // Undoes the premultiplying: in a one-row picture, an opaque red pixel between two clear ones
    // blurs at radius 1 to red 1/3 and alpha 1/3, so red returns to 255. Zero alpha would divide
    // by zero.
    for (int c = 0; c < 3; ++c) rgba.push_back(alpha > 0 ? byte(a[i + c] / alpha) : 0);
    rgba.push_back(byte(alpha));
  }
  return Texture::FromPixels(w, h, rgba);
}

}  // namespace engine
