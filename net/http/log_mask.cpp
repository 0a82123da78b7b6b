#include "net/http/log_mask.h"

#include "core/log/secret_mask.h"

namespace net {

namespace {

// Masks the values of key=value pairs separated by any of `separators`, from `from` on.
std::string MaskPairs(std::string_view text, std::size_t from, std::string_view separators) {
  std::string out(text.substr(0, from));
  std::size_t i = from;
  while (i <= text.size()) {
    std::size_t end = text.find_first_of(separators, i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view pair = text.substr(i, end - i);
    const std::size_t eq = pair.find('=');
    if (eq != std::string_view::npos && eq + 1 < pair.size() && core::NamesSecret(pair.substr(0, eq))) {
      out.append(pair.substr(0, eq + 1));
      out += "***";
    } else {
      out.append(pair);
    }
    if (end == text.size()) break;
    out += text[end];
    i = end + 1;
  }
  return out;
}

}  // namespace

std::string MaskUrl(std::string_view url) {
  const std::size_t query = url.find('?');
  if (query == std::string_view::npos) return std::string(url);
  // The fragment, if any, is masked the same way: it is as visible as the query.
  return MaskPairs(url, query + 1, "&;#");
}

std::string FormLogText(const FormArgs& args) {
  std::string text;
  for (const auto& [key, value] : args) {
    text += key;
    text += "--";
    text += core::NamesSecret(key) && !value.empty() ? "***" : value;
    text += ";";
  }
  return text;
}

std::string MaskBody(std::string_view text) { return MaskPairs(core::MaskJsonSecrets(text), 0, "&\n"); }

}  // namespace net
