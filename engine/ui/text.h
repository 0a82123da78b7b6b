#pragma once
// Text: a graphic that shows a text laid out in its rect transform's rectangle, one text
// pixel per canvas unit, in the graphic's colour. Its glyph texture is remade only when
// the text, the style or the rectangle's size changes.

#include <memory>

#include "engine/text/text_block.h"
#include "engine/text/text_properties.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic, public TextProperties {
 public:
  // "Text": color, raycastTarget and the text fields (text, font, fontSize, fontStyle,
  // alignment, horizontalOverflow, verticalOverflow, lineSpacing, resizeTextForBestFit,
  // resizeTextMinSize, resizeTextMaxSize, rightToLeft).
  static void Register();

  TextStyle style() const { return StyleIn(color_); }
  // The block as it is drawn now, sized to the rectangle.
  const TextBlock& block() const;
  std::shared_ptr<Texture> mainTexture() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) const override;

 private:
  mutable TextBlock block_;
};

}  // namespace engine
