#pragma once
// TextRenderer: a text in the scene, its rectangle (`size`, in local units, one text pixel
// per unit) centred on the object's position, sorted with the sprites.

#include <string>

#include "engine/render/renderer_component.h"
#include "engine/text/text_block.h"

namespace engine {

class TextRenderer : public RendererComponent {
 public:
  // Registers "TextRenderer" with its template fields: enabled, text, font, fontSize,
  // fontStyle, color, alignment, horizontalOverflow, verticalOverflow, lineSpacing,
  // resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, rightToLeft, size,
  // sortingLayerName, sortingOrder.
  static void Register();

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  TextStyle style() const;
  void SetStyle(const TextStyle& style);
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

  // The block as it is drawn now.
  const TextBlock& block() const;

  Bounds bounds() const override;
  void Draw(const Camera& camera, Renderer& renderer) const override;

 private:
  std::string text_;
  // The style's parts, one template field each.
  std::string font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  Color color_ = Color::White();
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  bool rightToLeft_ = false;
  Vector2 size_{160, 30};
  mutable TextBlock block_;
};

}  // namespace engine
