#pragma once
// NetSettings: the server client's deployment settings. The repository holds none of the
// deployment's credentials or hosts: each value starts at its default, is replaced by the
// member of the same name in the local secrets file "net-secrets.json" in the writable
// folder (a JSON object; refused unless only its owner may read it, mode 0600), and then
// by its environment variable. Credential values are registered with the log store, so
// no log line shows them.

#include <string>

namespace net {

struct NetSettings {
  // The device id sent as "phoneimei": 33 lower-case hexadecimal characters. The default
  // names no real device.
  std::string deviceId = "000000000000000000000000000000000";  // REDBLUE_NET_DEVICE_ID
  // The payment-completion key and the test account id: nothing reads them, so empty.
  std::string payFinishKey;    // REDBLUE_NET_PAY_FINISH_KEY
  std::string faceBookTestId;  // REDBLUE_NET_FACEBOOK_TEST_ID
  // Server hosts by environment: a bare host (with a port where needed) or a full http or
  // https base address.
  std::string hostDeveloper = "localhost";    // REDBLUE_NET_HOST_DEVELOPER (environment 1)
  std::string hostTest = "localhost";         // REDBLUE_NET_HOST_TEST (2)
  std::string hostProduction2 = "localhost";  // REDBLUE_NET_HOST_PRODUCTION2 (3 and 4)
  std::string hostProduction = "localhost";   // REDBLUE_NET_HOST_PRODUCTION (any other)

  // The developer panels' own values.
  std::string panelDeviceId;       // REDBLUE_NET_PANEL_DEVICE_ID
  std::string panelHost;           // REDBLUE_NET_PANEL_HOST
  std::string accountServer;       // REDBLUE_NET_ACCOUNT_SERVER
  std::string testAccountName;     // REDBLUE_NET_TEST_ACCOUNT
  std::string oauthCode;           // REDBLUE_NET_OAUTH_CODE
  std::string oauthClientId;       // REDBLUE_NET_OAUTH_CLIENT_ID
  std::string oauthClientSecret;   // REDBLUE_NET_OAUTH_CLIENT_SECRET
  std::string oauthRedirectUri;    // REDBLUE_NET_OAUTH_REDIRECT_URI

  static constexpr const char* kSecretsFileName = "net-secrets.json";

  // Defaults, then the secrets file in `folder` (none when empty), then the environment.
  // A broken or too open file is reported and skipped.
  static NetSettings Load(const std::string& folder);

  // Loaded from the writable folder on first use.
  static const NetSettings& Current();
  static void SetCurrent(NetSettings settings);
};

}  // namespace net
