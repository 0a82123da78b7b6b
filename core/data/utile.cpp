/*
 * Constructing a Utile runs Init, which calls one getter after another. Each getter reads a single
 * fact from the stored settings, the SDK wrapper or the engine's device queries, and nearly all of
 * them copy it into a field and log it. No getter reads a field that another one fills. Some
 * effects reach beyond the object: the language and debug flag go to PlayerDataManger, the first
 * application version goes to the settings, and the token goes to the log store's secrets.
 */
#include "core/data/utile.h"

#include <algorithm>
#include <cctype>

#include "core/bridge/super_data_sdk.h"
#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "engine/device/application.h"
#include "engine/device/paths.h"
#include "engine/log/log_store.h"
#include "engine/settings/settings.h"

namespace {

constexpr char kUserId[] = "userId";
constexpr char kUserToken[] = "userToken";
constexpr char kMobileId[] = "mobileId";
// The stored first version is found under this exact spelling. With another spelling, an existing
// install would look new and its current version would be recorded as its first.
constexpr char kFirstAppVersion[] = "FistGetAppVersion";

engine::Settings& Store() { return engine::Settings::Instance(); }

}  // namespace

Utile::Utile() {
  screenWH = "";
  userToken = "";
  Init();
}

void Utile::Init() {
  GetUserId();
  GetUserToken();
  GetMobileId();
  GetMacMd5();
  GetPackageName();
  GetAppVersion();
  GetAppVersionName();
  GetMediaSource();
  GetCampaign();
  GetGroup();
  GetAdSet();
  GetOs();
  GetOsVersion();
  GetPhoneModel();
  GetCountry();
  GetLang();
  GetInstallDays();
  GetNetType();
  IsDebug();
}

void Utile::GetUserId() {
  // The setting is an int, widened here to the 64-bit field. A stored 0 counts as no id and leaves
  // userId unchanged, which is 0 after construction.
  int stored = Store().GetInt(kUserId);
  if (stored != 0) userId = static_cast<std::int64_t>(stored);
  Log::Info("userId:" + std::to_string(userId));
}

void Utile::GetUserToken() {
  std::string stored = Store().GetString(kUserToken);
  if (!stored.empty()) {
    userToken = stored;
    // Registration comes before the log call below, so the log store knows the secret before this
    // method writes its line.
    engine::LogStore::Instance().AddSecret(userToken);
  }
  // The token itself never goes into a line.
  Log::Info(std::string("userToken:") + (userToken.empty() ? "" : "***"));
}

void Utile::GetMobileId() {
  std::string stored = Store().GetString(kMobileId);
  // A stored id wins over the SDK's. The SDK's answer is used for this record and is not written
  // to the settings here.
  mobileId = !stored.empty() ? stored : SuperDataSdk::MobileId();
  Log::Info("mobileID:" + mobileId);
}

std::string Utile::PickHardwareAddress(const std::vector<engine::NetworkInterfaceInfo>& interfaces) {
  std::string text;
  for (const auto& item : interfaces) {
    // Clearing on each pass keeps digits of different interfaces from running together. An empty
    // list returns an empty string.
    text.clear();
    // Keeping just the hexadecimal digits removes separators, so "a4:5e:60" gives "A45E60". The
    // casts matter because the character functions are undefined for negative char values.
    for (char c : item.hardwareAddress)
      if (std::isxdigit(static_cast<unsigned char>(c))) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "en0" ends the search even when it has no digits, and the result is then empty. Other
    // interfaces end it only when they gave at least one digit.
    if (item.name == "en0" || !text.empty()) break;
  }
  return text;
}

std::string Utile::GroupInPairs(const std::string& address) {
  std::string grouped;
  // Testing i + 1 keeps each substr a full pair and avoids subtracting from an unsigned size,
  // which would wrap for an empty address.
  for (std::size_t i = 0; i + 1 < address.size(); i += 2) {
    if (!grouped.empty()) grouped += ':';
    grouped += address.substr(i, 2);
  }
  return grouped;
}

void Utile::GetMacMd5() {
  std::string address = PickHardwareAddress(engine::SystemInfo::NetworkInterfaces());
  // macMd5 receives the address text in colon-separated pairs. The length logged below counts the
  // digits before grouping: 12 for a six-byte address whose grouped text has 17 characters.
  macMd5 = GroupInPairs(address);
  Log::Info("MAC机器码：" + macMd5 + "--leng:" + std::to_string(address.size()));
}

void Utile::GetPackageName() {
  // This platform names the application by its folder name.
  packageName = engine::Paths::kAppFolder;
  Log::Info("包名：" + packageName);
}

void Utile::GetAppVersion() {
  appVersion = SuperDataSdk::AppVersion();
  int first = Store().GetInt(kFirstAppVersion);
  // Zero means that no first version is stored yet. A first run at version 12 stores 12; a later
  // run at 15 then has appVersion 15 and appRawVersion 12.
  if (first != 0) {
    appRawVersion = first;
  } else {
    appRawVersion = appVersion;
    Store().SetInt(kFirstAppVersion, appVersion);
  }
  Log::Info("现在版本号：" + std::to_string(appVersion));
  Log::Info("原始版本号：" + std::to_string(appRawVersion));
}

void Utile::GetAppVersionName() {
  appVersionName = SuperDataSdk::AppVersionName();
  Log::Info("版本名是：" + appVersionName);
}

void Utile::GetMediaSource() {
  mediaSource = SuperDataSdk::MediaSource();
  Log::Info("用户渠道来源：" + mediaSource);
}

void Utile::GetCampaign() {
  adCampaign = SuperDataSdk::AdCampaign();
  Log::Info("用户campaign：" + adCampaign);
}

void Utile::GetGroup() {
  adGroup = SuperDataSdk::AdGroup();
  Log::Info("用户adGroup：" + adGroup);
}

void Utile::GetAdSet() {
  adSet = SuperDataSdk::AdSet();
  Log::Info("用户adSet:" + adSet);
}

void Utile::GetOs() {
  engine::RuntimePlatform platform = engine::Application::Platform();
  if (platform == engine::RuntimePlatform::Android) os = 1;
  else if (platform == engine::RuntimePlatform::IPhonePlayer) os = 2;
  Log::Info("设备类型（1安卓，2 ios）:" + std::to_string(os));
}

void Utile::GetOsVersion() {
  osVersion = engine::SystemInfo::OperatingSystem();
  Log::Info("设备系统版本号：" + osVersion);
}

void Utile::GetPhoneModel() {
  phoneModel = engine::SystemInfo::DeviceModel();
  Log::Info("手机设备型号:" + phoneModel);
}

void Utile::GetCountry() {
  country = SuperDataSdk::Country();
  // "US" becomes "us". The lambda takes unsigned char because tolower is undefined for negative
  // values.
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  Log::Info("用户所在国家：" + country);
}

void Utile::GetLang() {
  lang = SuperDataSdk::Lang();
  // The static copy outlives this object, which is dropped after start-up.
  PlayerDataManger::language = lang;
  Log::Info("用户本地语言：" + lang);
}

void Utile::GetInstallDays() {
  installDays = SuperDataSdk::InstallDays();
  Log::Info("用户安装天数：" + std::to_string(installDays));
}

void Utile::GetNetType() {
  // There is no default branch, so a value outside these three leaves netType as it was.
  switch (engine::Application::InternetReachability()) {
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: netType = "运行商网络"; break;
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: netType = "wifi"; break;
    case engine::NetworkReachability::NotReachable: netType = "没网络"; break;
  }
  Log::Info("用户的网络类型是：" + netType);
}

// Returns nothing despite its name: the flag goes straight to PlayerDataManger, with no field and
// no log line.
void Utile::IsDebug() { PlayerDataManger::isDebug = SuperDataSdk::IsDebug(); }
