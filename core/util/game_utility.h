#pragma once
// GameUtility: the start-up hook that runs once before the first scene (data paths, mode
// flags, the main thread, the log store), the platform word of bundle paths, version
// constants, aspect-ratio tests, a thread-count rule, byte sizes as text and a camera
// snapshot.

#include <memory>
#include <string>
#include <thread>

namespace engine {
class Camera;
class SceneObject;
class Texture;
}

class GameUtility {
 public:
  static inline const std::string version = "1.0.43";
  static inline const int buildNum = 1;
  static inline const std::string OS = "Android";
  static inline const std::string ChannelID = "None";
  static inline const bool useServerData = true;
  static inline const int IphoneXTopH = 64;

  // The start-up hook: Init. The application runs it once, before the first scene loads.
  static void OnGameStartUp();
  // Sets the paths ("/"-terminated; the writable one is created), the flags and the main
  // thread, and opens the log file under the writable path.
  static void Init();

  static const std::string& ReadonlyPath() { return s_readonlyPath; }
  static const std::string& WritablePath() { return s_writablePath; }
  static bool isEditorMode() { return s_isEditorMode; }
  static bool isDebugMode() { return s_isDebugMode; }
  static std::thread::id mainThreadID() { return s_mainThreadID; }
  // Whether start-up has recorded the main thread.
  static bool HasMainThread() { return s_mainThreadID != std::thread::id(); }
  static bool IsMainThread() { return std::this_thread::get_id() == s_mainThreadID; }

  // The file that receives every log line under the writable path.
  static inline const char* const kLogFileName = "redblue.log";

  // The platform folder word of asset-bundle paths.
  static std::string Platform() { return "ZembraAndroid"; }

  // Creates the folder (with its parents) when missing; returns path.
  static std::string GetPath(const std::string& path);
  // Every run of backslashes and every run of slashes becomes one "/".
  static std::string NormalizerDir(const std::string& dir);

  // Screen width / height, measured once (the first call logs it).
  static float AspectRatio();
  static bool IpadAspectRatio();
  static bool IsLongScreen();
  static bool IsIphoneXDevice();
  static std::string GetPlayerIPAdress() { return ""; }
  static void GetDebugState(bool& bEnable) { bEnable = true; }
  // The same rule as Utility::SetActiveEx.
  static void SetActive(engine::SceneObject* obj, bool bActive);

  // -1 and -2 ask for a count fitted to the machine; any other count is returned as is.
  static int CalculateThreadCount(int count);
  static int CalculateThreadCount(int count, int processors, int memoryMb);
  // "1.50KB": two decimals and the unit, B up to PB.
  static std::string FormatBytes(float size);

  // Renders the camera once into a temporary w x h target (24-bit depth) and returns its
  // pixels as a new texture; the camera's own target and the active target are restored.
  // Null for a null camera; a size that is not positive throws std::invalid_argument.
  static std::shared_ptr<engine::Texture> Snapshoot(engine::Camera* camera, int w, int h);

  // Tests: forget what was measured and set.
  static void ResetForTesting();
  static void SetMainThreadForTesting(std::thread::id id) { s_mainThreadID = id; }

 private:
  static inline std::string s_readonlyPath;
  static inline std::string s_writablePath;
  static inline bool s_isEditorMode = false;
  static inline bool s_isDebugMode = false;
  static inline std::thread::id s_mainThreadID;
  static inline float aspectRatio = -1.0f;
  static inline bool mIpadAspectRatio = false;
  static inline std::string mModelStr;
  static inline bool mModelRead = false;
  static inline bool mIsIphoneXDevice = false;
};
