/*
 * Runs tables of inputs and exact expected results through the pure text functions behind a
 * request: form and query encoding, log masking and address checks. The input is streamed into
 * most table checks so that a failing row names itself. No server, pump or fixture takes part, so
 * the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "net/http/form_encoder.h"
#include "net/http/log_mask.h"
#include "net/http/web_address.h"

namespace {

// Holds std::string, not const char*, so that a row can carry a NUL byte: the two-byte input "\0x"
// must come out as "%00x".
struct TextCase {
  std::string in;
  std::string out;
};

// A space becomes "+", "~" is escaped and "*" stays. Text beyond ASCII is escaped byte by byte, so
// 红 gives three escapes, %E7%BA%A2.
TEST(FormEncoding, KeysAndValuesFollowTheFormSerializer) {
  const TextCase cases[] = {
      {"abcXYZ019", "abcXYZ019"},
      {"*-._", "*-._"},
      {"a b", "a+b"},
      {"a&b=c", "a%26b%3Dc"},
      {"~+/?#%", "%7E%2B%2F%3F%23%25"},
      {"红蓝", "%E7%BA%A2%E8%93%9D"},
      {std::string("\0x", 2), "%00x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(net::FormUrlEncode(c.in), c.out) << c.in;
}

TEST(FormEncoding, FieldsKeepTheirOrderWithOneSeparatorBetween) {
  EXPECT_EQ(net::EncodeForm({}), "");
  EXPECT_EQ(net::EncodeForm({{"type", "1"}}), "type=1");
  EXPECT_EQ(net::EncodeForm({{"z", "1"}, {"a", "x y"}, {"m&", "="}}), "z=1&a=x+y&m%26=%3D");
  // Equal keys are not merged: the caller's list is what is sent.
  EXPECT_EQ(net::EncodeForm({{"k", "1"}, {"k", "2"}}), "k=1&k=2");
}

// Unlike in a form, a space must be "%20" here and "~" stays. A literal plus must be "%2B", since
// a reader that takes "+" for a space would otherwise change the value.
TEST(QueryEncoding, ValuesCannotSplitOrAddParameters) {
  const TextCase cases[] = {
      {"abc-._~9", "abc-._~9"},
      {"a b", "a%20b"},
      {"x&token=y", "x%26token%3Dy"},
      {"a+b", "a%2Bb"},
      {"é", "%C3%A9"},
  };
  for (const auto& c : cases) EXPECT_EQ(net::EscapeQueryValue(c.in), c.out) << c.in;
}

TEST(LogMasking, CredentialValuesAreMaskedByKey) {
  // "Token" is masked in spite of its capital, an empty value stays empty, and "token=x" in a path
  // is untouched because masking starts after the "?".
  const TextCase urls[] = {
      {"http://h/api?phoneimei=abc&token=t0k3n&x=1", "http://h/api?phoneimei=abc&token=***&x=1"},
      {"http://h/a?googletoken=g&access_token=a#refresh_token=r", "http://h/a?googletoken=***&access_token=***#refresh_token=***"},
      {"http://h/a?client_secret=s&Token=T", "http://h/a?client_secret=***&Token=***"},
      {"http://h/account?account=a&token=0cc175b9", "http://h/account?account=***&token=***"},
      {"http://h/a?token=", "http://h/a?token="},
      {"http://h/path/token=x", "http://h/path/token=x"},
  };
  for (const auto& c : urls) EXPECT_EQ(net::MaskUrl(c.in), c.out) << c.in;

  EXPECT_EQ(net::FormLogText({}), "");
  EXPECT_EQ(net::FormLogText({{"type", "1"}, {"googletoken", "g-1"}, {"client_secret", "s"}, {"phoneimei", "p"}}),
            "type--1;googletoken--***;client_secret--***;phoneimei--p;");

  // MaskBody masks JSON members first and key=value pairs second, so both shapes need rows.
  const TextCase bodies[] = {
      {R"({"code":200,"msg":"ok","data":{"token":"abc","isfirst":1}})",
       R"({"code":200,"msg":"ok","data":{"token":"***","isfirst":1}})"},
      {R"({"access_token":"a","refresh_token":"r","expires_in":3600})",
       R"({"access_token":"***","refresh_token":"***","expires_in":3600})"},
      {"grant_type=authorization_code&client_secret=s3&redirect_uri=x",
       "grant_type=authorization_code&client_secret=***&redirect_uri=x"},
      {"plain reply", "plain reply"},
  };
  for (const auto& c : bodies) EXPECT_EQ(net::MaskBody(c.in), c.out) << c.in;
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostPass) {
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8080/api_x?a=1", true},
      {"https://example.test/api", true},
      {"http://host", true},
      {"ftp://host/x", false},
      {"file:///etc/passwd", false},
      {"host/api", false},
      {"http://", false},
      {"http:// host/x", false},
      {"", false},
      {"HTTP://host", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(net::IsWebAddress(url), ok) << url;
}

TEST(WebAddress, ConfiguredHostsMayCarryTheirScheme) {
  EXPECT_EQ(net::BaseUrl("api.example.test:8080"), "http://api.example.test:8080");
  EXPECT_EQ(net::BaseUrl("https://api.example.test"), "https://api.example.test");
  EXPECT_EQ(net::BaseUrl("https://api.example.test/"), "https://api.example.test");
  EXPECT_EQ(net::BaseUrl("http://h:1/"), "http://h:1");
}

// Ports 0 and 65536 sit just outside the accepted range of 1 to 65535. "[::1]" fails because
// brackets and colons are not among the allowed host characters.
TEST(WebAddress, AHandedOverGameServerMustBeAPlainHostAndPort) {
  EXPECT_EQ(net::GameServerHead("127.0.0.1", 10001), "127.0.0.1:10001");
  EXPECT_EQ(net::GameServerHead("game-1.example.test", 80), "game-1.example.test:80");
  const std::pair<const char*, int> refused[] = {
      {"", 80},
      {"127.0.0.1", 0},
      {"127.0.0.1", 65536},
      {"127.0.0.1", -1},
      {"evil.test/x?", 80},
      {"user@evil.test", 80},
      {"a b", 80},
      {"http://evil.test", 80},
      {"evil.test#", 80},
      {"[::1]", 80},
  };
  for (const auto& [ip, port] : refused) EXPECT_FALSE(net::GameServerHead(ip, port).has_value()) << ip << ":" << port;
}

}  // namespace
