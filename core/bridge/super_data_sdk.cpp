/*
 * Forwards each request to the host through mAndroid and unpacks the typed reply. The stub check
 * comes before the bridge is touched, so a stubbed build needs no host. The plain text getters
 * share one helper, while Lang also passes the host's code through Localization.
 */
#include "core/bridge/super_data_sdk.h"

#include <algorithm>

#include "core/bridge/localization.h"
#include "core/base/build_switches.h"
#include "core/log/game_log.h"

using engine::JavaType;
using engine::JavaValue;

namespace {
bool Stubbed() { return core::BuildSwitches::VostraBuild; }

// The stub differs by getter: MobileId passes "12355" and Country passes "cn".
std::string Text(const char* method, const char* stub) {
  if (Stubbed()) return stub;
  return SuperDataSdk::mAndroid.Call(method, {}, JavaType::String).AsString();
}
}  // namespace

int SuperDataSdk::AppVersion() {
  if (Stubbed()) return 1;
  return mAndroid.Call("appVersion", {}, JavaType::Int).AsInt();
}

std::string SuperDataSdk::AppVersionName() { return Text("appVersionName", ""); }
std::string SuperDataSdk::MobileId() { return Text("mobileId", "12355"); }
std::string SuperDataSdk::MediaSource() { return Text("mediaSource", ""); }
std::string SuperDataSdk::AdCampaign() { return Text("adCampaign", ""); }
std::string SuperDataSdk::AdGroup() { return Text("adGroup", ""); }
std::string SuperDataSdk::AdSet() { return Text("adSet", ""); }

// The stubbed answer returns early and leaves Localization's current language as it was.
std::string SuperDataSdk::Lang() {
  if (Stubbed()) return "Chinese";
  std::string code = mAndroid.Call("lang", {}, JavaType::String).AsString();
  Log::Info("安卓返回的语言是：" + code);
  // The table's codes use "_", so "zh-Hant-TW" must become "zh_Hant_TW" to be found under
  // Chinese_tw.
  std::replace(code.begin(), code.end(), '-', '_');
  // Reading the language also makes it current. An unknown code returns "" but keeps the earlier
  // current language.
  return Localization::Instance().SetLanguage(code).value_or("");
}

int SuperDataSdk::InstallDays() {
  if (Stubbed()) return 0;
  return mAndroid.Call("installDays", {}, JavaType::Int).AsInt();
}

std::string SuperDataSdk::Country() { return Text("country", "cn"); }

bool SuperDataSdk::IsBonusShow() {
  if (Stubbed()) return false;
  return mAndroid.Call("isBonusShow", {}, JavaType::Bool).AsBool();
}

void SuperDataSdk::DataAPI(const std::string& statEvent, const std::optional<std::string>& remark1,
                           const std::optional<std::string>& remark2, const std::optional<std::string>& location) {
  if (Stubbed()) return;
  // This is the host's argument order, not the signature's; swapped remarks and location would
  // still compile.
  mAndroid.Call("statEvent", {statEvent, JavaValue::OptionalString(location), JavaValue::OptionalString(remark1),
                              JavaValue::OptionalString(remark2)});
}

// No stub check is needed here because the overload it calls makes it.
void SuperDataSdk::DataAPI(APIstatEvent statEvent, const std::optional<std::string>& remark1) {
  DataAPI(ToString(statEvent), remark1, std::nullopt, std::nullopt);
}

bool SuperDataSdk::IsDebug() {
  if (Stubbed()) return true;
  return mAndroid.Call("isDebug", {}, JavaType::Bool).AsBool();
}

void SuperDataSdk::WhenShowPageLoading() {
  if (Stubbed()) return;
  mAndroid.Call("whenShowPageLoading", {});
}

void SuperDataSdk::WhenShowPageHome() {
  if (Stubbed()) return;
  mAndroid.Call("whenShowPageHome", {});
}
