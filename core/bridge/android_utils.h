#pragma once
// AndroidUtils: device utilities of the host's general library (back key, permissions,
// pause notification, splash, dialog, reboot, gallery, asset copy), all through
// AndroidHelper, so nothing reaches the host in editor mode. The first use registers the
// host's three notifications (permission results, key presses, pause); their work runs on
// the main thread, and so do the callbacks handed to the host here.

#include <cstdint>
#include <memory>
#include <string>

#include "core/bridge/java_callbacks.h"
#include "engine/base/delegate.h"
#include "core/bridge/host_classes.h"

// The results of AndroidUtils::CheckSelfPermission.
struct PackageManager {
  static constexpr int PERMISSION_GRANTED = 0;
  static constexpr int PERMISSION_DENIED = -1;
};

namespace Framework {

class AndroidUtils {
 public:
  static constexpr const char* kHostClass = bridge::host_classes::kAndroidUtils;
  static constexpr const char* kFileUtils = bridge::host_classes::kFileUtils;
  static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
  static constexpr const char* CAMERA = "android.permission.CAMERA";
  static constexpr const char* ON_ANDROID_PERMISSION_REQ = "ON_ANDROID_PERMISSION_REQ";

  struct AndroidKeyCode {
    static constexpr int KEYCODE_BACK = 4;
  };

  static inline bool bInit = false;

  // Registers the three notifications, once.
  static void Init();

  static void CopyAssets(const std::string& src, const std::string& dst);
  // The host copies and then runs `callback` (here: on the main thread).
  static void CopyAssetsSync(const std::string& src, const std::string& dst, engine::Delegate<void()> callback);
  static void Reboot();
  static void Reboot2(int delayMS);
  static void RequestFloatViewPermission();
  // PackageManager::PERMISSION_GRANTED or PERMISSION_DENIED; denied when the host was not
  // asked (editor mode, no host class).
  static int CheckSelfPermission(const std::string& strPermissions);
  // No host call: broadcasts ON_ANDROID_PERMISSION_REQ on EventRouter with
  // (reqPerCode, strPermissions, 0).
  static void RequestPermissions(int reqPerCode, const std::string& strPermissions);
  static void SaveImageToGallery(const std::string& fileName, const std::string& description,
                                 engine::Delegate<void(std::string)> callback);
  static void CloseSplash();
  static std::string ReadtPhoneState();
  static bool isAppActivityPause() { return false; }
  // The host calls onOkClick when its button is pressed (here: on the main thread).
  static void ShowDialog(const std::string& strTitle, const std::string& strMsg, const std::string& positiveButtonTitle,
                         std::shared_ptr<JAction::Zero> onOkClick);

  // The notifications as the host sends them (on its own thread).
  static void OnRequestPermissionsResult(std::int32_t requestCode, std::string permissions, std::int32_t grantResults);
  static bool OnKeyDown(std::int32_t keyCode);
  static void OnApplicationPause(bool pauseStatus);

 private:
  static void EnsureInit();
};

}  // namespace Framework
