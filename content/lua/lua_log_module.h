#pragma once
// The built-in module "log": log.info(text), log.warn(text), log.error(text) write to the
// framework's log (LOG), so scripts report through the same store as the rest.

struct lua_State;

namespace content {

int OpenLuaLog(lua_State* L);

}  // namespace content
