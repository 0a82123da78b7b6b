#pragma once
// Camera: a behaviour that draws the scene as its object sees it. It looks along its
// object's forward axis (+z unrotated) and shows what lies between the near and the far
// clip distances: orthographically (orthographicSize is half the view height in world
// units) or in perspective (fieldOfView is the vertical angle in degrees).
//
// Screen points are pixels of the camera's surface (its target texture, else the screen)
// with the origin at the bottom-left corner and y growing upwards, as Input reports
// pointers; z is the distance from the camera along its view axis. Viewport points are the
// same in 0..1 of the camera's viewport rect.
//
// Every frame the draw pass renders each enabled camera in depth order (lower first):
// cleared as clearFlags says, then the sprite renderers on the layers of cullingMask, then
// the image effects on its object (ImageEffect) rewrite the picture.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/math_types.h"
#include "engine/scene/rect_transform.h"

namespace engine {

class Renderer;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::pair<CameraClearFlags, std::string_view> values[] = {{CameraClearFlags::Skybox, "Skybox"},
                                                                            {CameraClearFlags::SolidColor, "SolidColor"},
                                                                            {CameraClearFlags::Depth, "Depth"},
                                                                            {CameraClearFlags::Nothing, "Nothing"}};
};

class Camera : public Behaviour {
 public:
  // Registers "Camera" (and the clear-flag texts) with its template fields: orthographic,
  // orthographicSize, fieldOfView, nearClipPlane, farClipPlane, depth, cullingMask,
  // clearFlags, backgroundColor, rect.
  static void Register();

  // The first enabled camera of an active object tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera of an active object, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float d) { nearClipPlane_ = d; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float d) { farClipPlane_ = d; }
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Bit n set: objects on layer n are drawn.
  std::int32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::int32_t mask) { cullingMask_ = mask; }
  bool SeesLayer(int layer) const;
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  // The viewport in 0..1 of the surface, from the bottom-left corner. Sprites are cut at
  // its edges, except those turned by other than half turns, which are drawn whole.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }

  // Null: the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> target) { targetTexture_ = std::move(target); }

  // The viewport in pixels of the surface, and the surface's size.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width / height of the viewport in pixels.
  float aspect() const;

  // From the camera's settings, unless one was set (until ResetProjectionMatrix).
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m);
  void ResetProjectionMatrix();
  bool hasCustomProjection() const { return customProjection_; }
  // World to the camera's space: x right, y up, looking down -z.
  Matrix4x4 worldToCameraMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;

  // Renders once now: into the target texture, else into the current renderer (nothing
  // when there is none).
  void Render();
  // Renders into renderer (its output is the camera's surface meanwhile): clears as the
  // flags say, draws the visible renderers back to front and applies the image effects.
  void RenderInto(Renderer& renderer);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ClearInto(Renderer& renderer);
  void ApplyImageEffects(Renderer& renderer);

  bool orthographic_ = true;
  float orthographicSize_ = 375;
  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  float depth_ = 0;
  std::int32_t cullingMask_ = -1;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 0};
  Rect rect_{0, 0, 1, 1};
  std::shared_ptr<RenderTexture> targetTexture_;
  Matrix4x4 projection_;
  bool customProjection_ = false;
  // The surface size while rendering into a renderer (0: none).
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
};

}  // namespace engine
