/*
 * Answers a key with its text and falls back to the key, so a caller has something to show before
 * any map is installed. The single-key GetText makes that choice; the formatting overload and the
 * GetCombineText family build on it and inherit the fallback. SetTextMap and GetText must hash
 * keys the same way, or no entry would be found.
 */
#include "content/text/text_manager.h"

#include "core/log/log.h"
#include "core/log/text_format.h"
#include "core/text/string_extension.h"

CTextManager::~CTextManager() = default;

std::string CTextManager::GetText(const std::string& key) const {
  if (key.empty()) return "";
  if (!m_textMap) return key;
  auto it = m_textMap->find(StringExtension::JavaHashCode(key));
  if (it == m_textMap->end() || it->second.empty()) return key;
  return it->second;
}

std::string CTextManager::GetText(const std::string& key, const std::vector<std::string>& args) const {
  const std::string format = GetText(key);
  std::vector<core::FormatArg> formatArgs(args.begin(), args.end());
  try {
    return core::FormatText(format, formatArgs);
  } catch (const core::FormatError& e) {
    // The error is logged and the raw format returned, so a bad text never throws into the caller.
    LOG::Error("文本格式错误:" + key + "," + e.what(), false);
    return format;
  }
}

std::string CTextManager::GetCombineText(const std::string& key1, const std::string& key2) const {
  return GetText(key1) + GetText(key2);
}

std::string CTextManager::GetCombineText(const std::string& key1, const std::string& key2,
                                         const std::string& key3) const {
  return GetText(key1) + GetText(key2) + GetText(key3);
}

std::string CTextManager::GetCombineText(const std::string& key1, const std::string& key2, const std::string& key3,
                                         const std::string& key4) const {
  return GetText(key1) + GetText(key2) + GetText(key3) + GetText(key4);
}

void CTextManager::SetTextMap(const std::unordered_map<std::string, std::string>& texts) {
  // Starts a new map, so texts from an earlier call do not linger. Even an empty input counts as
  // loaded afterwards.
  m_textMap.emplace();
  for (const auto& [key, text] : texts) (*m_textMap)[StringExtension::JavaHashCode(key)] = text;
}
