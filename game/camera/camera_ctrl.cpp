/*
 * Keeps an orthographic camera on the selected character, holds it within the map's edges and
 * zooms out to an overview on demand. findPlayer prepares a level: it finds the characters, reads
 * the map size, derives the border lines and snaps the camera into place, and initSucc then opens
 * the way for the frame methods. Update handles a change of character and the zoom; LateUpdate
 * follows the target unless isScale says that the zoom owns the camera. A state for each axis
 * decides whether the camera tracks the target or holds still there.
 */
#include "game/camera/camera_ctrl.h"

#include <algorithm>
#include <cmath>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/template/component_registry.h"
#include "engine/tilemap/tile_map_components.h"
#include "engine/time/time.h"
#include "game/level/component_manage.h"

namespace {

// Clamping the fraction stops a long frame from overshooting: a damping of 20 with a step of 0.1 s
// gives 2, which counts as 1 and lands on the goal.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Child 0 of the first point of that name, or null when the level has none.
engine::SceneObject* FirstSpawned(const std::string& name) {
  auto points = ComponentManage::Instance()->GetComponentPoint(name);
  // Both a missing list and an empty one must be ruled out before front() is used.
  if (!points || points->empty()) return nullptr;
  return points->front()->GetChild(0);
}

}  // namespace

void CameraCtrl::Register() {
  engine::RegisterComponentType<CameraCtrl>(
      "CameraCtrl", engine::Field("moveXDamping", &CameraCtrl::moveXDamping),
      engine::Field("moveYDamping", &CameraCtrl::moveYDamping),
      engine::Field("reduceDamping", &CameraCtrl::reduceDamping),
      engine::Field("enlargeDamping", &CameraCtrl::enlargeDamping));
}

void CameraCtrl::Awake() {
  phoneHeight = engine::Screen::Height();
  phoneWidth = engine::Screen::Width();
  camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  if (engine::Camera* cam = Cam()) cam->SetOrthographicSize(screenHeight / 2);
}

engine::Camera* CameraCtrl::Cam() {
  // The camera may come after this behaviour in the object's component list.
  if (!camera) camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  return camera.Get();
}

bool CameraCtrl::isLevelNotReady() const { return !target || !initSucc; }

void CameraCtrl::findPlayer() {
  if (engine::SceneObject* red = FirstSpawned(KeyName::StartPoint_redMan)) redPerson = red;
  if (engine::SceneObject* blue = FirstSpawned(KeyName::StartPoint_blueMan)) bluePerson = blue;
  // When present, the blue character is followed first. Its number is 2, the same value Update
  // compares with.
  if (bluePerson) {
    target = bluePerson;
    nowPlayer = 2;
  }
  if (engine::SceneObject* level = PlayerDataManger::nowLevelPrefb.Get()) {
    if (auto* map = level->GetComponent<engine::TileMap>()) {
      mapHeight = map->height();
      mapWidth = map->width();
      // The border lines must be known before initCameraStatus below, which places the camera
      // against them.
      initCenterData();
    }
  }
  initCameraStatus();
}

void CameraCtrl::initCenterData() {
  // Half the width seen when 750 units fit the screen's height. A 2400 x 1080 screen gives 2400 *
  // 750 / 1080 = 1666, so 833. Multiplying first keeps the precision that integer division would
  // lose; an unknown height falls back to 1334 / 2 = 667.
  const int a = phoneHeight > 0 ? (phoneWidth * 750 / phoneHeight) / 2 : screenWidth / 2;
  leftBorderLine = a;
  rightBorderLine = mapWidth - a;
  bottomBorderLine = 375;
  topBorderLine = mapHeight - 375;
}

void CameraCtrl::initCameraStatus() {
  engine::SceneObject* followed = target.Get();
  // With nobody to follow, initSucc is not set here, so the frame methods go on waiting.
  if (followed == nullptr) return;
  const engine::Vector3 p = followed->transform().position();
  float cx = p.x, cy = p.y;
  // A start near the edge pins the camera to the line: with the line at 667, a character at x =
  // 200 gives a camera at 667.
  if (p.x <= leftBorderLine) {
    axisXStatus = AxisStatus::LockXBorderLeft;
    cx = static_cast<float>(leftBorderLine);
  } else if (p.x >= rightBorderLine) {
    axisXStatus = AxisStatus::LockXBorderRight;
    cx = static_cast<float>(rightBorderLine);
  } else {
    axisXStatus = AxisStatus::MoveX;
  }
  // A height between the lines leaves the state alone; checkXBorder turns it into MoveY on the
  // next follow.
  if (p.y <= bottomBorderLine) {
    axisYStatus = AxisStatus::LockYBorderBottom;
    cy = static_cast<float>(bottomBorderLine);
  } else if (p.y >= topBorderLine) {
    axisYStatus = AxisStatus::LockYBorderTop;
    Log::Info("LockYBorderTop");
    cy = static_cast<float>(topBorderLine);
  }
  // The first placement is a jump without damping, so a level does not open with the camera
  // gliding in.
  transform()->SetPosition({cx, cy, kDepth});
  initSucc = true;
}

engine::Routine CameraCtrl::waitSecond() {
  co_await engine::WaitForSeconds(1);
  initSucc = true;
}

void CameraCtrl::Update() {
  if (isLevelNotReady()) return;
  if (nowPlayer != PlayerDataManger::NowCtrPlayer) {
    nowPlayer = PlayerDataManger::NowCtrPlayer;
    // Any number other than 2 selects the red character.
    target = nowPlayer == 2 ? bluePerson : redPerson;
  }
  ScaleStep();
}

void CameraCtrl::LateUpdate() {
  // Both the zoom and the follow write the camera's position, so only one of them may run at a
  // time.
  if (isLevelNotReady() || isScale) return;
  FollowTarget();
}

void CameraCtrl::checkXBorder(engine::Vector3 c, engine::Vector3 t) {
  const int halfWidth = screenWidth / 2;
  const int halfHeight = screenHeight / 2;
  // The margin of 1 is needed because a damped approach only creeps towards the line: with the
  // line at 667, a camera at 667.8 already locks.
  if (c.x <= leftBorderLine + 1 && axisXStatus != AxisStatus::LockXBorderLeft) {
    axisXStatus = AxisStatus::LockXBorderLeft;
  } else if (c.x >= rightBorderLine - 1 && axisXStatus != AxisStatus::LockXBorderRight) {
    axisXStatus = AxisStatus::LockXBorderRight;
  }
  // The release is tested after the lock, so a target beyond half a design screen frees the axis
  // in the same call. FollowTarget still clamps the goal to the border lines.
  if ((t.x >= halfWidth && axisXStatus == AxisStatus::LockXBorderLeft) ||
      (t.x <= mapWidth - halfWidth && axisXStatus == AxisStatus::LockXBorderRight)) {
    axisXStatus = AxisStatus::MoveX;
  }
  if (c.y <= bottomBorderLine + 1 && axisYStatus != AxisStatus::LockYBorderBottom) {
    axisYStatus = AxisStatus::LockYBorderBottom;
  } else if (c.y >= topBorderLine - 1 && axisYStatus != AxisStatus::LockYBorderTop) {
    axisYStatus = AxisStatus::LockYBorderTop;
  }
  if ((t.y >= halfHeight && axisYStatus == AxisStatus::LockYBorderBottom) ||
      (t.y <= mapHeight - halfHeight && axisYStatus == AxisStatus::LockYBorderTop)) {
    axisYStatus = AxisStatus::MoveY;
  }
}

void CameraCtrl::FollowTarget() {
  engine::SceneObject* followed = target.Get();
  if (followed == nullptr) return;
  const engine::Vector3 c = transform()->position();
  const engine::Vector3 t = followed->transform().position();
  checkXBorder(c, t);
  // The goal starts as the camera's own position, so a locked axis interpolates to itself and
  // stays put.
  changedPosition = {c.x, c.y, kDepth};
  if (axisXStatus == AxisStatus::MoveX)
    changedPosition.x = std::min(std::max(static_cast<float>(leftBorderLine), t.x), static_cast<float>(rightBorderLine));
  if (axisYStatus == AxisStatus::MoveY)
    changedPosition.y =
        std::min(std::max(static_cast<float>(bottomBorderLine), t.y), static_cast<float>(topBorderLine));
  const float dt = engine::Time::deltaTime();
  // The damping is a share of the remaining distance per second: 5 with a 0.02 s frame covers a
  // tenth of it, so the camera slows as it gets near.
  const float cx = Lerp(c.x, changedPosition.x, moveXDamping * dt);
  const float cy = Lerp(c.y, changedPosition.y, moveYDamping * dt);
  transform()->SetPosition({cx, cy, kDepth});
}

void CameraCtrl::ScaleStep() {
  engine::Camera* cam = Cam();
  if (cam == nullptr) return;
  const bool pDown = engine::Input::GetKeyDown(engine::KeyCode::P);
  const bool pHeld = engine::Input::GetKey(engine::KeyCode::P);
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 c = transform()->position();
  const float s = cam->orthographicSize();
  // The frame that begins a zoom only records the two centres; movement starts on the next one.
  // Testing isScale keeps a held map button from recording them again.
  if (pDown || (PlayerDataManger::MapScale && !isScale)) {
    calCameraScaleCenter();
  } else if (pHeld || PlayerDataManger::MapScale) {
    const float f = reduceDamping * dt;
    // Half the map's height as the size brings its full height into view.
    cam->SetOrthographicSize(Lerp(s, static_cast<float>(mapHeight / 2), f));
    transform()->SetPosition({Lerp(c.x, toCameraCenter.x, f), Lerp(c.y, toCameraCenter.y, f), kDepth});
  } else if (isScale) {
    // Interpolation closes in on 375 without quite arriving, so a gap below 0.1 counts as done.
    // Clearing isScale then hands the camera back to LateUpdate.
    if (std::fabs(s - 375.0f) < 0.1f) {
      cam->SetOrthographicSize(375);
      isScale = false;
      return;
    }
    const float f = enlargeDamping * dt;
    cam->SetOrthographicSize(Lerp(s, 375, f));
    // The way back leads to the point where the zoom began, not to where the character is now;
    // following resumes from there.
    transform()->SetPosition({Lerp(c.x, rawCameraCenter.x, f), Lerp(c.y, rawCameraCenter.y, f), kDepth});
  }
}

void CameraCtrl::calCameraScaleCenter() {
  const engine::Vector3 c = transform()->position();
  // Set during Update, this already holds back the follow in LateUpdate of the same frame.
  isScale = true;
  rawCameraCenter = c;
  toCameraCenter.y = static_cast<float>(mapHeight / 2);
  // The width visible once the whole height fits: a map 1500 high needs 1500 * 1334 / 750 = 2668
  // on the design screen, and 3333 on a 2400 x 1080 one. The larger is halved to give d = 1666.5.
  const int designWide = mapHeight * 1334 / 750;
  const int deviceWide = phoneHeight > 0 ? mapHeight * phoneWidth / phoneHeight : designWide;
  const float d = static_cast<float>(std::max(designWide, deviceWide)) * 0.5f;
  // Closer than d to an edge, the overview would show space beyond the map, so the centre moves in
  // to d from that edge; otherwise x is kept.
  if (c.x < d) {
    toCameraCenter.x = d;
  } else if (mapWidth - c.x < d) {
    toCameraCenter.x = mapWidth - d;
  } else {
    toCameraCenter.x = c.x;
  }
  // When the screen is at least as wide in proportion as the map, the full width fits too, and
  // centring on the map overrides the choice above. A 3000 x 1500 map has ratio 2 against 2.22 for
  // a 2400 x 1080 screen, so x becomes 1500.
  if (phoneHeight > 0 && mapHeight > 0 &&
      static_cast<double>(phoneWidth) / phoneHeight >= static_cast<double>(mapWidth) / mapHeight) {
    toCameraCenter.x = static_cast<float>(mapWidth / 2);
  }
  toCameraCenter.z = kDepth;
}
