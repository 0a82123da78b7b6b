#pragma once
// What the developer panels share: their log lines (info with the call stack, the reply
// masked by key) and how a reply reaches one of their handlers.

#include <any>
#include <stdexcept>
#include <string>

#include "core/log/log.h"
#include "net/http/log_mask.h"
#include "net/http/web_address.h"

namespace net {

// "----Name---->" + reply as the panels log it: credential members of the reply masked.
inline void LogReply(const std::string& head, const std::string& reply) { LOG::Info(head + MaskBody(reply)); }

// The base address of a panel's server: a configured host gets "http://" unless it names
// its scheme. No host yet fails in the caller, before anything is sent.
inline std::string PanelBaseUrl(const std::string& host, const char* what) {
  if (host.empty()) throw std::invalid_argument(std::string("no ") + what + " is set");
  return BaseUrl(host);
}

// The text a request layer callback carries.
inline std::string ReplyText(const std::any& sender) {
  if (const auto* s = std::any_cast<std::string>(&sender)) return *s;
  return std::string();
}

}  // namespace net
