#include "content/lua/lua_updater.h"

#include "engine/time/time.h"
#include "engine/log/log_store.h"

namespace {

void CallLogged(const content::LuaFunction& fn, const char* label, std::initializer_list<double> args) {
  if (!fn) return;
  try {
    fn.Call(args);
  } catch (const content::LuaException& e) {
    engine::LogStore::Instance().Add(engine::LogSeverity::Error,
                                     std::string(label) + e.message() + "\n" + e.stackTrace());
  } catch (const std::logic_error& e) {
    engine::LogStore::Instance().Add(engine::LogSeverity::Error, std::string(label) + e.what());
  }
}

}  // namespace

void LuaUpdater::OnInit(content::LuaEnv* luaEnv) {
  OnDispose();
  if (!luaEnv || luaEnv->disposed()) return;
  luaUpdate = luaEnv->GetGlobalFunction("Update");
  luaLateUpdate = luaEnv->GetGlobalFunction("LateUpdate");
  luaFixedUpdate = luaEnv->GetGlobalFunction("FixedUpdate");
}

void LuaUpdater::OnDispose() {
  luaUpdate.Reset();
  luaLateUpdate.Reset();
  luaFixedUpdate.Reset();
}

void LuaUpdater::Update() {
  CallLogged(luaUpdate, "luaUpdate err : ", {engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()});
}

void LuaUpdater::LateUpdate() { CallLogged(luaLateUpdate, "luaLateUpdate err : ", {}); }

void LuaUpdater::FixedUpdate() { CallLogged(luaFixedUpdate, "luaFixedUpdate err : ", {engine::Time::fixedDeltaTime()}); }
