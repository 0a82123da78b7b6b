#pragma once
// A text in a rectangle: its layout and a texture of its glyphs, both kept until the text,
// the style or the rectangle's size changes. The glyphs are white with their coverage as
// alpha, so the colour (and any fade) is a tint when drawn and a change of colour costs no
// new texture. Main thread only (SDL_ttf).
//
// Usable without a scene: the scene's TextRenderer and UI texts both wrap one.

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/text/text_layout.h"

namespace engine {

class TextBlock {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const TextStyle& style() const { return style_; }
  void SetStyle(const TextStyle& style);
  // The rectangle's size in design pixels.
  float width() const { return width_; }
  float height() const { return height_; }
  void SetSize(float width, float height);

  const TextLayout& Layout() const;
  // The glyphs of the laid-out lines; null when nothing is drawn. The texture's top-left
  // sits at TextureOffset() from the rectangle's top-left.
  std::shared_ptr<Texture> Render() const;
  Vector2 TextureOffset() const;
  // Times the texture was made (a cache that works makes it once).
  int renders() const { return renders_; }

  // Draws into a design-space rectangle of the block's size, tinted with the style's
  // colour times `tint`.
  void Draw(Renderer& renderer, Vector2 topLeft, Color tint = Color::White()) const;

  // A texture side never exceeds this; what lies beyond is cut off.
  static constexpr int kMaxTextureSide = 4096;
  // Glyphs may reach past their advance (italics, overhangs): the texture has this margin.
  static int Margin(int fontSize) { return fontSize / 4 + 1; }

 private:
  void Invalidate();

  std::string text_;
  TextStyle style_;
  float width_ = 160;
  float height_ = 30;
  mutable bool laidOut_ = false;
  mutable TextLayout layout_;
  mutable bool rendered_ = false;
  mutable std::shared_ptr<Texture> texture_;
  mutable int renders_ = 0;
};

}  // namespace engine
