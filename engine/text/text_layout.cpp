/*
 * Computes where each line and font run of a text goes inside a rectangle. LayoutText settles the
 * pixel size, by repeated trial layouts when best fit is on, and LayoutAtSize does the work for
 * one size: it opens a font chain, has WrapLines break the text, then derives metrics, alignment
 * and bounds. WrapLines measures with that same chain, so its widths agree with those of the final
 * runs. Nothing is kept between calls.
 */
#include "engine/text/text_layout.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// On success `cut` is the number of bytes to drop: 1 for a space or tab, 3 for the ideographic
// space in UTF-8. Otherwise it is left alone.
bool EndsWithSpace(const std::string& s, std::size_t& cut) {
  if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
    cut = 1;
    return true;
  }
  if (s.size() >= 3 && s.compare(s.size() - 3, 3, "\xE3\x80\x80") == 0) {  // ideographic space
    cut = 3;
    return true;
  }
  return false;
}

std::string TrimEnd(std::string s) {
  std::size_t cut = 0;
  while (EndsWithSpace(s, cut)) s.resize(s.size() - cut);
  return s;
}

std::string TrimStart(std::string s) {
  std::size_t i = 0;
  // i never passes s.size(), and compare at exactly the end is legal and simply does not match.
  while (true) {
    if (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
      ++i;
    } else if (s.compare(i, 3, "\xE3\x80\x80") == 0) {
      i += 3;
    } else {
      break;
    }
  }
  return s.substr(i);
}

// The paragraph cut at its line-break opportunities; each piece keeps its trailing spaces.
std::vector<std::string> BreakPieces(const std::string& paragraph) {
  std::vector<std::string> pieces;
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(paragraph);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  // Without a break iterator the paragraph stays one piece: it cannot wrap, but no text is lost.
  if (U_FAILURE(status) || !it) return {paragraph};
  it->setText(u);
  int32_t start = it->first();
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
    std::string piece;
    // ICU boundaries count UTF-16 units, not bytes of `paragraph`, so each piece is cut from `u`
    // and converted back.
    u.tempSubStringBetween(start, end).toUTF8String(piece);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::vector<std::string> Paragraphs(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    // n newlines give n + 1 paragraphs: "a\n" yields "a" and an empty one.
    const std::size_t nl = text.find('\n', start);
    std::string p(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (!p.empty() && p.back() == '\r') p.pop_back();
    out.push_back(std::move(p));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

struct Laid {
  std::vector<std::string> lines;
  int widest = 0;
};

// Greedy filling; a piece wider than the rectangle gets a line of its own.
Laid WrapLines(std::string_view text, const TextStyle& style, const FontChain& chain, float width) {
  Laid laid;
  auto measure = [&](const std::string& s) { return chain.Width(chain.Split(s)); };
  auto emit = [&](std::string line) {
    line = style.rightToLeft ? TrimStart(TrimEnd(std::move(line))) : TrimEnd(std::move(line));
    laid.widest = std::max(laid.widest, measure(line));
    laid.lines.push_back(std::move(line));
  };
  for (const std::string& paragraph : Paragraphs(text)) {
    if (style.horizontalOverflow == HorizontalWrapMode::Overflow || paragraph.empty()) {
      emit(paragraph);
      continue;
    }
    std::vector<std::string> pieces = BreakPieces(paragraph);
    // In visual right-to-left order the first words read are at the end.
    if (style.rightToLeft) std::reverse(pieces.begin(), pieces.end());
    std::string line;
    for (const std::string& piece : pieces) {
      // Pieces "a ", "b ", "c" arrive reversed when right to left, so each is put in front: "c",
      // then "b c". If "a b c" is too wide, "b c" is emitted first and "a " starts the next line.
      std::string candidate = style.rightToLeft ? piece + line : line + piece;
      // Spaces at the line's end do not count, so a word still fits when just its trailing space
      // would cross the edge.
      const std::string measured = style.rightToLeft ? TrimStart(TrimEnd(candidate)) : TrimEnd(candidate);
      // An empty line takes any piece; otherwise an overwide first piece would emit a blank line
      // before it.
      if (line.empty() || static_cast<float>(measure(measured)) <= width) {
        line = std::move(candidate);
      } else {
        emit(std::move(line));
        line = piece;
      }
    }
    emit(std::move(line));
  }
  return laid;
}

TextLayout LayoutAtSize(std::string_view text, const TextStyle& style, int size, float width, float height) {
  TextLayout out;
  out.fontSize = size;
  const FontChain chain(style.font, style.fontStyle, size);
  if (chain.empty()) {
    out.fits = text.empty();
    return out;
  }
  if (text.empty()) return out;
  const Laid laid = WrapLines(text, style, chain, width);

  std::vector<std::vector<TextRun>> runs;
  std::vector<bool> used(static_cast<std::size_t>(chain.size()), false);
  // The first font counts even if no run uses it, so blank lines have a height.
  used[0] = true;
  for (const std::string& line : laid.lines) {
    runs.push_back(chain.Split(line));
    for (const TextRun& r : runs.back()) used[static_cast<std::size_t>(r.font)] = true;
  }
  for (int i = 0; i < chain.size(); ++i) {
    if (!used[static_cast<std::size_t>(i)]) continue;
    out.ascent = std::max(out.ascent, TTF_FontAscent(chain.Font(i)));
    // SDL_ttf gives the descent as a negative number: ascent 12 and descent -3 make a box of 15.
    out.descent = std::max(out.descent, -TTF_FontDescent(chain.Font(i)));
  }
  const int box = out.ascent + out.descent;
  out.lineHeight = std::max(0, static_cast<int>(std::lround(box * style.lineSpacing)));

  std::size_t shown = runs.size();
  if (style.verticalOverflow == VerticalWrapMode::Truncate) {
    shown = 0;
    // The last line needs its box, not a full line height. With box 15, line height 18 and height
    // 40, the lines end at 15, 33 and 51, so two are shown.
    while (shown < runs.size() && static_cast<float>(static_cast<int>(shown) * out.lineHeight + box) <= height)
      ++shown;
  }
  const int contentHeight = shown == 0 ? 0 : static_cast<int>(shown - 1) * out.lineHeight + box;
  const int allHeight = runs.empty() ? 0 : static_cast<int>(runs.size() - 1) * out.lineHeight + box;
  // Judged on all lines, not the shown ones; otherwise truncation would make every size seem to
  // fit vertically.
  out.fits = static_cast<float>(laid.widest) <= width && static_cast<float>(allHeight) <= height;

  // Anchors are numbered row by row: 5 gives column 2 and row 1, the middle right.
  const int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
  float top = 0;
  // Content taller than the rectangle sticks out on both sides: height 30 with content 45 starts
  // at -8.
  if (row == 1) top = std::floor((height - static_cast<float>(contentHeight)) / 2);
  if (row == 2) top = height - static_cast<float>(contentHeight);
  float left = 0, right = 0;
  for (std::size_t i = 0; i < shown; ++i) {
    LayoutLine line;
    line.width = chain.Width(runs[i]);
    line.runs = std::move(runs[i]);
    const float spare = width - static_cast<float>(line.width);
    line.x = column == 0 ? 0 : column == 1 ? std::floor(spare / 2) : spare;
    line.baseline = top + static_cast<float>(out.ascent + static_cast<int>(i) * out.lineHeight);
    // The first line seeds both edges, since starting from 0 would stretch the bounds of centred
    // or right-aligned text.
    left = i == 0 ? line.x : std::min(left, line.x);
    right = i == 0 ? line.x + static_cast<float>(line.width) : std::max(right, line.x + static_cast<float>(line.width));
    out.lines.push_back(std::move(line));
  }
  if (shown > 0) out.bounds = {left, top, right - left, static_cast<float>(contentHeight)};
  return out;
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style, float width, float height) {
  auto clamp = [](int size) { return std::clamp(size, 1, FontRegistry::kMaxPixelSize); };
  if (!style.bestFit) return LayoutAtSize(text, style, clamp(style.fontSize), width, height);
  int lo = clamp(style.minSize);
  // A maximum below the minimum leaves the minimum as the one candidate.
  int hi = std::max(lo, clamp(style.maxSize));
  int best = lo;
  // Larger sizes fit no better, so the largest that fits is found by halving.
  while (lo <= hi) {
    // For 10 to 40 the first trial is 25; if it fits, the search goes on in 26 to 40. At most five
    // trials cover the 31 sizes.
    const int mid = lo + (hi - lo) / 2;
    if (LayoutAtSize(text, style, mid, width, height).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return LayoutAtSize(text, style, best, width, height);
}

}  // namespace engine
