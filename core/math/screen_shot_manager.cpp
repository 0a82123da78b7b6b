/*
 * Takes a screenshot as a coroutine spread over frames: wait for the picture to be complete, read
 * it back, then write the JPEG and have it indexed. A failed step ends the routine, so the scanner
 * is called only for a file that was saved. File names default to a timestamp from a replaceable
 * clock. The watermark blend is separate from this path and works directly on pixel buffers.
 */
#include "core/math/screen_shot_manager.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/bridge/android_helper.h"
#include "core/log/log.h"
#include "engine/base/host_clock.h"
#include "engine/device/paths.h"
#include "engine/render/renderer.h"

namespace {

// A function-local static is built on first use, so the clock can be set or read during static
// initialisation too.
std::function<DateTime()>& Clock() {
  static std::function<DateTime()> clock;
  return clock;
}

// struct tm counts years from 1900 and months from 0, hence the offsets. Its seconds may reach 60
// on a leap second, so they are capped at 59.
DateTime DeviceNow() {
  const auto now = static_cast<std::time_t>(engine::HostClock::NowUtcSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  std::min(local.tm_sec, 59), 0, DateTimeKind::Local);
}

// Works in float so that a darker target does not wrap around, then rounds to nearest: 100 towards
// 200 at 0.5 gives 150.
std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t) {
  const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

void ScreenShotManager::SetClock(std::function<DateTime()> clock) { Clock() = std::move(clock); }

std::string ScreenShotManager::GetCurTime() { return GetCurTime(Clock() ? Clock()() : DeviceNow()); }

std::string ScreenShotManager::GetCurTime(const DateTime& now) {
  return std::to_string(now.Year()) + std::to_string(now.Month()) + std::to_string(now.Day()) +
         std::to_string(now.Hour()) + std::to_string(now.Minute()) + std::to_string(now.Second());
}

std::string ScreenShotManager::PictureFolder() { return engine::Paths::PicturesPath().string(); }

void ScreenShotManager::CaptureScreenshot(const std::string& name) {
  // The name is settled once here, so the routine and the log message agree even if the clock
  // moves on.
  const std::string fileName = name.empty() ? "Screenshot_" + GetCurTime() + ".jpg" : name;
  StartRoutine(Capture(fileName));
  LOG::Info("图片保存地址" + fileName, true);
}

// The name is taken by value because the coroutine outlives the caller's string; a reference would
// dangle after the first suspension.
engine::Routine ScreenShotManager::Capture(std::string fileName) {
  // The frame being drawn now is complete once the next frame's routines run.
  co_await nullptr;
  engine::Renderer* renderer = engine::Renderer::Current();
  engine::FrameCapture frame;
  // Without a renderer the frame stays default-constructed and goes through the same Empty test as
  // a failed capture.
  if (renderer) frame = renderer->CaptureFrame();
  if (frame.Empty()) {
    LOG::Error("截图失败,没有可读取的画面:" + fileName, true);
    co_return;
  }
  co_await nullptr;

  const std::filesystem::path folder = engine::Paths::PicturesPath();
  std::error_code ec;
  // The error_code overload does not throw; a folder that could not be made shows up as a failed
  // save below.
  std::filesystem::create_directories(folder, ec);
  const std::string target = (folder / fileName).string();
  if (!engine::SaveJpeg(frame, target)) co_return;  // the save has logged why
  ScanFile({target}, {"image/jpeg"});
}

engine::FrameCapture& ScreenShotManager::AddWatermark(engine::FrameCapture& background,
                                                     const engine::FrameCapture& watermark) {
  if (background.Empty() || watermark.Empty()) return background;
  // Each buffer must hold four bytes per pixel for its stated size, or the indexing below would
  // run past its end.
  if (background.rgba.size() < static_cast<std::size_t>(background.width) * background.height * 4 ||
      watermark.rgba.size() < static_cast<std::size_t>(watermark.width) * watermark.height * 4)
    return background;
  // Positions count from the bottom row up; the pixels are stored top row first.
  const int x0 = background.width - watermark.width - 10;
  // On a background 100 wide, a watermark 30 wide covers columns 60 to 89 and leaves 90 to 99
  // free.
  for (int x = x0; x < x0 + watermark.width; ++x) {
    // x0 goes negative when the watermark plus its margin is wider than the background; its left
    // columns are then dropped.
    if (x < 0 || x >= background.width) continue;
    for (int y = 8; y < watermark.height + 8; ++y) {
      if (y >= background.height) continue;
      const int wx = x - x0;
      const int wy = y - 8;
      // Flips the row: at height 50, y = 8 is stored row 41, leaving rows 42 to 49 below the mark.
      const auto b = static_cast<std::size_t>(((background.height - 1 - y) * background.width + x) * 4);
      const auto w = static_cast<std::size_t>(((watermark.height - 1 - wy) * watermark.width + wx) * 4);
      const float t = static_cast<float>(watermark.rgba[w + 3]) / 255.0f;
      // Alpha is blended like the colours: 255 under a watermark alpha of 128 becomes 191. A
      // watermark alpha of 0 leaves the pixel as it was.
      for (int c = 0; c < 4; ++c) background.rgba[b + c] = Blend(background.rgba[b + c], watermark.rgba[w + c], t);
    }
  }
  return background;
}

void ScreenShotManager::ScanFile(const std::vector<std::string>& path, const std::vector<std::string>& mimeType) {
  AndroidHelper::CallStaticMethod(kScannerClass, "ToScanner",
                                  {AndroidHelper::CurrentActivity(), engine::JavaValue::Strings(path),
                                   engine::JavaValue::Strings(mimeType)});
}
