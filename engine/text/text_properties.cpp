/*
 * Copies the style fields between the component's members and a TextStyle, one method for each
 * direction. Both must list the same fields: one missing from StyleIn would silently take
 * TextStyle's default, and one missing from SetStyleParts would keep its old value.
 */
#include "engine/text/text_properties.h"

namespace engine {

TextStyle TextProperties::StyleIn(Color color) const {
  TextStyle s;
  s.font = font_;
  s.fontSize = fontSize_;
  s.fontStyle = fontStyle_;
  s.color = color;
  s.alignment = alignment_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.lineSpacing = lineSpacing_;
  s.bestFit = bestFit_;
  s.minSize = minSize_;
  s.maxSize = maxSize_;
  s.rightToLeft = rightToLeft_;
  return s;
}

void TextProperties::SetStyleParts(const TextStyle& s) {
  font_ = s.font;
  fontSize_ = s.fontSize;
  fontStyle_ = s.fontStyle;
  alignment_ = s.alignment;
  horizontalOverflow_ = s.horizontalOverflow;
  verticalOverflow_ = s.verticalOverflow;
  lineSpacing_ = s.lineSpacing;
  bestFit_ = s.bestFit;
  minSize_ = s.minSize;
  maxSize_ = s.maxSize;
  rightToLeft_ = s.rightToLeft;
}

}  // namespace engine
