#pragma once
// A text's font followed by the fallback faces, all at one size and style. A line is split
// into runs, each drawn by the first font of the chain that has its code points; each run
// is shaped on its own (HarfBuzz through SDL_ttf, with the run's script, left to right) and
// the runs stand side by side on one baseline.
//
// Right-to-left text arrives shaped and in visual order, so nothing here reorders: Arabic
// presentation forms are shaped as common-script glyphs, left to right.

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_registry.h"

namespace engine {

struct TextRun {
  int font = 0;        // index in the chain
  std::string text;    // UTF-8
  std::string script;  // ISO 15924 code the run is shaped with ("Latn", "Thai", "Zyyy" ...)
  bool operator==(const TextRun&) const = default;
};

class FontChain {
 public:
  // Fonts that cannot be opened are left out; the chain may then be empty.
  FontChain(std::string_view fontName, FontStyle style, int pixelSize);

  int size() const { return static_cast<int>(fonts_.size()); }
  bool empty() const { return fonts_.empty(); }
  int pixelSize() const { return pixelSize_; }
  TTF_Font* Font(int index) const { return fonts_[static_cast<std::size_t>(index)]; }
  const std::string& FaceName(int index) const { return names_[static_cast<std::size_t>(index)]; }

  // The first font that has a glyph for the code point; -1 when none has.
  int FontFor(char32_t codePoint) const;
  // Runs of one font each. A combining mark (and a joiner or variation selector) stays
  // with the character before it; spaces and punctuation stay in the run they follow when
  // its font has them. Code points no font has go to the first font (its missing glyph).
  // Ill-formed UTF-8 reads as U+FFFD.
  std::vector<TextRun> Split(std::string_view utf8) const;

  // Shaped advance width in pixels.
  int Width(const TextRun& run) const;
  int Width(const std::vector<TextRun>& runs) const;
  // Sets the run's script and direction on its font, before it is measured or drawn.
  void PrepareShaping(const TextRun& run) const;

 private:
  std::vector<TTF_Font*> fonts_;
  std::vector<std::string> names_;
  int pixelSize_ = 0;
};

}  // namespace engine
