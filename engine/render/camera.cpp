/*
 * Turns a camera's settings and its object's transform into matrices, converts points between
 * world, viewport and screen, and draws the camera's picture. Enabled cameras enter themselves in
 * a shared list, which main and allCameras read. Render picks the target texture's surface or the
 * current renderer; RenderInto then clears, draws the visible renderers and applies image effects,
 * in that order. While it runs, the renderer's output size stands in for the target or screen
 * size, so every pixel and aspect calculation agrees with the surface being drawn.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/host_state.h"
#include "engine/device/screen.h"
#include "engine/render/draw_pass.h"
#include "engine/render/image_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_component.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/template/rect_transform_fields.h"

namespace engine {

namespace {

// The list belongs to the current HostState and holds plain pointers, which stay valid because
// OnDisable takes a camera out.
struct CameraList {
  std::vector<Camera*> cameras;
};
std::vector<Camera*>& LiveCameras() { return HostState::Get().Of<CameraList>().cameras; }

// Matrices are indexed column first, m[column][row], so each result row runs across the first
// index.
Vector4 Mul(const Matrix4x4& m, Vector4 p) {
  return {m.m[0][0] * p.x + m.m[1][0] * p.y + m.m[2][0] * p.z + m.m[3][0] * p.w,
          m.m[0][1] * p.x + m.m[1][1] * p.y + m.m[2][1] * p.z + m.m[3][1] * p.w,
          m.m[0][2] * p.x + m.m[1][2] * p.y + m.m[2][2] * p.z + m.m[3][2] * p.w,
          m.m[0][3] * p.x + m.m[1][3] * p.y + m.m[2][3] * p.z + m.m[3][3] * p.w};
}

Vector3 Unproject(const Matrix4x4& inverse, Vector3 ndc) {
  const Vector4 p = Mul(inverse, {ndc.x, ndc.y, ndc.z, 1});
  // With a custom perspective matrix w can differ from 1 and must be divided out; a w of 0 leaves
  // the point undivided.
  return p.w != 0 ? Vector3{p.x / p.w, p.y / p.w, p.z / p.w} : Vector3{p.x, p.y, p.z};
}

// A default Matrix4x4 is the identity, so its diagonal has to be cleared before a projection is
// filled in.
Matrix4x4 Zero() {
  Matrix4x4 m;
  for (auto& column : m.m)
    for (float& e : column) e = 0;
  return m;
}

// Restores what a render texture held (for cameras that do not clear) after its surface
// had to be started anew.
void StartKeepingContent(Renderer& surface) {
  // The capture must come before Clear, which wipes the surface.
  const FrameCapture previous = surface.CaptureFrame();
  surface.Clear(Color::Clear());
  if (previous.Empty()) return;
  auto texture = Texture::FromPixels(previous.width, previous.height, previous.rgba);
  if (!texture) return;
  const float s = surface.Scale();
  const Vector2 origin = surface.PixelsToDesign({0, 0});
  // The picture covers the whole output. Sizes are divided by the scale because drawing takes
  // design units, not pixels.
  surface.DrawTexture(*texture, nullptr,
                      {origin.x, origin.y, surface.OutputWidth() / s, surface.OutputHeight() / s});
}

}  // namespace

void Camera::Register() {
  RegisterComponentType<Camera>(
      "Camera", Field("orthographic", &Camera::orthographic_), Field("orthographicSize", &Camera::orthographicSize_),
      Field("fieldOfView", &Camera::fieldOfView_), Field("nearClipPlane", &Camera::nearClipPlane_),
      Field("farClipPlane", &Camera::farClipPlane_), Field("depth", &Camera::depth_),
      Field("cullingMask", &Camera::cullingMask_), Field("clearFlags", &Camera::clearFlags_),
      Field("backgroundColor", &Camera::backgroundColor_), Field("rect", &Camera::rect_));
}

Camera* Camera::main() {
  for (Camera* c : LiveCameras())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

// Returns a copy, so cameras may be enabled or disabled while a caller walks it.
std::vector<Camera*> Camera::allCameras() { return LiveCameras(); }

void Camera::OnEnable() {
  LiveCameras().push_back(this);
  InstallDrawPass();
}

void Camera::OnDisable() {
  auto& live = LiveCameras();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool Camera::SeesLayer(int layer) const {
  // The range check comes first because shifting by a negative count or by 32 and more is
  // undefined. The cast to unsigned keeps the sign bit from being smeared when layer 31 is asked
  // for. A mask of 5 sees layers 0 and 2.
  return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(cullingMask_) >> layer & 1u) != 0;
}

int Camera::pixelWidth() const {
  // A size set by RenderInto goes first, then the target texture, then the screen.
  if (surfaceWidth_ > 0) return surfaceWidth_;
  if (targetTexture_) return targetTexture_->width();
  return Screen::Width();
}

int Camera::pixelHeight() const {
  if (surfaceHeight_ > 0) return surfaceHeight_;
  if (targetTexture_) return targetTexture_->height();
  return Screen::Height();
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(pixelWidth());
  const float h = static_cast<float>(pixelHeight());
  // The viewport is kept inside the surface, as a rect reaching out of it shows only its
  // inner part.
  const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
  // With rect x -0.5 and width 1 on an 800 px surface, the edges clamp to 0 and 0.5, giving 0 to
  // 400 px. A rect wholly outside gets size 0.
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// Maps the near plane to depth -1 and the far plane to 1. The two distances must differ, as both
// branches divide by their difference. At 60 degrees cot is 1 / tan(30°), about 1.73.
Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return projection_;
  const float n = nearClipPlane_, f = farClipPlane_;
  Matrix4x4 m = Zero();
  if (orthographic_) {
    const float top = orthographicSize_, right = orthographicSize_ * aspect();
    m.m[0][0] = 1 / right;
    m.m[1][1] = 1 / top;
    m.m[2][2] = -2 / (f - n);
    m.m[3][2] = -(f + n) / (f - n);
    m.m[3][3] = 1;
  } else {
    const float cot = 1 / std::tan(fieldOfView_ * 0.017453292f * 0.5f);
    m.m[0][0] = cot / aspect();
    m.m[1][1] = cot;
    m.m[2][2] = (f + n) / (n - f);
    m.m[3][2] = 2 * f * n / (n - f);
    // Puts the distance ahead of the camera into w, so that dividing by w makes far things
    // smaller.
    m.m[2][3] = -1;
  }
  return m;
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
  // From here on the size, angle, clip distances and viewport no longer affect the projection,
  // until it is reset.
  projection_ = m;
  customProjection_ = true;
}

void Camera::ResetProjectionMatrix() { customProjection_ = false; }

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  Matrix4x4 flip;
  // The object looks along +z but camera space looks down -z, so z is negated: a point 10 ahead
  // gets z -10. The scale is taken as one, so scaling the object doesn't zoom the view.
  flip.m[2][2] = -1;
  if (!t) return flip;
  return flip * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::One()).Inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Matrix4x4 view = worldToCameraMatrix();
  const Vector4 eye = Mul(view, {world.x, world.y, world.z, 1});
  const Vector4 clip = Mul(projectionMatrix(), eye);
  const float w = clip.w != 0 ? clip.w : 1.0f;
  // z is the distance along the view axis and is negative behind the camera. In perspective such a
  // point comes out mirrored in x and y, so check z before using them.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Matrix4x4 view = worldToCameraMatrix();
  const Matrix4x4 inverse = (projectionMatrix() * view).Inverse();
  const float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1;
  // The points of the viewport position on the near and the far plane, then the one at the
  // asked distance along the view axis on the line through them.
  const Vector3 a = Unproject(inverse, {x, y, -1});
  const Vector3 b = Unproject(inverse, {x, y, 1});
  const float da = -view.MultiplyPoint(a).z, db = -view.MultiplyPoint(b).z;
  // With planes at 1 and 101, a distance of 51 gives t = 0.5. t isn't clamped, so distances
  // outside the clip range extend the same line.
  const float t = db != da ? (viewport.z - da) / (db - da) : 0.0f;
  return a + (b - a) * t;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect r = pixelRect();
  // A viewport without width or height yields 0 on that axis instead of a division by zero.
  return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::ClearInto(Renderer& renderer) {
  // Depth and Nothing leave the picture as it is; Skybox is filled with the background colour like
  // SolidColor.
  if (clearFlags_ != CameraClearFlags::SolidColor && clearFlags_ != CameraClearFlags::Skybox) return;
  Color color = backgroundColor_;
  // The screen has no use for transparency; a render texture keeps it.
  if (!targetTexture_) color.a = 1;
  const Rect r = pixelRect();
  if (r.x <= 0 && r.y <= 0 && r.width >= pixelWidth() && r.height >= pixelHeight()) {
    renderer.Clear(color);
    return;
  }
  const float s = renderer.Scale();
  // The viewport counts y from the bottom, the renderer from the top. On a surface 600 px high, a
  // viewport covering y 0 to 300 starts 300 px down.
  const Vector2 topLeft = renderer.PixelsToDesign({r.x, pixelHeight() - r.yMax()});
  renderer.FillRect({topLeft.x, topLeft.y, r.width / s, r.height / s}, color);
}

void Camera::RenderInto(Renderer& renderer) {
  // Must be set before clearing and drawing, which size themselves by it, and goes back to 0 at
  // the end so that later conversions use the target or the screen again.
  surfaceWidth_ = renderer.OutputWidth();
  surfaceHeight_ = renderer.OutputHeight();
  ClearInto(renderer);
  for (const RendererComponent* r : VisibleRenderers(*this)) r->Draw(*this, renderer);
  ApplyImageEffects(renderer);
  surfaceWidth_ = surfaceHeight_ = 0;
}

void Camera::ApplyImageEffects(Renderer& renderer) {
  const SceneObject* o = sceneObject();
  if (!o) return;
  std::vector<ImageEffect*> effects;
  for (ImageEffect* e : o->GetComponents<ImageEffect>())
    if (e->isActiveAndEnabled()) effects.push_back(e);
  if (effects.empty()) return;
  FrameCapture source = renderer.ReadDrawing();
  if (source.Empty()) return;
  // Starting as a copy lets an effect that writes nothing pass the picture on unchanged.
  FrameCapture destination = source;
  for (ImageEffect* e : effects) {
    e->OnRenderImage(source, destination);
    // An effect that resized its output breaks the chain; the picture is left as it was.
    if (destination.width != source.width || destination.height != source.height ||
        destination.rgba.size() != source.rgba.size())
      return;
    source = destination;
  }
  // Written back only after the whole chain has run, so a break above drops the results of earlier
  // effects too.
  renderer.WriteDrawing(source);
}

void Camera::Render() {
  if (targetTexture_) {
    std::shared_ptr<RenderTexture> target = targetTexture_;  // the camera may drop it meanwhile
    Renderer* surface = target->surface();
    if (!surface) return;
    const Rect r = pixelRect();
    // This has to match the test in ClearInto for a full clear. Otherwise old content must be put
    // back before RenderInto draws over it.
    const bool clearsAll = (clearFlags_ == CameraClearFlags::SolidColor || clearFlags_ == CameraClearFlags::Skybox) &&
                           r.x <= 0 && r.y <= 0 && r.width >= target->width() && r.height >= target->height();
    if (!clearsAll) StartKeepingContent(*surface);
    RenderInto(*surface);
    surface->Present();
    return;
  }
  if (Renderer* current = Renderer::Current()) RenderInto(*current);
}

}  // namespace engine
