#pragma once
// The tuning values shared by the level components: speeds in world units (level pixels)
// per second, and the characters' gravity scale.

struct ComponentDataManage {
  static inline float PlayMoveSpeed = 300;
  static inline float Play_Jump_H_MoveSpeed = 300;
  static inline float PlayJumSpeed = 800;
  static inline float Elevator_1_Up_Speed = 150;
  static inline float Elevator_1_Down_Speed = 150;
  static inline float Block_1_Up_Speed = 100;
  static inline float Block_1_Down_Speed = 100;
  static inline float Stone_moveR_speed = 200;
  static inline float Stone_moveL_speed = 200;
  static inline int Player_Gravity_Scale = 20;
};
