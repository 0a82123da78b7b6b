#pragma once
// Encoders for what the request layer sends: form bodies in the
// application/x-www-form-urlencoded format (fields kept in the caller's order) and query
// values percent-encoded as URL query components.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// Form fields in the order they are sent.
using FormArgs = std::vector<std::pair<std::string, std::string>>;

// One key or value as the form serializer writes it: UTF-8 bytes, ASCII letters, digits,
// "*", "-", "." and "_" kept, a blank as "+", every other byte as "%XX".
std::string FormUrlEncode(std::string_view text);

// "k1=v1&k2=v2", each key and value encoded; an empty map gives "".
std::string EncodeForm(const FormArgs& args);

// A query component: unreserved characters (letters, digits, "-", ".", "_", "~") kept,
// every other byte as "%XX", so a value never splits or adds a parameter.
std::string EscapeQueryValue(std::string_view text);

}  // namespace net
