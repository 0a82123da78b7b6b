#pragma once
// Test helpers: evaluate a Lua expression to its tostring() text.

#include <lua.hpp>

#include <string>

#include "content/lua/lua_env.h"

namespace lua_test {

// tostring(<expr>) in the environment, or "error: <message>" when it raised.
inline std::string Eval(content::LuaEnv& env, const std::string& expr) {
  lua_State* L = env.state();
  if (!L) return "error: disposed";
  const std::string chunk = "return tostring(" + expr + ")";
  if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    std::string err = std::string("error: ") + lua_tostring(L, -1);
    lua_pop(L, 1);
    return err;
  }
  std::string out = lua_tostring(L, -1);
  lua_pop(L, 1);
  return out;
}

}  // namespace lua_test
