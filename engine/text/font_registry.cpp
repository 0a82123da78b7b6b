/*
 * Turns a font name, style and pixel size into an open SDL_ttf font. Open maps the name to a known
 * face, looks in its cache, and on a miss has Resolve find a file: first the face's listed paths,
 * then fontconfig. Styles with no file of their own are drawn from a nearer one with synthetic
 * bold or slant. The registry owns the fonts it opens, callers get plain pointers, and each
 * problem is logged once.
 */
#include "engine/text/font_registry.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/log/log_store.h"

namespace engine {

namespace {

// Lower case without spaces, dashes, underscores and a font-file ending.
std::string Key(std::string_view name) {
  // "Liberation-Sans.TTF" becomes "liberationsans": lower-casing comes first, so the ending is
  // recognised in either case.
  std::string s;
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    // tolower is undefined for negative values other than EOF, and a char from UTF-8 text can be
    // negative, hence the cast to unsigned char.
    s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  for (std::string_view ending : {".ttf", ".otf"})
    if (s.size() > ending.size() && s.compare(s.size() - ending.size(), ending.size(), ending) == 0)
      s.resize(s.size() - ending.size());
  return s;
}

bool IsFile(const std::string& path) {
  // With an error_code the check does not throw; a path that cannot be examined counts as no file.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The styles a style may be drawn from, nearest first.
std::vector<FontStyle> Substitutes(FontStyle s) {
  switch (s) {
    case FontStyle::Normal: return {FontStyle::Normal};
    case FontStyle::Bold: return {FontStyle::Bold, FontStyle::Normal};
    case FontStyle::Italic: return {FontStyle::Italic, FontStyle::Normal};
    case FontStyle::BoldAndItalic:
      return {FontStyle::BoldAndItalic, FontStyle::Bold, FontStyle::Italic, FontStyle::Normal};
  }
  return {FontStyle::Normal};
}

// Asks for synthesis only of what the file lacks: bold italic drawn from a bold file gives
// syntheticBold false and syntheticItalic true.
FontFile WithSynthesis(std::string path, FontStyle wanted, bool fileBold, bool fileItalic) {
  return {std::move(path), IsBold(wanted) && !fileBold, IsItalic(wanted) && !fileItalic};
}

}  // namespace

FontRegistry& FontRegistry::Instance() {
  static FontRegistry registry;
  return registry;
}

FontRegistry::FontRegistry() {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  const std::string liberation = "/usr/share/fonts/truetype/liberation/";
  const std::string tlwg = "/usr/share/fonts/opentype/tlwg/";
  const std::string kacst = "/usr/share/fonts/truetype/kacst-one/";
  // Each face lists its name, aliases, fontconfig family and four files. The files are indexed by
  // the numeric value of FontStyle, so their order (regular, bold, italic, bold italic) must match
  // the enum. An empty path means the face has no file for that style.
  faces_ = {
      {"DejaVu Sans",
       {},
       "DejaVu Sans",
       {dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf", dejavu + "DejaVuSans-Oblique.ttf",
        dejavu + "DejaVuSans-BoldOblique.ttf"}},
      // The "Arial" role: metric-compatible, free.
      {"Liberation Sans",
       {"Arial"},
       "Liberation Sans",
       {liberation + "LiberationSans-Regular.ttf", liberation + "LiberationSans-Bold.ttf",
        liberation + "LiberationSans-Italic.ttf", liberation + "LiberationSans-BoldItalic.ttf"}},
      {"Droid Sans Fallback",
       {},
       "Droid Sans Fallback",
       {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", "", "", ""}},
      // Droid Sans Fallback has Hangul jamo but not the syllables.
      {"Guseul", {}, "Guseul", {"/usr/share/fonts/truetype/alee/Guseul.ttf", "", "", ""}},
      {"Loma",
       {},
       "Loma",
       {tlwg + "Loma.otf", tlwg + "Loma-Bold.otf", tlwg + "Loma-Oblique.otf", tlwg + "Loma-BoldOblique.otf"}},
      {"Lohit Devanagari",
       {},
       "Lohit Devanagari",
       {"/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf", "", "", ""}},
      {"KacstOne", {}, "KacstOne", {kacst + "KacstOne.ttf", kacst + "KacstOne-Bold.ttf", "", ""}},
  };
  // Order is preference: FontChain takes the first face that has a glyph, so DejaVu Sans wins
  // wherever it has one. The names must be spelled as in faces_, because FontChain compares them
  // with canonical names to drop duplicates.
  fallbacks_ = {"DejaVu Sans", "Droid Sans Fallback", "Guseul", "Loma", "Lohit Devanagari", "KacstOne"};
}

const FontRegistry::Face* FontRegistry::FindFace(std::string_view name) const {
  const std::string key = Key(name);
  // A name made only of spaces, dashes or underscores ends up empty and matches no face.
  if (key.empty()) return nullptr;
  for (const Face& f : faces_) {
    // Both sides go through Key, so "arial.ttf" matches the alias "Arial" and finds Liberation
    // Sans. The pointer returned leads into faces_ and holds only while that list is unchanged.
    if (Key(f.name) == key) return &f;
    for (const std::string& alias : f.aliases)
      if (Key(alias) == key) return &f;
  }
  return nullptr;
}

std::optional<std::string> FontRegistry::Canonical(std::string_view name) const {
  const Face* f = FindFace(name);
  if (!f) return std::nullopt;
  return f->name;
}

std::optional<std::string> FontRegistry::FontconfigFile(const Face& face, FontStyle style) const {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.fontconfigFamily.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, IsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, IsItalic(style) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // fontconfig needs both substitution steps before FcFontMatch; they apply the configured rules
  // and fill in the properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<std::string> out;
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  // fontconfig always answers with something; only the face's own family is taken.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    // A font can carry several family names, for example in different languages, so the loop tries
    // each until one matches.
    if (Key(reinterpret_cast<const char*>(family)) == Key(face.fontconfigFamily)) {
      // The file string belongs to match, so it is copied into out before match is destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) out = reinterpret_cast<const char*>(file);
      break;
    }
  }
  FcPatternDestroy(match);
  return out;
}

std::optional<FontFile> FontRegistry::Resolve(std::string_view name, FontStyle style) {
  const Face* face = FindFace(name);
  if (!face) return std::nullopt;
  // A listed file of a lesser style is taken before fontconfig is asked. Droid Sans Fallback in
  // bold has an empty bold path, so the regular file is used with syntheticBold true.
  for (FontStyle s : Substitutes(style)) {
    const std::string& path = face->files[static_cast<int>(s)];
    if (IsFile(path)) return WithSynthesis(path, style, IsBold(s), IsItalic(s));
  }
  if (auto file = FontconfigFile(*face, style); file && IsFile(*file)) {
    // Without a look at the file's own weight and slant, take it as it is.
    return FontFile{*file, false, false};
  }
  return std::nullopt;
}

TTF_Font* FontRegistry::Open(std::string_view name, FontStyle style, int pixelSize) {
  // Clamping before the cache key is built lets all sizes above the limit share one font, and
  // turns 0 or a negative size into 1.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  std::optional<std::string> canonical = Canonical(name);
  if (!canonical) {
    const std::string text(name);
    // operator[] adds a false entry for a new name, so the first use warns and later ones stay
    // silent. An empty name gets the default font without a warning.
    if (!name.empty() && !reported_[text]) {
      reported_[text] = true;
      LogStore::Instance().Add(LogSeverity::Warn, "font: \"" + text + "\" is not a known font; using " +
                                                     std::string(kDefaultFont));
    }
    canonical = std::string(kDefaultFont);
  }
  // The key holds the canonical name, so "Arial" and "Liberation Sans" share a font. It holds the
  // requested style and not the file's, because synthetic styles are set on the TTF_Font itself:
  // regular and bold from the same file need two fonts.
  const auto key = std::make_tuple(*canonical, static_cast<int>(style), pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();

  if (!TTF_WasInit() && TTF_Init() != 0) {
    LogStore::Instance().Add(LogSeverity::Error, std::string("font: SDL_ttf cannot start: ") + TTF_GetError());
    return nullptr;
  }
  const std::optional<FontFile> file = Resolve(*canonical, style);
  TTF_Font* font = file ? TTF_OpenFont(file->path.c_str(), pixelSize) : nullptr;
  if (!font) {
    // Reported once per face and style, whatever the size. The failure is not stored in open_, so
    // the next call tries the file again.
    const std::string what = *canonical + "/" + std::to_string(static_cast<int>(style));
    if (!reported_[what]) {
      reported_[what] = true;
      LogStore::Instance().Add(LogSeverity::Error,
                               "font: cannot open " + *canonical +
                                   (file ? " from " + file->path + ": " + TTF_GetError() : ": not installed"));
    }
    return nullptr;
  }
  int flags = TTF_STYLE_NORMAL;
  if (file->syntheticBold) flags |= TTF_STYLE_BOLD;
  if (file->syntheticItalic) flags |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(font, flags);
  // From here the map owns the font; the pointer returned is valid until CloseAll.
  open_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
  return font;
}

// Every pointer handed out by Open is invalid after this, including those inside a FontChain, so
// chains have to be built again. reported_ is kept, so old problems are not logged a second time.
void FontRegistry::CloseAll() { open_.clear(); }

}  // namespace engine
