#pragma once
// Whole-texture effects the UI shaders stand for, made on the CPU into new textures that
// the caller caches (the canvas keeps one copy per source texture):
//   GreyCopy  every pixel's colour replaced by its luminance (0.299 r + 0.587 g + 0.114 b),
//             alpha kept;
//   BlurCopy  a box blur of (2 radius + 1)^2 pixels, run as two one-dimensional passes over
//             premultiplied colour so that transparent neighbours do not darken an edge;
//             samples beyond the border repeat the edge pixel.

#include <memory>

#include "engine/render/texture.h"

namespace engine {

float Luminance(float r, float g, float b);
std::shared_ptr<Texture> GreyCopy(const Texture& source);
std::shared_ptr<Texture> BlurCopy(const Texture& source, int radius);

}  // namespace engine
