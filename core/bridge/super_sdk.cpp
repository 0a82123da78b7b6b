/*
 * Passes advertisement, cash-out and feedback requests to the host through mAndroid, handing over
 * listeners as Java proxies for the host to call back. Results that take time come through those
 * listeners, while network time and the cash-out rate are returned directly. ShowRewardADOrGrant
 * sits on top of ShowRewardAD and decides whether an advertisement is needed at all before the
 * reward is given.
 */
#include "core/bridge/super_sdk.h"

#include "core/base/build_switches.h"
#include "engine/base/host_clock.h"
#include "engine/log/log_store.h"

using engine::JavaType;
using engine::JavaValue;

namespace {
bool Stubbed() { return core::BuildSwitches::VostraBuild; }
}  // namespace

void SuperSdk::ShowRewardAD(const std::string& entrance, std::shared_ptr<RewardAdCloseListener> listener,
                            bool isFromVostra) {
  if (Stubbed()) return;
  // The conversion to the JavaProxy base shares ownership with the caller's pointer; it does not
  // copy the listener.
  mAndroid.Call("showRewardAD", {isFromVostra, entrance, JavaValue(std::shared_ptr<engine::JavaProxy>(listener))});
}

void SuperSdk::ShowFullVedioAD(const std::string& entrance, std::shared_ptr<AdCloseListener> listener,
                               bool isFromVostra) {
  if (Stubbed()) return;
  mAndroid.Call("showFullVideoAD", {isFromVostra, entrance, JavaValue(std::shared_ptr<engine::JavaProxy>(listener))});
}

void SuperSdk::AddFullVideoNoShowIntervalEntrance(const std::string& entrance) {
  if (Stubbed()) return;
  mAndroid.Call("addFullVideoNoShowIntervalEntrance", {entrance});
}

std::int64_t SuperSdk::GetNetTimeStamp() {
  if (Stubbed()) {
    // The local clock replaces network time here, in the same unit, so callers need no special
    // case.
    return engine::HostClock::NowUtcMilliseconds();
  }
  return mAndroid.Call("getNetTimeStamp", {}, JavaType::Long).AsLong();
}

void SuperSdk::ShowRateDialog() {
  if (Stubbed()) return;
  // The host method takes one object parameter, passed as null.
  mAndroid.Call("showRateDialog", {JavaValue::Null()});
}

void SuperSdk::DestoryBannerView() {
  if (Stubbed()) return;
  mAndroid.Call("destroyBannerView", {});
}

void SuperSdk::GetCashOutConfigJson(std::shared_ptr<GetCashOutConfigListener> listener) {
  mAndroid.Call("getCashOutConfigJson", {JavaValue(std::shared_ptr<engine::JavaProxy>(listener))});
}

void SuperSdk::GetCashOutRecordsJson(std::shared_ptr<GetCashOutRecordsListener> listener) {
  mAndroid.Call("getCashOutRecordsJson", {JavaValue(std::shared_ptr<engine::JavaProxy>(listener))});
}

void SuperSdk::ApplyCashOut(std::int64_t cashOutConfigId, const std::string& currency, float bonus,
                            float costGoldCoin, const std::string& channel, const std::string& bankCode,
                            const std::string& account, const std::string& name,
                            std::shared_ptr<ApplyCashOutListener> listener) {
  // The player's bank details must never show in a log line, not even in a host error's.
  engine::LogStore::Instance().AddSecret(bankCode);
  // Both values must be registered before the call, since an error raised by it may already be
  // logged with its arguments.
  engine::LogStore::Instance().AddSecret(account);
  mAndroid.Call("applyCashOut", {cashOutConfigId, currency, bonus, costGoldCoin, channel, bankCode, account, name,
                                 JavaValue(std::shared_ptr<engine::JavaProxy>(listener))});
}

std::string SuperSdk::GetCashOutRateJson() {
  if (Stubbed()) return "";
  return mAndroid.Call("getCashOutRateJson", {}, JavaType::String).AsString();
}

void SuperSdk::Email(const std::string& content, std::shared_ptr<FeedbackListener> listener) {
  mAndroid.Call("feedback", {content, JavaValue(std::shared_ptr<engine::JavaProxy>(listener))});
}

void SuperSdk::ShowRewardADOrGrant(eEntranceType entrance, engine::Delegate<void()> grant,
                                   engine::Delegate<void(bool, std::int32_t)> closed) {
  // Either switch is enough to skip the advertisement. The stubbed build must be caught here,
  // because ShowRewardAD would return silently and the grant would never run. On this path closed
  // is not called.
  if (!core::BuildSwitches::useSuperSdk || core::BuildSwitches::VostraBuild) {
    if (grant) grant();
    return;
  }
  // Both delegates are captured by value because the listener outlives this call.
  auto listener = std::make_shared<RewardAdCloseListener>([grant, closed](bool fromAd, std::int32_t rewardCount) {
    // A count of 0 grants nothing but is still reported: (true, 0) runs closed alone, while (true,
    // 1) runs grant and then closed.
    if (rewardCount > 0 && grant) grant();
    if (closed) closed(fromAd, rewardCount);
  });
  ShowRewardAD(ToString(entrance), listener, true);
}
