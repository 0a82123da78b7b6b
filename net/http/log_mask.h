#pragma once
// Masking of credentials in the request layer's log lines, by key, before the text is
// formed: query parameters and form fields whose key names a credential (the shared key
// list of core/log/secret_mask) show "***"; reply and body texts go through the JSON
// masking as well. The log store masks registered secret values again at the sink.

#include <string>
#include <string_view>

#include "net/http/form_encoder.h"

namespace net {

// The URL with every credential query value masked ("...&token=***&...").
std::string MaskUrl(std::string_view url);

// The form as the request layer logs it: key, "--", value and ";" per field, in order,
// credential values masked.
std::string FormLogText(const FormArgs& args);

// A body or reply: JSON members and "key=value" pairs naming credentials masked.
std::string MaskBody(std::string_view text);

}  // namespace net
