#include "core/log/secret_mask.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace core {

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The end of the quoted text opening at `open` (the index after its closing quote, which
// is the same kind of quote), or npos when it is not closed.
std::size_t QuotedEnd(std::string_view text, std::size_t open) {
  const char quote = text[open];
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == quote) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

// Key words that mark a credential, compared without regard to case. "bank" and
// "account" cover the cash-out request's bankCode and account.
constexpr std::array<std::string_view, 9> kSecretWords = {"token",  "password",      "passwd", "secret", "apikey",
                                                          "api_key", "authorization", "bank",   "account"};

bool NamesSecret(std::string_view key) {
  std::string lower(key);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (auto word : kSecretWords)
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

std::string MaskJsonSecrets(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsQuote(text[i])) {
      out += text[i++];
      continue;
    }
    const char keyQuote = text[i];
    const std::size_t keyEnd = QuotedEnd(text, i);
    // A key is a quoted text followed by a colon.
    std::size_t j = keyEnd;
    while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    if (keyEnd == std::string_view::npos || j >= text.size() || text[j] != ':') {
      // Not a key: look on from the next character, so that a stray apostrophe or a
      // value's text cannot hide a key that follows.
      out += text[i++];
      continue;
    }
    std::string_view key = text.substr(i + 1, keyEnd - i - 2);
    out.append(text.substr(i, j + 1 - i));
    i = j + 1;
    if (!NamesSecret(key)) continue;
    j = i;
    while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    std::size_t valueEnd = j;
    char valueQuote = keyQuote;
    if (j < text.size() && IsQuote(text[j])) {
      valueQuote = text[j];
      valueEnd = QuotedEnd(text, j);
      if (valueEnd == std::string_view::npos) valueEnd = text.size();
    } else {
      while (valueEnd < text.size() && text[valueEnd] != ',' && text[valueEnd] != '}' && text[valueEnd] != ']' &&
             !std::isspace(static_cast<unsigned char>(text[valueEnd])))
        ++valueEnd;
    }
    if (valueEnd == j) continue;  // an object or array: its own members are looked at next
    out.append(text.substr(i, j - i));
    out += valueQuote;
    out += "***";
    out += valueQuote;
    i = valueEnd;
  }
  return out;
}

}  // namespace core
