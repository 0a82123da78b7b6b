#pragma once
// SuperDataSdk: the facade of the host's attribution and statistics tool (versions, ids,
// campaign data, language, country, install days, two host flags, statistics events, two
// page notifications). With core::BuildSwitches::VostraBuild set every call answers with a
// fixed stub and reaches no host. Host errors reach the caller.

#include <optional>
#include <string>

#include "core/bridge/bridge_enums.h"
#include "core/bridge/host_class.h"
#include "core/bridge/host_classes.h"

class SuperDataSdk {
 public:
  static constexpr const char* kHostClass = bridge::host_classes::kVostraBaseTool;

  static int AppVersion();
  static std::string AppVersionName();
  static std::string MobileId();
  static std::string MediaSource();
  static std::string AdCampaign();
  static std::string AdGroup();
  static std::string AdSet();
  // The host's language code resolved to a language name of the text table ("English",
  // "Chinese_tw" ...); "" when no game language knows the code.
  static std::string Lang();
  static int InstallDays();
  static std::string Country();
  static bool IsBonusShow();
  // One statistics event; absent texts reach the host as null. The host takes the
  // location before the remarks.
  static void DataAPI(const std::string& statEvent, const std::optional<std::string>& remark1,
                      const std::optional<std::string>& remark2, const std::optional<std::string>& location);
  // The game's form: the event's name and the first remark or none.
  static void DataAPI(APIstatEvent statEvent, const std::optional<std::string>& remark1 = std::nullopt);
  static bool IsDebug();
  static bool UserRewardUseLocal() { return true; }
  static void WhenShowPageLoading();
  static void WhenShowPageHome();

  static inline bridge::HostClass mAndroid{kHostClass};
};
