/*
 * Sends utility requests to the host and takes its notifications back. Each request function
 * starts with EnsureInit, so the first one also registers the three notification handlers.
 * Requests go out through AndroidHelper on the caller's thread; answers come in on a host thread
 * and pass through RelayToMainThread before they touch game code. The only state is the static
 * bInit flag.
 */
#include "core/bridge/android_utils.h"

#include "core/bridge/android_helper.h"
#include "core/bridge/main_thread_relay.h"
#include "core/event/event_router.h"
#include "core/framework/game_framework.h"
#include "core/log/log.h"

namespace Framework {

namespace {

// Converts a typed callback pointer to the base proxy pointer, the form in which proxies are put
// into the argument list.
std::shared_ptr<engine::JavaProxy> Proxy(std::shared_ptr<engine::JavaProxy> p) { return p; }

}  // namespace

void AndroidUtils::EnsureInit() {
  if (!bInit) Init();
}

void AndroidUtils::Init() {
  if (bInit) return;
  // Set before the registrations, so they are attempted once, even when the host is not reached.
  bInit = true;
  AndroidHelper::CallStaticMethod(
      kHostClass, "AddRequestPermissionsResult",
      {Proxy(std::make_shared<JAction::Three<std::int32_t, std::string, std::int32_t>>(&OnRequestPermissionsResult))});
  AndroidHelper::CallStaticMethod(kHostClass, "AddKeyDownNotify",
                                  {Proxy(std::make_shared<JFunc::One<std::int32_t, bool>>(&OnKeyDown))});
  AndroidHelper::CallStaticMethod(kHostClass, "OnApplicationPause",
                                  {Proxy(std::make_shared<JAction::One<bool>>(&OnApplicationPause))});
}

void AndroidUtils::OnRequestPermissionsResult(std::int32_t requestCode, std::string permissions,
                                              std::int32_t grantResults) {
  // The values are captured by copy because the lambda runs after this call has returned. The
  // result is only logged.
  bridge::RelayToMainThread([requestCode, permissions, grantResults] {
    LOG::Error("requestCode = " + std::to_string(requestCode) + " permissions = " + permissions +
                   " grantResults =" + std::to_string(grantResults),
               true);
  });
}

bool AndroidUtils::OnKeyDown(std::int32_t keyCode) {
  // The host needs its answer as the return value, so the decision is made here on its thread and
  // cannot wait for the main thread. Key code 4 returns true, any other returns false.
  if (keyCode != AndroidKeyCode::KEYCODE_BACK) return false;
  LOG::Error("拦截android返回键", true);
  // The back key is consumed and does nothing else.
  bridge::RelayToMainThread([] {});
  return true;
}

void AndroidUtils::OnApplicationPause(bool pauseStatus) {
  bridge::RelayToMainThread([pauseStatus] {
    LOG::Error(std::string("进入后台:") + (pauseStatus ? "True" : "False"), true);
    // Going into the background is only logged; what follows is for the return to the foreground,
    // when pauseStatus is false.
    if (pauseStatus) return;
    // Checked first so that a resume before the framework exists, or after it is gone, does not
    // create one through Instance().
    if (Framework::GameFramework::HasInstance()) {
      Framework::GameFramework::Instance()->OnAndroidApplicationWillEnterForeground("");
    }
  });
}

void AndroidUtils::CopyAssets(const std::string& src, const std::string& dst) {
  EnsureInit();
  AndroidHelper::CallStaticMethod(kFileUtils, "CopyAssets", {src, dst});
}

void AndroidUtils::CopyAssetsSync(const std::string& src, const std::string& dst, engine::Delegate<void()> callback) {
  EnsureInit();
  // Runnable needs no typed wrapper: the proxy reacts to "run" alone and answers each call with an
  // empty value. The delegate is captured by copy, as the host may call long after this function
  // has returned.
  auto runnable = std::make_shared<engine::JavaProxy>(
      "java.lang.Runnable", [callback](const std::string& method, const engine::JavaArgs&) {
        if (method == "run" && callback) bridge::RelayToMainThread([callback] { callback(); });
        return engine::JavaValue();
      });
  AndroidHelper::CallStaticMethod(kFileUtils, "CopyAssetsSync", {src, dst, runnable});
}

void AndroidUtils::Reboot() {
  EnsureInit();
  AndroidHelper::CallStaticMethod(kHostClass, "Reboot", {});
}

void AndroidUtils::Reboot2(int delayMS) {
  EnsureInit();
  AndroidHelper::CallStaticMethod(kHostClass, "Reboot2", {delayMS});
}

void AndroidUtils::RequestFloatViewPermission() {
  EnsureInit();
  AndroidHelper::CallStaticMethod(kHostClass, "RequestFloatViewPermission", {});
}

int AndroidUtils::CheckSelfPermission(const std::string& strPermissions) {
  EnsureInit();
  // A check that reached no host (editor mode, no host class) granted nothing.
  return AndroidHelper::TryCallStaticMethod<std::int32_t>(kHostClass, "CheckSelfPermission", {strPermissions})
      .value_or(PackageManager::PERMISSION_DENIED);
}

void AndroidUtils::RequestPermissions(int reqPerCode, const std::string& strPermissions) {
  EnsureInit();
  // Without a router the request is dropped silently; no instance is made for it.
  if (!EventRouter::HasInstance()) return;
  EventRouter::Instance()->BroadCastEvent<int, std::string, int>(ON_ANDROID_PERMISSION_REQ, reqPerCode,
                                                                  strPermissions, 0);
}

void AndroidUtils::SaveImageToGallery(const std::string& fileName, const std::string& description,
                                      engine::Delegate<void(std::string)> callback) {
  EnsureInit();
  // The path is taken by value and copied into the relayed lambda, so it outlives the host's call.
  // Without a callback the result is ignored.
  auto relay = std::make_shared<JAction::One<std::string>>([callback](std::string path) {
    if (callback) bridge::RelayToMainThread([callback, path] { callback(path); });
  });
  AndroidHelper::CallStaticMethod(kHostClass, "SaveImageToGallery", {fileName, description, Proxy(relay)});
}

void AndroidUtils::CloseSplash() {
  EnsureInit();
  AndroidHelper::CallStaticMethod(kHostClass, "CloseSplash", {});
}

std::string AndroidUtils::ReadtPhoneState() {
  EnsureInit();
  // When the host is not reached the result is an empty string.
  return AndroidHelper::CallStaticMethod<std::string>(kHostClass, "ReadtPhoneState", {});
}

void AndroidUtils::ShowDialog(const std::string& strTitle, const std::string& strMsg,
                              const std::string& positiveButtonTitle, std::shared_ptr<JAction::Zero> onOkClick) {
  EnsureInit();
  // The relay holds a share of onOkClick, which keeps it alive until the button is pressed and the
  // queued call has run. A null onOkClick is allowed: the dialog is still shown and the press does
  // nothing here.
  auto relay = std::make_shared<JAction::Zero>([onOkClick] {
    if (onOkClick) bridge::RelayToMainThread([onOkClick] { onOkClick->Invoke(); });
  });
  AndroidHelper::CallStaticMethod(kHostClass, "ShowDialog", {strTitle, strMsg, positiveButtonTitle, Proxy(relay)});
}

}  // namespace Framework
