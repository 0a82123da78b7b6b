#pragma once
// RewardedAd: one form's rewarded advertisement. While a request is out a second one is
// refused, so two presses (or a press and a late report) grant at most once; the grant runs
// on the main thread and only while its owner still stands.

#include <functional>
#include <memory>

#include "core/bridge/bridge_enums.h"

class RewardedAd {
 public:
  // `alive` is asked just before granting (a form that has closed takes no reward).
  void Request(eEntranceType entrance, std::function<bool()> alive, std::function<void()> grant);
  bool pending() const { return *pending_; }

 private:
  std::shared_ptr<bool> pending_ = std::make_shared<bool>(false);
};
