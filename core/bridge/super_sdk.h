#pragma once
// SuperSdk: the facade of the host's advertisement tool (rewarded and full-screen
// advertisements, the full-screen interval exemption, network time, the rate dialog, the
// banner, cash-out and feedback). With core::BuildSwitches::VostraBuild set every call but
// the four cash-out and feedback calls answers with a fixed stub and reaches no host; the
// stubbed advertisements never call their listener. Host errors reach the caller.

#include <cstdint>
#include <memory>
#include <string>

#include "core/bridge/ad_listeners.h"
#include "core/bridge/bridge_enums.h"
#include "core/bridge/host_class.h"
#include "engine/base/delegate.h"
#include "core/bridge/host_classes.h"

class SuperSdk {
 public:
  static constexpr const char* kHostClass = bridge::host_classes::kVostraTool;

  static void ShowRewardAD(const std::string& entrance, std::shared_ptr<RewardAdCloseListener> listener,
                           bool isFromVostra);
  static void ShowFullVedioAD(const std::string& entrance, std::shared_ptr<AdCloseListener> listener,
                              bool isFromVostra);
  static void AddFullVideoNoShowIntervalEntrance(const std::string& entrance);
  // Milliseconds since 1970-01-01 UTC.
  static std::int64_t GetNetTimeStamp();
  static void ShowRateDialog();
  // The host has no banner call: nothing, in any build.
  static void ShowBannerAds() {}
  static void DestoryBannerView();
  static void GetCashOutConfigJson(std::shared_ptr<GetCashOutConfigListener> listener);
  static void GetCashOutRecordsJson(std::shared_ptr<GetCashOutRecordsListener> listener);
  static void ApplyCashOut(std::int64_t cashOutConfigId, const std::string& currency, float bonus, float costGoldCoin,
                           const std::string& channel, const std::string& bankCode, const std::string& account,
                           const std::string& name, std::shared_ptr<ApplyCashOutListener> listener);
  static std::string GetCashOutRateJson();
  static void Email(const std::string& content, std::shared_ptr<FeedbackListener> listener);

  // The game's rewarded advertisement: with core::BuildSwitches::useSuperSdk set, shows one
  // (isFromVostra true) and, on the main thread once it closes, calls `grant` when it
  // rewarded something and then `closed` with the host's report; with useSuperSdk off -
  // and in a VostraBuild, whose stub never reports - `grant` runs at once.
  static void ShowRewardADOrGrant(eEntranceType entrance, engine::Delegate<void()> grant,
                                  engine::Delegate<void(bool, std::int32_t)> closed = nullptr);

  static inline bridge::HostClass mAndroid{kHostClass};
};
