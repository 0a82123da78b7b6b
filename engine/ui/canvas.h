#pragma once
// Canvas: the root of a UI tree. A root canvas in a screen-space mode covers the screen:
// its rect transform is sized to the screen divided by its scale factor and placed so
// that (overlay) world x and y are screen pixels, or (camera) it stands planeDistance in
// front of its camera and fills that camera's view. A world-space canvas stays where its
// transform puts it and is seen through its camera (or the main camera).
//
// All canvases draw in one pass after the world's sprites: root canvases, and nested ones
// with overrideSorting, by sorting layer, then sorting order, then hierarchy order; a
// nested canvas without it draws within its parent's order.

#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/render/camera.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

template <>
struct EnumNames<RenderMode> {
  static constexpr std::pair<RenderMode, std::string_view> values[] = {
      {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
      {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
      {RenderMode::WorldSpace, "WorldSpace"}};
};

class Canvas : public UIBehaviour {
 public:
  // "Canvas": renderMode, worldCamera, planeDistance, sortingOrder, sortingLayerName,
  // overrideSorting, referencePixelsPerUnit.
  static void Register();

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  Camera* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  // Screen pixels per canvas unit (the scaler sets it); never zero.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose place in the drawing order this one takes: itself when it is a
  // root or overrides sorting, else that of the canvas above.
  const Canvas* sortingCanvas() const;
  // Its place in the last canvas update's drawing order (0 first); -1 when not drawn.
  int renderOrder() const { return renderOrder_; }

  // The camera through which its points reach the screen: none for overlay (or camera
  // mode without a camera), the world camera, or for world space the main camera.
  Camera* EventCamera() const;
  // Where a world point of this canvas lands on the screen.
  Vector2 WorldToScreen(Vector3 world) const;

  // Places a root canvas over the screen as its mode says (the canvas update does this).
  void PlaceOnScreen(float screenWidth, float screenHeight);

  // Every enabled canvas on an active object.
  static const std::vector<Canvas*>& Live();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasSystem;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
  int renderOrder_ = -1;
};

}  // namespace engine
