#pragma once
// CameraCtrl: the level's orthographic camera (on the object tagged "MainCamera"). It
// keeps the selected character in view without showing anything outside the level map,
// and shows the whole map while the map button (or P) is held. The level driver calls
// findPlayer after placing each level.
//
// The map covers (0, 0) to (mapWidth, mapHeight). At the normal zoom the camera shows 750
// world units from bottom to top (orthographic size 375); its depth is always -10.

#include "engine/render/camera.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "engine/scene/routines.h"
#include "engine/scene/scene_object.h"
#include "game/level/level_hooks.h"

enum class AxisStatus {
  LockXBorderLeft = 0,
  LockXBorderRight = 1,
  LockYBorderTop = 2,
  LockYBorderBottom = 3,
  MoveX = 4,
  MoveY = 5,
};

class CameraCtrl : public LevelCamera {
 public:
  // Registers "CameraCtrl" with its damping fields.
  static void Register();

  // The design screen.
  static constexpr int screenWidth = 1334;
  static constexpr int screenHeight = 750;
  static constexpr float kDepth = -10;

  int phoneWidth = 1334;
  int phoneHeight = 750;
  int mapWidth = 0;
  int mapHeight = 0;

  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::SceneObject> redPerson;
  engine::Ref<engine::SceneObject> bluePerson;
  int nowPlayer = 0;

  // Per second: the follow, the zoom out to the overview, the zoom back.
  float moveXDamping = 5;
  float moveYDamping = 5;
  float reduceDamping = 5;
  float enlargeDamping = 20;

  // The extreme positions of the camera's centre at the normal zoom.
  int leftBorderLine = 0;
  int rightBorderLine = 0;
  int bottomBorderLine = 0;
  int topBorderLine = 0;

  AxisStatus axisXStatus = AxisStatus::LockXBorderLeft;
  AxisStatus axisYStatus = AxisStatus::LockYBorderBottom;
  engine::Vector3 changedPosition;
  engine::Ref<engine::Camera> camera;
  bool initSucc = false;

  bool isScale = false;
  engine::Vector3 rawCameraCenter;
  engine::Vector3 toCameraCenter;

  void findPlayer() override;
  // Waits 1 s, then marks the start position as taken (nothing starts it).
  engine::Routine waitSecond();

  bool isLevelNotReady() const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void initCenterData();
  void initCameraStatus();
  void checkXBorder(engine::Vector3 cameraPosition, engine::Vector3 targetPosition);
  void FollowTarget();
  void ScaleStep();
  void calCameraScaleCenter();
  engine::Camera* Cam();
};
