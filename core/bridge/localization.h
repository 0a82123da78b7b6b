#pragma once
// The localisation facility: the game's languages, each a name of the text table with
// the language codes a device may report for it. It resolves a code (with "_" between
// its parts) to a language name and makes that the current language.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

class Localization {
 public:
  struct Language {
    std::string name;
    std::vector<std::string> codes;
  };

  explicit Localization(std::vector<Language> languages);

  // The facility configured with the game's sixteen languages.
  static Localization& Instance();
  static std::vector<Language> GameLanguages();

  // Looks from the last configured language to the first for one whose name or one of
  // whose codes equals the text exactly; makes it current and returns its name. Nullopt
  // (and the current language kept) when none matches.
  std::optional<std::string> SetLanguage(const std::string& code);
  std::optional<std::string> CurrentLanguage() const;

 private:
  std::vector<Language> languages_;
  mutable std::mutex mutex_;
  std::optional<std::string> current_;
};
