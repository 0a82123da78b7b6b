/*
 * Holds the language table and resolves names or device codes against it. The table is filled once
 * by the constructor and only read afterwards, while the current language changes with each
 * successful lookup. The setter and the getter take the same mutex, so they may be called from
 * different threads.
 */
#include "core/bridge/localization.h"

Localization::Localization(std::vector<Language> languages) : languages_(std::move(languages)) {}

Localization& Localization::Instance() {
  // Built on the first call; C++ makes this initialisation thread-safe.
  static Localization facility(GameLanguages());
  return facility;
}

std::vector<Localization::Language> Localization::GameLanguages() {
  // Names as the text table has them; codes as Android reports them (language, then
  // region or script), "-" already turned into "_".
  return {
      {"English", {"en", "en_US", "en_GB", "en_AU", "en_CA", "en_IN", "en_IE", "en_NZ", "en_PH", "en_SG", "en_ZA"}},
      {"Chinese", {"zh", "zh_CN", "zh_SG", "zh_Hans", "zh_Hans_CN", "zh_Hans_SG"}},
      {"Chinese_tw", {"zh_TW", "zh_HK", "zh_MO", "zh_Hant", "zh_Hant_TW", "zh_Hant_HK", "zh_Hant_MO"}},
      {"Thailand", {"th", "th_TH"}},
      {"Hindi", {"hi", "hi_IN"}},
      {"Indonasia", {"id", "id_ID", "in", "in_ID"}},
      {"Portuguese", {"pt", "pt_BR", "pt_PT"}},
      {"Russian", {"ru", "ru_RU"}},
      {"Malay", {"ms", "ms_MY"}},
      {"Vietnamese", {"vi", "vi_VN"}},
      {"Spanish", {"es", "es_ES", "es_MX", "es_US", "es_AR", "es_CO", "es_CL", "es_PE"}},
      {"German", {"de", "de_DE", "de_AT", "de_CH"}},
      {"French", {"fr", "fr_FR", "fr_CA", "fr_BE", "fr_CH"}},
      {"Japanese", {"ja", "ja_JP"}},
      {"Korean", {"ko", "ko_KR"}},
      {"Arabic", {"ar", "ar_SA", "ar_EG", "ar_AE", "ar_MA", "ar_DZ"}},
  };
}

std::optional<std::string> Localization::SetLanguage(const std::string& code) {
  std::lock_guard lock(mutex_);
  // Walking backwards lets the later entry win if two languages ever list the same code.
  for (auto it = languages_.rbegin(); it != languages_.rend(); ++it) {
    // The name itself is accepted too, so "German" and "de_AT" both resolve to German.
    bool match = it->name == code;
    for (const auto& c : it->codes) match = match || c == code;
    if (match) {
      current_ = it->name;
      return current_;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Localization::CurrentLanguage() const {
  std::lock_guard lock(mutex_);
  return current_;
}
