#pragma once
// DetectRenderQuality: a render-quality guess (0 best .. 2 worst) from the graphics device
// name, the device model and the memory size.

#include <string>
#include <vector>

namespace Framework {

class DetectRenderQuality {
 public:
  // From this device's graphics name, model and memory.
  static int check_Android();
  static int checkGPU_Android(const std::string& gpuName);
  // The same for a given memory size in MB.
  static int checkGPU_Android(const std::string& gpuName, int memoryMB);
  // Each family check looks at the pieces from the second one on.
  static int checkGPU_Adreno(const std::vector<std::string>& tokens);
  static int checkGPU_PowerVR(const std::vector<std::string>& tokens);
  static int checkGPU_Mali(const std::vector<std::string>& tokens);
  static int checkGPU_Tegra(const std::vector<std::string>& tokens);
  static void checkDevice_Android(int& q);
  // The same for a given model text.
  static void checkDevice_Android(int& q, const std::string& deviceModel);
  // Parses the whole text as a decimal integer; 0 and false when it cannot.
  static bool TryGetInt(int& val, const std::string& str);

  // Lower-cases and splits at space, tab, CR, LF, '+', '-' and ':', dropping empty pieces.
  static std::vector<std::string> Tokenize(const std::string& gpuName);
};

}  // namespace Framework
