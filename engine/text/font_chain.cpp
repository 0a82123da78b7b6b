/*
 * Opens a list of faces through the font registry and cuts UTF-8 text into pieces that one face
 * can draw. Split picks a face for each code point, joins neighbours with the same face, and names
 * each run's script once its text is complete. Script and direction are settings of the TTF_Font,
 * which the registry shares between chains, so PrepareShaping has to run before each measuring or
 * drawing. The chain only borrows its fonts and must not be used after the registry has closed
 * them.
 */
#include "engine/text/font_chain.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace engine {

namespace {

// The two joiners, U+200C and U+200D, are format characters and not marks, so they are tested by
// value.
bool StaysWithBase(UChar32 c) {
  const int8_t type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK ||
         c == 0x200C || c == 0x200D || u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR);
}

bool IsCommon(UScriptCode script) {
  return script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN;
}

bool IsArabicPresentationForm(UChar32 c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

// The script a run is shaped with: that of its first letter of a script of its own.
std::string ScriptOf(std::string_view utf8) {
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const int32_t length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    // U8_NEXT moves i past the sequence it read, so the loop has no step of its own; ill-formed
    // bytes give a negative c.
    U8_NEXT(s, i, length, c);
    if (c < 0) continue;
    // Already in their final shapes: shaping them as Arabic again must not join or mirror.
    if (IsArabicPresentationForm(c)) return "Zyyy";
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    // In "1. " followed by Thai text, the digit, full stop and space are common and passed over,
    // and the first Thai letter gives "Thai".
    if (U_SUCCESS(status) && !IsCommon(script)) return uscript_getShortName(script);
  }
  return "Zyyy";
}

}  // namespace

FontChain::FontChain(std::string_view fontName, FontStyle style, int pixelSize) : pixelSize_(pixelSize) {
  FontRegistry& registry = FontRegistry::Instance();
  std::vector<std::string> names;
  // The canonical name goes first so that a fallback equal to it is skipped: "Loma" is followed by
  // the other five fallbacks, "Arial" becomes Liberation Sans followed by all six.
  names.push_back(registry.Canonical(fontName).value_or(std::string(FontRegistry::kDefaultFont)));
  for (const std::string& f : registry.Fallbacks())
    if (std::find(names.begin(), names.end(), f) == names.end()) names.push_back(f);
  // Open the text's own font through its given name, so an unknown name is reported once.
  bool first = true;
  for (const std::string& name : names) {
    TTF_Font* font = registry.Open(first ? fontName : std::string_view(name), style, pixelSize);
    first = false;
    // Skipping the name along with the font keeps fonts_ and names_ matched by index. If the
    // text's own font fails, index 0 is a fallback.
    if (!font) continue;
    fonts_.push_back(font);
    names_.push_back(name);
  }
}

int FontChain::FontFor(char32_t codePoint) const {
  for (int i = 0; i < size(); ++i)
    if (TTF_GlyphIsProvided32(Font(i), codePoint)) return i;
  return -1;
}

std::vector<TextRun> FontChain::Split(std::string_view utf8) const {
  std::vector<TextRun> runs;
  // Past this check index 0 exists, which the max(0, ...) below depends on.
  if (empty()) return runs;
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const int32_t length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    std::string piece;
    if (c < 0) {
      // The replacement's three bytes go into the run, so its text is well-formed whatever came
      // in.
      c = 0xFFFD;
      piece = "\xEF\xBF\xBD";
    } else {
      piece.assign(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    int font = -1;
    if (!runs.empty()) {
      UErrorCode status = U_ZERO_ERROR;
      const UScriptCode script = uscript_getScript(c, &status);
      // A mark stays even if the font lacks it, since it can only be shaped together with its base
      // in one run. A common character stays only if the font has its glyph: after Thai text in
      // Loma, a space Loma has does not switch to DejaVu Sans, which comes earlier in the chain.
      if (StaysWithBase(c) ||
          (U_SUCCESS(status) && IsCommon(script) && TTF_GlyphIsProvided32(Font(runs.back().font), c)))
        font = runs.back().font;
    }
    if (font < 0) font = std::max(0, FontFor(static_cast<char32_t>(c)));
    if (runs.empty() || runs.back().font != font) runs.push_back({font, "", ""});
    runs.back().text += piece;
  }
  // Done last because a run may open with punctuation and meet its first letter later.
  for (TextRun& r : runs) r.script = ScriptOf(r.text);
  return runs;
}

void FontChain::PrepareShaping(const TextRun& run) const {
  TTF_Font* font = Font(run.font);
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  // Script codes have four letters; a run built without one is shaped as common script.
  TTF_SetFontScriptName(font, run.script.size() == 4 ? run.script.c_str() : "Zyyy");
}

int FontChain::Width(const TextRun& run) const {
  // Font() does not check its index, so a run that does not fit this chain measures 0 here.
  if (run.text.empty() || run.font < 0 || run.font >= size()) return 0;
  PrepareShaping(run);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(Font(run.font), run.text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int FontChain::Width(const std::vector<TextRun>& runs) const {
  int total = 0;
  for (const TextRun& r : runs) total += Width(r);
  return total;
}

}  // namespace engine
