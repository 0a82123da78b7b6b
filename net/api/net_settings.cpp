/*
 * Collects the deployment settings from a secrets file and the environment and keeps one current
 * set for the process. One table drives the file lookup, the environment lookup and the masking of
 * secrets in logs. Current loads the set on first use from the writable folder, while SetCurrent
 * puts a given set in its place. Both take the same lock around the shared slot.
 */
#include "net/api/net_settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/util/game_utility.h"
#include "engine/base/file_text.h"
#include "engine/log/log_store.h"

namespace net {

namespace {

// Ties a setting's two outside names to its field through a member pointer, so one loop can fill
// them all. The secret mark sends the value to the log store's masking.
struct Entry {
  const char* name;  // member of the secrets file
  const char* env;
  std::string NetSettings::*field;
  bool secret;
};

constexpr Entry kEntries[] = {
    {"deviceId", "REDBLUE_NET_DEVICE_ID", &NetSettings::deviceId, false},
    {"payFinishKey", "REDBLUE_NET_PAY_FINISH_KEY", &NetSettings::payFinishKey, true},
    {"faceBookTestId", "REDBLUE_NET_FACEBOOK_TEST_ID", &NetSettings::faceBookTestId, false},
    {"hostDeveloper", "REDBLUE_NET_HOST_DEVELOPER", &NetSettings::hostDeveloper, false},
    {"hostTest", "REDBLUE_NET_HOST_TEST", &NetSettings::hostTest, false},
    {"hostProduction2", "REDBLUE_NET_HOST_PRODUCTION2", &NetSettings::hostProduction2, false},
    {"hostProduction", "REDBLUE_NET_HOST_PRODUCTION", &NetSettings::hostProduction, false},
    {"panelDeviceId", "REDBLUE_NET_PANEL_DEVICE_ID", &NetSettings::panelDeviceId, false},
    {"panelHost", "REDBLUE_NET_PANEL_HOST", &NetSettings::panelHost, false},
    {"accountServer", "REDBLUE_NET_ACCOUNT_SERVER", &NetSettings::accountServer, false},
    {"testAccountName", "REDBLUE_NET_TEST_ACCOUNT", &NetSettings::testAccountName, false},
    {"oauthCode", "REDBLUE_NET_OAUTH_CODE", &NetSettings::oauthCode, true},
    {"oauthClientId", "REDBLUE_NET_OAUTH_CLIENT_ID", &NetSettings::oauthClientId, false},
    {"oauthClientSecret", "REDBLUE_NET_OAUTH_CLIENT_SECRET", &NetSettings::oauthClientSecret, true},
    {"oauthRedirectUri", "REDBLUE_NET_OAUTH_REDIRECT_URI", &NetSettings::oauthRedirectUri, false},
};

// Each early return leaves s as it came in, so a refused file counts the same as a missing one.
void ReadSecretsFile(const std::string& file, NetSettings& s) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return;  // no file: the defaults stand
  // Any permission bit for group or others refuses the file: 0600 passes, 0640 does not.
  if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    LOG::Error("网络配置文件权限过宽,已忽略(需要0600):" + file, true);
    return;
  }
  engine::WholeFile read = engine::ReadWholeFile(file);
  if (!read) {
    LOG::Error("网络配置文件无法读取,已忽略:" + read.error, true);
    return;
  }
  // The false argument turns off exceptions, so a syntax error comes back as a discarded value,
  // tested next.
  nlohmann::json j = nlohmann::json::parse(read.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LOG::Error("网络配置文件不是JSON对象,已忽略:" + file, true);
    return;
  }
  for (const Entry& e : kEntries) {
    auto it = j.find(e.name);
    // A missing or null member keeps the default. One of another type is logged and skipped, and
    // the rest are still read.
    if (it == j.end() || it->is_null()) continue;
    if (!it->is_string()) {
      LOG::Error(std::string("网络配置项不是文本:") + e.name + " in " + file, true);
      continue;
    }
    s.*e.field = it->get<std::string>();
  }
}

// A function-local static is created on first use and thread-safely, so callers in other static
// initialisers find it ready.
std::mutex& CurrentLock() {
  static std::mutex m;
  return m;
}
std::optional<NetSettings>& CurrentSlot() {
  static std::optional<NetSettings> s;
  return s;
}

}  // namespace

NetSettings NetSettings::Load(const std::string& folder) {
  NetSettings s;
  if (!folder.empty()) {
    std::string file = folder;
    // "/data" and "/data/" thus lead to the same file.
    if (file.back() != '/') file += '/';
    ReadSecretsFile(file + kSecretsFileName, s);
  }
  // Runs after the file, so the environment wins. A variable that is set but empty also counts and
  // clears the field.
  for (const Entry& e : kEntries)
    if (const char* v = std::getenv(e.env)) s.*e.field = v;
  // Done last, so the values registered are the final ones after both sources.
  for (const Entry& e : kEntries)
    if (e.secret && !(s.*e.field).empty()) engine::LogStore::Instance().AddSecret(s.*e.field);
  return s;
}

const NetSettings& NetSettings::Current() {
  std::lock_guard<std::mutex> hold(CurrentLock());
  auto& slot = CurrentSlot();
  // Loading happens under the lock, so two first callers cannot both load. It is skipped when
  // SetCurrent has already filled the slot.
  if (!slot) slot = Load(GameUtility::WritablePath());
  return *slot;
}

void NetSettings::SetCurrent(NetSettings settings) {
  std::lock_guard<std::mutex> hold(CurrentLock());
  // Settings given here did not necessarily pass through Load, so their secrets are registered
  // too, before the move empties them.
  for (const Entry& e : kEntries)
    if (e.secret && !(settings.*e.field).empty()) engine::LogStore::Instance().AddSecret(settings.*e.field);
  CurrentSlot() = std::move(settings);
}

}  // namespace net
