#pragma once
// The screen: size of the drawing area in pixels, the display's own resolution, dpi,
// orientation and autorotation, the sleep time-out, and resolution requests.
//
// SetResolution only records a request; the running driver applies it at the start of
// the next frame (the window driver resizes the window or goes full screen, the headless
// driver adopts the size) and reports the size it got through SetSize. Sizes read 1334 x
// 750 until a driver reports one. All functions are thread-safe.

#include <optional>

namespace engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  bool operator==(const Resolution&) const = default;
};

struct ResolutionRequest {
  int width = 0;
  int height = 0;
  bool fullScreen = false;
  bool operator==(const ResolutionRequest&) const = default;
};

class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  static int Width();
  static int Height();
  static float Dpi();
  static bool FullScreen();
  // The display's resolution (the desktop mode); headless it is the screen size.
  static Resolution CurrentResolution();

  static void SetResolution(int width, int height, bool fullScreen);
  // The request not yet applied, if any; the driver takes it.
  static std::optional<ResolutionRequest> PendingResolution();
  static std::optional<ResolutionRequest> TakeResolutionRequest();

  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);

  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static bool AutorotateToPortrait();
  static bool AutorotateToPortraitUpsideDown();
  static bool AutorotateToLandscapeLeft();
  static bool AutorotateToLandscapeRight();
  static void SetAutorotateToPortrait(bool on);
  static void SetAutorotateToPortraitUpsideDown(bool on);
  static void SetAutorotateToLandscapeLeft(bool on);
  static void SetAutorotateToLandscapeRight(bool on);

  // Driver side: what the screen really is now.
  static void SetSize(int width, int height, bool fullScreen);
  static void SetDpi(float dpi);
  static void SetDisplayResolution(Resolution resolution);

  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace engine
