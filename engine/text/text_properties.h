#pragma once
// What every text component holds and reads from templates besides its colour: the text
// and the parts of its style. The scene's TextRenderer and the canvas's Text share it, so
// both read the same fields under the same names.

#include <string>

#include "engine/template/component_registry.h"
#include "engine/text/text_layout.h"

namespace engine {

class TextProperties {
 public:
  virtual ~TextProperties() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  // The style, in the owner's colour.
  TextStyle StyleIn(Color color) const;
  // Takes every part of the style but its colour, which the owner keeps.
  void SetStyleParts(const TextStyle& style);

 protected:
  // Calls `registerType` with the fields text, font, fontSize, fontStyle, alignment,
  // horizontalOverflow, verticalOverflow, lineSpacing, resizeTextForBestFit,
  // resizeTextMinSize, resizeTextMaxSize and rightToLeft, and returns what it returns.
  template <class Register>
  static decltype(auto) WithTextFields(Register&& registerType) {
    using P = TextProperties;
    return registerType(Field("text", &P::text_), Field("font", &P::font_), Field("fontSize", &P::fontSize_),
                        Field("fontStyle", &P::fontStyle_), Field("alignment", &P::alignment_),
                        Field("horizontalOverflow", &P::horizontalOverflow_),
                        Field("verticalOverflow", &P::verticalOverflow_), Field("lineSpacing", &P::lineSpacing_),
                        Field("resizeTextForBestFit", &P::bestFit_), Field("resizeTextMinSize", &P::minSize_),
                        Field("resizeTextMaxSize", &P::maxSize_), Field("rightToLeft", &P::rightToLeft_));
  }

  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  bool rightToLeft_ = false;
};

}  // namespace engine
