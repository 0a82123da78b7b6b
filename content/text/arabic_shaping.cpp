/*
 * Turns UTF-8 text into the order and letter forms to be drawn, using ICU on UTF-16.
 * ShapeArabicForDisplay decodes the text, takes each line through Shape and then Reorder, and
 * encodes the result. Shaping comes first because it is told to expect logical order, which
 * reordering gives up. When ICU fails on a line, that step returns its input unchanged.
 */
#include "content/text/arabic_shaping.h"

#include <memory>
#include <vector>

#include <unicode/ubidi.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

namespace content {
namespace {

std::u16string FromUtf8(std::string_view text) {
  // One unit per input byte is enough, as four bytes give at most a surrogate pair; the extra unit
  // leaves room for a terminator.
  std::u16string out(text.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return std::u16string();
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string ToUtf8(const std::u16string& text) {
  // A UTF-16 unit needs at most three bytes, and a surrogate pair takes four for its two units.
  std::string out(text.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return std::string();
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::u16string Shape(const std::u16string& line) {
  if (line.empty()) return line;
  const uint32_t options = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
  UErrorCode status = U_ZERO_ERROR;
  int32_t need = u_shapeArabic(line.data(), static_cast<int32_t>(line.size()), nullptr, 0, options, &status);
  // Asking without a buffer reports an overflow along with the length, so that status is the
  // expected one here.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return line;
  std::u16string out(static_cast<std::size_t>(need), u'\0');
  status = U_ZERO_ERROR;
  int32_t length = u_shapeArabic(line.data(), static_cast<int32_t>(line.size()), out.data(), need, options, &status);
  if (U_FAILURE(status)) return line;
  out.resize(static_cast<std::size_t>(length));
  return out;
}

struct BidiClose {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

std::u16string Reorder(const std::u16string& line) {
  if (line.empty()) return line;
  std::unique_ptr<UBiDi, BidiClose> bidi(ubidi_open());
  if (!bidi) return line;
  UErrorCode status = U_ZERO_ERROR;
  // The base direction is right-to-left even for a line that starts with Latin letters.
  ubidi_setPara(bidi.get(), line.data(), static_cast<int32_t>(line.size()), UBIDI_RTL, nullptr, &status);
  if (U_FAILURE(status)) return line;
  std::u16string out(line.size(), u'\0');
  // Removing controls only shortens the line and mirroring swaps characters in place, so its own
  // length is enough.
  int32_t length = ubidi_writeReordered(bidi.get(), out.data(), static_cast<int32_t>(out.size()),
                                        UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
  if (U_FAILURE(status)) return line;
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace

std::string ShapeArabicForDisplay(std::string_view text) {
  std::u16string all = FromUtf8(text);
  std::u16string result;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = all.find(u'\n', begin);
    // Text ending in "\n" gives an empty last line here, which keeps the final break.
    std::u16string line = all.substr(begin, end == std::u16string::npos ? std::u16string::npos : end - begin);
    result += Reorder(Shape(line));
    if (end == std::u16string::npos) break;
    result += u'\n';
    begin = end + 1;
  }
  return ToUtf8(result);
}

}  // namespace content
