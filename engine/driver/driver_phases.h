#pragma once
// What both drivers put into the frame loop: the input phase (recorded input, then the
// queued events take effect) and the draw phase (one frame through the renderer, when
// there is one), and taking them out again when a run ends.

#include <string>

namespace engine {

class InputInjector;
class Renderer;

namespace driver_detail {

void InstallPhases(InputInjector* injector, Renderer* renderer);
void RemovePhases();
// Saves the renderer's last frame as PNG: false (logged) when there is none or it fails.
bool SaveScreenshot(Renderer* renderer, const std::string& path);

}  // namespace driver_detail
}  // namespace engine
