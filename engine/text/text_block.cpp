/*
 * Turns a text, a style and a rectangle size into a cached layout and a cached texture of white
 * glyphs, and draws that texture tinted. The setters drop both caches through Invalidate when the
 * shape of the glyphs may change; Layout and Render refill them on demand, which is why the cache
 * members are mutable. Render takes its line positions from Layout, and Draw places the result
 * with TextureOffset, which reads the same layout.
 */
#include "engine/text/text_block.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/log/log_store.h"

namespace engine {

namespace {

// The style without its colour: what the texture depends on.
TextStyle Shape(TextStyle s) {
  s.color = Color::White();
  return s;
}

// Adds a run's coverage to the white RGBA canvas, keeping the larger alpha where runs meet.
void Stamp(std::vector<std::uint8_t>& rgba, int width, int height, SDL_Surface* glyphs, int atX, int atY) {
  // Converted so that alpha sits in the top 8 bits of each 32-bit pixel, whatever format the
  // glyphs came in.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const int ty = atY + y;
    // Clipping is needed because the canvas sides are capped and a glyph may reach past the
    // margin.
    if (ty < 0 || ty >= height) continue;
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const int tx = atX + x;
      if (tx < 0 || tx >= width) continue;
      const auto alpha = static_cast<std::uint8_t>(row[x] >> 24);
      std::uint8_t& dst = rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(tx)) * 4 + 3];
      // A later run's transparent pixels must not erase earlier glyphs: 200 meeting 0 stays 200.
      dst = std::max(dst, alpha);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

}  // namespace

void TextBlock::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}

void TextBlock::SetStyle(const TextStyle& style) {
  // Compared before style_ is overwritten; a change of colour alone keeps the texture.
  const bool reshape = !(Shape(style) == Shape(style_));
  style_ = style;
  if (reshape) Invalidate();
}

void TextBlock::SetSize(float width, float height) {
  // With 0 as the first argument, std::max also turns NaN into 0, so the equality test below still
  // works.
  width = std::max(0.0f, width);
  height = std::max(0.0f, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Invalidate();
}

void TextBlock::Invalidate() {
  laidOut_ = false;
  rendered_ = false;
  texture_.reset();
}

const TextLayout& TextBlock::Layout() const {
  if (!laidOut_) {
    layout_ = LayoutText(text_, style_, width_, height_);
    laidOut_ = true;
  }
  return layout_;
}

Vector2 TextBlock::TextureOffset() const {
  const TextLayout& l = Layout();
  const float m = static_cast<float>(Margin(l.fontSize));
  return {l.bounds.x - m, l.bounds.y - m};
}

std::shared_ptr<Texture> TextBlock::Render() const {
  if (rendered_) return texture_;
  // Set before the early return, so an empty result is remembered as well and not tried again at
  // each draw.
  rendered_ = true;
  const TextLayout& l = Layout();
  if (l.lines.empty() || l.bounds.width <= 0) return nullptr;
  const int margin = Margin(l.fontSize);
  // At font size 14 the margin is 4, so a width of 50.2 gives 51 + 8 = 59 pixels.
  const int w = std::min(kMaxTextureSide, static_cast<int>(std::ceil(l.bounds.width)) + 2 * margin);
  const int h = std::min(kMaxTextureSide, static_cast<int>(std::ceil(l.bounds.height)) + 2 * margin);
  // Stamp writes alpha alone, so the colour bytes must be white from the start.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;

  const FontChain chain(style_.font, style_.fontStyle, l.fontSize);
  const Vector2 offset = TextureOffset();
  for (const LayoutLine& line : l.lines) {
    float pen = line.x - offset.x;
    for (const TextRun& run : line.runs) {
      if (run.font >= chain.size()) continue;
      const int advance = chain.Width(run);
      chain.PrepareShaping(run);
      TTF_Font* font = chain.Font(run.font);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      // A run that yields no surface still moves the pen, which keeps later runs where the layout
      // put them.
      if (glyphs) {
        // The surface's top lies one ascent above the baseline. Each font subtracts its own, so
        // mixed fonts share a baseline.
        const int top = static_cast<int>(std::lround(line.baseline - offset.y)) - TTF_FontAscent(font);
        Stamp(rgba, w, h, glyphs, static_cast<int>(std::lround(pen)), top);
        SDL_FreeSurface(glyphs);
      }
      pen += static_cast<float>(advance);
    }
  }
  texture_ = Texture::FromPixels(w, h, rgba);
  ++renders_;
  return texture_;
}

void TextBlock::Draw(Renderer& renderer, Vector2 topLeft, Color tint) const {
  const std::shared_ptr<Texture> texture = Render();
  if (!texture) return;
  const Vector2 offset = TextureOffset();
  const Color c = style_.color;
  renderer.DrawTexture(*texture, nullptr,
                       {topLeft.x + offset.x, topLeft.y + offset.y, static_cast<float>(texture->Width()),
                        static_cast<float>(texture->Height())},
                       0, Flip::None, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
}

}  // namespace engine
