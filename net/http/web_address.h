#pragma once
// Checks of the addresses the server client sends to: configured hosts may carry their
// own scheme (http or https), and an address that a reply hands over is taken only when
// it is a well-formed http or https address.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

// True for an absolute http or https URL with a host.
bool IsWebAddress(std::string_view url);

// The base URL of a configured host: "http://" + host for a bare host (with a port where
// needed), the host unchanged when it already begins with "http://" or "https://". Any
// trailing "/" is dropped so that paths can be appended.
std::string BaseUrl(std::string_view host);

// The game server an older-protocol reply names: "ip:port" when ip is a bare host name
// or address (no scheme, user, path, query or blanks) and port lies in 1..65535, so that
// "http://" + the result is a well-formed address to that host and nowhere else; nothing
// otherwise.
std::optional<std::string> GameServerHead(std::string_view ip, std::int32_t port);

}  // namespace net
