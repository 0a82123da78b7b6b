/*
 * Sets up the data paths, mode flags and log file at start-up, and offers static helpers for
 * folders, screen shape, thread counts, byte text and camera snapshots. Init has to run before the
 * paths or the main-thread test are used, since it fills the static state behind them. The screen
 * ratio is measured on first use and cached, and both shape tests read that cached value.
 */
#include "core/util/game_utility.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/log/log.h"
#include "core/util/utility.h"
#include "engine/device/paths.h"
#include "engine/device/screen.h"
#include "engine/device/system_info.h"
#include "engine/log/log_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace {

// Lets callers append a name directly without doubling the slash. An empty path becomes "/".
std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

void GameUtility::OnGameStartUp() { Init(); }

void GameUtility::Init() {
  s_readonlyPath = WithSlash(engine::Paths::ReadonlyPath().string());
  s_isDebugMode = true;
  s_isEditorMode = false;
  // A desktop player keeps its data in the platform's persistent data folder (the XDG
  // data folder of the game, or the folder given on the command line).
  s_writablePath = WithSlash(engine::Paths::WritablePath().string());
  // Comes before the log file is opened in this folder. GetPath does not report a failure, so the
  // check below is what tells the player.
  GetPath(s_writablePath);
  // Whichever thread calls Init counts as the main thread from here on.
  s_mainThreadID = std::this_thread::get_id();
  // The game runs without its writable folder, but the player must hear why nothing lasts.
  const std::string problem = engine::Paths::WritableProblem(s_writablePath);
  if (!problem.empty())
    engine::LogStore::Instance().Add(engine::LogSeverity::Error, "the writable folder " + s_writablePath + " " +
                                                                     problem + "; progress will not be saved");
  const std::filesystem::path logFile = std::filesystem::path(s_writablePath) / kLogFileName;
  std::string logError;
  // A failure here is recorded in the log store and start-up carries on without the file.
  if (!engine::LogStore::Instance().OpenFile(logFile, &logError))
    engine::LogStore::Instance().Add(engine::LogSeverity::Error,
                                     "the log file " + logFile.string() + " cannot be opened: " + logError);
}

std::string GameUtility::GetPath(const std::string& path) {
  // The error_code overloads report failure without throwing. The code is dropped and path is
  // returned either way, so a caller cannot tell whether the folder exists.
  std::error_code ec;
  if (!path.empty() && !std::filesystem::exists(path, ec)) std::filesystem::create_directories(path, ec);
  return path;
}

std::string GameUtility::NormalizerDir(const std::string& dir) {
  std::string out;
  out.reserve(dir.size());
  for (std::size_t i = 0; i < dir.size();) {
    char c = dir[i];
    // A run ends where the character changes: a\\b//c becomes a/b/c, while the mixed pair in a\/b
    // gives a//b.
    if (c == '\\' || c == '/') {
      while (i < dir.size() && dir[i] == c) ++i;
      out += '/';
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

float GameUtility::AspectRatio() {
  // Negative means not measured yet. A zero height stores 0, which also counts as measured, so
  // later screen changes are not picked up.
  if (aspectRatio < 0) {
    const int h = engine::Screen::Height();
    aspectRatio = h == 0 ? 0.0f : static_cast<float>(engine::Screen::Width()) / static_cast<float>(h);
    LOG::Info("--AspectRatio-->" + core::ToText(aspectRatio), true);
  }
  return aspectRatio;
}

bool GameUtility::IpadAspectRatio() {
  // Width over height: 768 x 1024 gives 0.75 and passes, 750 x 1334 gives about 0.56 and does not.
  mIpadAspectRatio = AspectRatio() > 0.6f;
  return mIpadAspectRatio;
}

bool GameUtility::IsLongScreen() {
  // 1125 x 2436 gives about 0.46 and passes; ratios from 0.53 to 0.6 satisfy neither test.
  mIpadAspectRatio = AspectRatio() < 0.53f;
  return mIpadAspectRatio;
}

bool GameUtility::IsIphoneXDevice() {
  if (!mModelRead) {
    mModelStr = engine::SystemInfo::DeviceModel();
    mModelRead = true;
  }
  return mIsIphoneXDevice;
}

void GameUtility::SetActive(engine::SceneObject* obj, bool bActive) { Utility::SetActiveEx(obj, bActive); }

int GameUtility::CalculateThreadCount(int count) {
  // Fixed counts return before the machine is queried.
  if (count != -1 && count != -2) return count;
  return CalculateThreadCount(count, engine::SystemInfo::ProcessorCount(), engine::SystemInfo::SystemMemorySize());
}

int GameUtility::CalculateThreadCount(int count, int processors, int memoryMb) {
  if (count != -1 && count != -2) return count;
  int p = processors < 1 ? 1 : processors;
  int m = memoryMb;
  if (m <= 0) {
    LOG::Error("Machine reporting that is has <= 0 bytes of RAM. This is definitely not true, assuming 1 GiB", true);
    // The assumed 1024 MB falls in the low-memory branches below, so the result is at most 2.
    m = 1024;
  }
  if (p < 2 || m <= 512) return 0;
  // For -2, all processors are used above 1024 MB and two otherwise: 8 processors give 8 with 4096
  // MB but 2 with 1024 MB.
  if (count == -2) return m > 1024 ? p : (p < 2 ? p : 2);
  // For -1, half the processors are used, capped at 2 up to 1024 MB and at 6 overall: with 4096
  // MB, 8 processors give 4 and 16 give 6.
  int n = p / 2;
  if (n < 1) n = 1;
  if (m <= 1024 && n > 2) n = 2;
  return n > 6 ? 6 : n;
}

std::string GameUtility::FormatBytes(float size) {
  static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB", "PB"};
  // Scaling works on the magnitude and the format puts the sign back: -1536 becomes 1.5 after one
  // step and prints as "-1.50KB".
  float a = std::fabs(size);
  int i = 0;
  // Stops at the last unit, so anything larger stays in PB with a bigger number.
  while (a >= 1024.0f && i < 5) {
    a /= 1024.0f;
    ++i;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, size < 0 ? "-%.2f%s" : "%.2f%s", static_cast<double>(a), kUnits[i]);
  return buf;
}

void GameUtility::ResetForTesting() {
  s_readonlyPath.clear();
  s_writablePath.clear();
  s_isEditorMode = false;
  s_isDebugMode = false;
  s_mainThreadID = std::thread::id();
  // A negative value makes the next AspectRatio call measure again.
  aspectRatio = -1.0f;
  mIpadAspectRatio = false;
  mModelStr.clear();
  mModelRead = false;
}

std::shared_ptr<engine::Texture> GameUtility::Snapshoot(engine::Camera* camera, int w, int h) {
  if (!camera) return nullptr;
  // Built before any state changes, so a size it rejects by throwing leaves the camera and the
  // active target as they were.
  auto target = std::make_shared<engine::RenderTexture>(w, h, 24);
  // Holding this reference keeps the camera's own target alive while the temporary one replaces
  // it.
  const std::shared_ptr<engine::RenderTexture> ownTarget = camera->targetTexture();
  engine::RenderTexture* previousActive = engine::RenderTexture::active();
  camera->SetTargetTexture(target);
  camera->Render();
  // ReadActivePixels takes no target and reads the active one, so the temporary target must be
  // active first.
  engine::RenderTexture::SetActive(target.get());
  const engine::FrameCapture pixels = engine::ReadActivePixels();
  std::shared_ptr<engine::Texture> texture =
      pixels.Empty() ? nullptr : engine::Texture::FromPixels(w, h, pixels.rgba);
  // Both targets are put back before the release, so neither the camera nor the active slot is
  // left on a released target.
  camera->SetTargetTexture(ownTarget);
  engine::RenderTexture::SetActive(previousActive);
  target->Release();
  return texture;
}
