#pragma once
// Masking of credentials in texts that are about to be logged: the values of token,
// password, secret, bank and account fields in JSON (or JSON-like) text become "***".
// Keys may be in double or single quotes; a quoted value keeps its kind of quote. Values
// registered with the log store are masked by the store itself.

#include <string>
#include <string_view>

namespace core {

std::string MaskJsonSecrets(std::string_view text);

// Whether a key (a JSON member, a query parameter, a form field) names a credential: it
// holds one of the key words, in any letter case. The one list every masking reads.
bool NamesSecret(std::string_view key);

}  // namespace core
