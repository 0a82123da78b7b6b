#pragma once
// LuaUpdater: the companion of LuaManager on the same object. It forwards the frame,
// late-frame and physics-step callbacks to the script globals Update(dt, unscaledDt),
// LateUpdate() and FixedUpdate(step), each only when the script defines it. A script
// error is logged and the next call happens as usual.

#include "content/lua/lua_env.h"
#include "engine/scene/component.h"

class LuaUpdater : public engine::Behaviour {
 public:
  content::LuaFunction luaUpdate;
  content::LuaFunction luaLateUpdate;
  content::LuaFunction luaFixedUpdate;

  // Reads the three globals from the environment and keeps them.
  void OnInit(content::LuaEnv* luaEnv);
  void Restart(content::LuaEnv* luaEnv) { OnInit(luaEnv); }
  // Drops the three bindings.
  void OnDispose();

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override { OnDispose(); }
};
