/*
 * Passes a request to SuperSdk and turns its callbacks into at most one grant, with one shared
 * flag for the request in flight and another for the grant given.
 */
#include "game/screens/rewarded_ad.h"

#include <string>

#include "core/bridge/super_sdk.h"
#include "core/log/game_log.h"

void RewardedAd::Request(eEntranceType entrance, std::function<bool()> alive, std::function<void()> grant) {
  if (*pending_) return;
  *pending_ = true;
  // The callbacks hold the flag and not this, so they can clear it even after the owner is
  // destroyed.
  auto pending = pending_;
  // One grant per request, whatever the host reports afterwards.
  auto granted = std::make_shared<bool>(false);
  SuperSdk::ShowRewardADOrGrant(
      entrance,
      [pending, granted, alive, grant] {
        *pending = false;
        // An empty alive counts as still standing.
        if (*granted || (alive && !alive())) return;
        *granted = true;
        if (grant) grant();
      },
      [pending](bool fromAd, std::int32_t rewardCount) {
        *pending = false;
        Log::Info(std::string("广告回调  arg1：") + (fromAd ? "True" : "False") + "--arg2:" + std::to_string(rewardCount));
      });
}
