#pragma once
// ScreenShotManager: captures the drawn frame to a JPEG file in the device's pictures
// folder and asks the host's media scanner to index it. A scene component singleton: the
// first one created registers itself. Each capture is a routine of its own over three
// frames, and several may overlap.

#include <functional>
#include <string>
#include <vector>

#include "core/framework/mono_singleton.h"
#include "core/text/date_time.h"
#include "engine/scene/routines.h"
#include "engine/render/image_file.h"
#include "core/bridge/host_classes.h"

class ScreenShotManager : public Framework::CMonoSingleton<ScreenShotManager> {
 public:
  static constexpr const char* kScannerClass = bridge::host_classes::kPhotoScanner;

  // Saves the next drawn frame as `name`, or as "Screenshot_" + GetCurTime() + ".jpg" when
  // the name is empty, and logs "图片保存地址" with the file name. A frame that cannot be
  // captured or a file that cannot be written ends the capture without a file.
  void CaptureScreenshot(const std::string& name);

  // The device's local year, month, day, hour, minute and second in plain decimal, run
  // together (1 June 2024 09:03:00 gives "202461930").
  static std::string GetCurTime();
  static std::string GetCurTime(const DateTime& now);

  // Blends the watermark into the background, 10 pixels from its right edge and 8 above
  // its bottom edge, by the watermark's alpha on all four channels; the part of a
  // watermark that would fall outside the background is left out. Returns the background.
  static engine::FrameCapture& AddWatermark(engine::FrameCapture& background, const engine::FrameCapture& watermark);

  // Asks the host's media scanner to index the files; host errors reach the caller.
  static void ScanFile(const std::vector<std::string>& path, const std::vector<std::string>& mimeType);

  // The folder the pictures go to.
  static std::string PictureFolder();

  // The device clock GetCurTime reads; tests put a fixed one in (null: the device's).
  static void SetClock(std::function<DateTime()> clock);

 private:
  engine::Routine Capture(std::string fileName);
};
