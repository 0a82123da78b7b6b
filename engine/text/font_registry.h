#pragma once
// The fonts texts may name, resolved to installed files and opened at sizes on demand.
//
// Names come from templates and content tables, so a name is only ever looked up among the
// registered faces (letter case, spaces, dashes and a ".ttf"/".otf" ending ignored: "Arial.ttf"
// is "Arial"); it never becomes a path. A face's file is its Debian path when that exists,
// else what fontconfig matches for its family (accepted only when the family is the same).
// Sizes are in pixels. Main thread only.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/enum_names.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

template <>
struct EnumNames<FontStyle> {
  static constexpr std::pair<FontStyle, std::string_view> values[] = {{FontStyle::Normal, "Normal"},
                                                                      {FontStyle::Bold, "Bold"},
                                                                      {FontStyle::Italic, "Italic"},
                                                                      {FontStyle::BoldAndItalic, "BoldAndItalic"}};
};

inline bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
inline bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }

// An installed file for a face in a style; a style the face has no file for is drawn from
// another file of the face with SDL_ttf's synthetic bold or italic.
struct FontFile {
  std::string path;
  bool syntheticBold = false;
  bool syntheticItalic = false;
};

class FontRegistry {
 public:
  // The face a text without a (known) font name uses.
  static constexpr std::string_view kDefaultFont = "DejaVu Sans";
  // Sizes outside 1..kMaxPixelSize are taken as the nearest of the two.
  static constexpr int kMaxPixelSize = 1000;

  static FontRegistry& Instance();

  // The registered face a name stands for ("Arial.ttf" -> "Liberation Sans"); nothing for
  // a name that is not registered (paths included).
  std::optional<std::string> Canonical(std::string_view name) const;
  // The file of a registered face in a style; nothing when the name is unknown or the face
  // is not installed.
  std::optional<FontFile> Resolve(std::string_view name, FontStyle style);
  // The face opened at a pixel size, cached for the life of the registry. An unknown name
  // logs a warning and opens the default face; null (and an error, once) when nothing can
  // be opened.
  TTF_Font* Open(std::string_view name, FontStyle style, int pixelSize);

  // The faces tried after a text's own, in order, for code points it lacks: Latin, Greek
  // and Cyrillic, then Chinese and Japanese, Korean, Thai, Devanagari, Arabic.
  const std::vector<std::string>& Fallbacks() const { return fallbacks_; }

  // Closes every opened font (tests; nothing may hold one).
  void CloseAll();

 private:
  FontRegistry();
  struct Face {
    std::string name;
    std::vector<std::string> aliases;
    std::string fontconfigFamily;
    std::string files[4];  // Debian paths by FontStyle; empty: none in that style
  };
  const Face* FindFace(std::string_view name) const;
  std::optional<std::string> FontconfigFile(const Face& face, FontStyle style) const;

  struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  std::vector<Face> faces_;
  std::vector<std::string> fallbacks_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<TTF_Font, FontCloser>> open_;
  std::map<std::string, bool> reported_;
};

}  // namespace engine
