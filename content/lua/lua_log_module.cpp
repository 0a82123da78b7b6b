/*
 * Gives scripts one logging function per severity from a single template, with the severity fixed
 * at compile time, so each is a plain C function without upvalues.
 */
#include "content/lua/lua_log_module.h"

#include <lua.hpp>

#include <string>

#include "core/log/log.h"

namespace content {

namespace {

template <engine::LogSeverity S>
int Write(lua_State* L) {
  luaL_checkany(L, 1);
  // Going through the script-visible tostring lets nil, tables and values with __tostring be
  // logged too.
  lua_getglobal(L, "tostring");
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  std::size_t len = 0;
  const char* text = lua_tolstring(L, -1, &len);
  // The C++ call stack says nothing about the script that logged.
  LOG::Write(S, text ? std::string(text, len) : std::string(), false);
  return 0;
}

}  // namespace

int OpenLuaLog(lua_State* L) {
  const luaL_Reg fns[] = {{"info", Write<engine::LogSeverity::Info>},
                          {"warn", Write<engine::LogSeverity::Warn>},
                          {"error", Write<engine::LogSeverity::Error>},
                          {nullptr, nullptr}};
  lua_newtable(L);
  luaL_register(L, nullptr, fns);
  return 1;
}

}  // namespace content
