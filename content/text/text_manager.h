#pragma once
// CTextManager: texts looked up by key, a framework singleton created second at start-up
// and destroyed ninth at quit. Its key map (keyed by the key's 31-multiplier hash) is
// filled only by SetTextMap; without one every look-up gives the key itself.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/framework/singleton.h"

class CTextManager : public Framework::CSingleton<CTextManager> {
 public:
  static constexpr const char* c_localTextPath = "Text/LocalText";

  ~CTextManager() override;

  // "" for an empty key; the key itself when there is no map, no entry or an empty one.
  std::string GetText(const std::string& key) const;
  // GetText of key, formatted with args ("{0}", "{1}" ...). A text whose placeholders
  // the arguments do not cover comes back unformatted.
  std::string GetText(const std::string& key, const std::vector<std::string>& args) const;
  std::string GetCombineText(const std::string& key1, const std::string& key2) const;
  std::string GetCombineText(const std::string& key1, const std::string& key2, const std::string& key3) const;
  std::string GetCombineText(const std::string& key1, const std::string& key2, const std::string& key3,
                             const std::string& key4) const;
  bool IsTextLoaded() const { return m_textMap.has_value(); }
  const std::string& LanguageType() const { return mLanguageType; }

  // Installs the key texts (key → text); the keys are stored by their hash.
  void SetTextMap(const std::unordered_map<std::string, std::string>& texts);

 private:
  std::optional<std::unordered_map<std::int32_t, std::string>> m_textMap;
  std::string m_lastLanguageType;
  std::string mLanguageType;
};
