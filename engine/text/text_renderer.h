#pragma once
// TextRenderer: a text in the scene, its rectangle (`size`, in local units, one text pixel
// per unit) centred on the object's position, sorted with the sprites.

#include <string>

#include "engine/render/renderer_component.h"
#include "engine/text/text_block.h"
#include "engine/text/text_properties.h"

namespace engine {

class TextRenderer : public RendererComponent, public TextProperties {
 public:
  // Registers "TextRenderer" with its template fields: enabled, text, font, fontSize,
  // fontStyle, color, alignment, horizontalOverflow, verticalOverflow, lineSpacing,
  // resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, rightToLeft, size,
  // sortingLayerName, sortingOrder.
  static void Register();

  TextStyle style() const { return StyleIn(color_); }
  void SetStyle(const TextStyle& style) {
    SetStyleParts(style);
    color_ = style.color;
  }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

  // The block as it is drawn now.
  const TextBlock& block() const;

  Bounds bounds() const override;
  void Draw(const Camera& camera, Renderer& renderer) const override;

 private:
  Color color_ = Color::White();
  Vector2 size_{160, 30};
  mutable TextBlock block_;
};

}  // namespace engine
