#pragma once
// Utile: the start-up record of user, device and install information, made once when the
// loading state is entered and then dropped. What lasts is the player's language, the
// debug flag and the stored first-seen application version. The user token is a
// credential: it is registered with the log store's secrets and never written to a log.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/system_info.h"

class Utile {
 public:
  // Fills the record (Init).
  Utile();

  void Init();
  void GetUserId();
  void GetUserToken();
  void GetMobileId();
  void GetMacMd5();
  void GetPackageName();
  void GetAppVersion();
  void GetAppVersionName();
  void GetMediaSource();
  void GetCampaign();
  void GetGroup();
  void GetAdSet();
  void GetOs();
  void GetOsVersion();
  void GetPhoneModel();
  void GetCountry();
  void GetLang();
  void GetInstallDays();
  void GetNetType();
  void IsDebug();

  // The hardware address of the first interface named "en0" or with an address (of the
  // last one when none is), as uppercase hexadecimal digits without separators.
  static std::string PickHardwareAddress(const std::vector<engine::NetworkInterfaceInfo>& interfaces);
  // "A1B2C3" becomes "A1:B2:C3"; a trailing odd character is dropped.
  static std::string GroupInPairs(const std::string& address);

  std::int64_t userId = 0;
  std::string userToken;
  std::string mobileId;
  std::string macMd5;
  std::string packageName;
  int appVersion = 0;
  int appRawVersion = 0;
  std::string appVersionName;
  std::string mediaSource;
  std::string adCampaign;
  std::string adGroup;
  std::string adSet;
  int os = 0;  // 1 Android, 2 iOS, 0 other
  std::string osVersion;
  std::string phoneModel;
  bool isUpgradeUser = false;
  std::string country;
  std::string lang;
  int installDays = 0;
  std::string netType;
  float screenInch = 0;
  std::string screenWH;
  int dpi = 0;
};
