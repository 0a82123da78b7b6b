#pragma once
// The built-in module "rapidjson": JSON for scripts.
//   rapidjson.encode(value) -> text      rapidjson.decode(text) -> value
//   rapidjson.null                        the JSON null (decoded nulls, encodable)
//   rapidjson.array([t]), rapidjson.object([t])   mark a table as array or object
// Decoded arrays and objects carry that mark, so "[]" and "{}" survive a round trip. An
// unmarked table is an array when its keys are exactly 1..n (n > 0), else an object whose
// keys must be strings or numbers; the empty unmarked table is an object. Bad input,
// unencodable values (functions, NaN, cycles, invalid UTF-8) and nesting deeper than 1000
// levels raise Lua errors that say what is wrong.

struct lua_State;

namespace content {

int OpenRapidJson(lua_State* L);

}  // namespace content
