#pragma once
// The scene's draw pass: every frame, each enabled camera renders in depth order (lower
// first; equal depths in the order the cameras were enabled), a camera with a target
// texture into that texture, the others onto the frame. Registered in
// Renderer::DrawPasses(), so the window and the headless drivers both draw it.

#include <vector>

namespace engine {

class Camera;
class Renderer;
class RendererComponent;

// Adds the pass to Renderer::DrawPasses() unless it is there (a camera does this when it
// is enabled).
void InstallDrawPass();
// The pass itself.
void DrawCameras(Renderer& renderer);
// The renderers the camera draws, back to front: enabled, on an active object whose layer
// the camera sees, ordered by sorting layer, sorting order, then the farther along the
// view axis first.
std::vector<const RendererComponent*> VisibleRenderers(const Camera& camera);

}  // namespace engine
