#pragma once
// Lays a UTF-8 text out in a rectangle of design pixels: explicit "\n" lines, wrapping at
// line-break opportunities (between words, between CJK characters, Thai by dictionary),
// horizontal and vertical alignment, overflow or truncation, line spacing, and a best-fit
// size between a minimum and a maximum.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/text_anchor.h"
#include "engine/render/renderer.h"
#include "engine/scene/math_types.h"
#include "engine/text/font_chain.h"
#include "engine/text/font_registry.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

template <>
struct EnumNames<HorizontalWrapMode> {
  static constexpr std::pair<HorizontalWrapMode, std::string_view> values[] = {
      {HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"}};
};
template <>
struct EnumNames<VerticalWrapMode> {
  static constexpr std::pair<VerticalWrapMode, std::string_view> values[] = {
      {VerticalWrapMode::Truncate, "Truncate"}, {VerticalWrapMode::Overflow, "Overflow"}};
};

struct TextStyle {
  std::string font;  // a registered font name; empty or unknown: the default face
  int fontSize = 14;  // pixels
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  // The largest size in [minSize, maxSize] at which the whole text fits the rectangle
  // (minSize when none does); fontSize is then not used.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  // Lines are given in visual order, right to left: a wrapped line keeps its right end.
  bool rightToLeft = false;

  bool operator==(const TextStyle&) const = default;
};

struct LayoutLine {
  std::vector<TextRun> runs;
  float x = 0;         // left edge, from the rectangle's left
  float baseline = 0;  // from the rectangle's top, y down
  int width = 0;
};

struct TextLayout {
  int fontSize = 0;  // the size laid out with (the best fit's choice)
  int ascent = 0;    // above the baseline, over every font the lines use
  int descent = 0;   // below it
  int lineHeight = 0;  // baseline to baseline
  std::vector<LayoutLine> lines;
  RectF bounds;  // what the lines cover, from the rectangle's top-left
  // Every line is shown and none is wider or lower than the rectangle.
  bool fits = true;
};

// Laid out with the style's font chain; a chain that cannot be opened gives no lines.
TextLayout LayoutText(std::string_view text, const TextStyle& style, float width, float height);

}  // namespace engine
