/*
 * Checks and builds the addresses requests are sent to, using libcurl's URL parser after cheaper
 * text checks. IsWebAddress accepts or refuses a full URL, BaseUrl completes a configured host,
 * and GameServerHead joins a host and port only if both are plain. A parser failure counts as a
 * refusal.
 */
#include "net/http/web_address.h"

#include <curl/curl.h>

#include <memory>

namespace net {

namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// The text from curl_url_get belongs to the caller, so it is copied and then released with
// curl_free.
std::optional<std::string> Part(CURLU* u, CURLUPart what) {
  char* text = nullptr;
  if (curl_url_get(u, what, &text, 0) != CURLUE_OK || !text) return std::nullopt;
  std::string out(text);
  curl_free(text);
  return out;
}

bool StartsWithScheme(std::string_view s) { return s.starts_with("http://") || s.starts_with("https://"); }

}  // namespace

bool IsWebAddress(std::string_view url) {
  if (!StartsWithScheme(url)) return false;
  // Unsigned, so that UTF-8 bytes of 0x80 and above do not turn negative and count as control
  // characters.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F) return false;
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return false;
  // The parser needs a terminating NUL, which a string_view does not promise.
  const std::string text(url);
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  auto scheme = Part(u.get(), CURLUPART_SCHEME);
  auto host = Part(u.get(), CURLUPART_HOST);
  return scheme && (*scheme == "http" || *scheme == "https") && host && !host->empty();
}

std::string BaseUrl(std::string_view host) {
  std::string base = StartsWithScheme(host) ? std::string(host) : "http://" + std::string(host);
  while (base.size() > 1 && base.back() == '/' && !base.ends_with("://")) base.pop_back();
  return base;
}

std::optional<std::string> GameServerHead(std::string_view ip, std::int32_t port) {
  if (ip.empty() || port < 1 || port > 65535) return std::nullopt;
  for (unsigned char c : ip) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return std::nullopt;
  }
  std::string head = std::string(ip) + ":" + std::to_string(port);
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  const std::string url = "http://" + head + "/";
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto host = Part(u.get(), CURLUPART_HOST);
  // A host that the parser reads differently from the given text is refused.
  if (!host || *host != ip) return std::nullopt;
  return head;
}

}  // namespace net
