/*
 * Builds form bodies and query values byte by byte, with two different sets of kept characters, so
 * the two encoders are not interchangeable.
 */
#include "net/http/form_encoder.h"

namespace net {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsAsciiAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The high four bits come first: byte 0xC3 becomes "%C3". The unsigned type keeps bytes above 0x7F
// from giving a negative index.
void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

}  // namespace

std::string FormUrlEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (IsAsciiAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

// Fields a="1 2" and b="" give "a=1+2&b=".
std::string EncodeForm(const FormArgs& args) {
  std::string body;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) body += '&';
    body += FormUrlEncode(args[i].first);
    body += '=';
    body += FormUrlEncode(args[i].second);
  }
  return body;
}

// Unlike the form encoder, a blank becomes "%20" and "*" becomes "%2A".
std::string EscapeQueryValue(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

}  // namespace net
