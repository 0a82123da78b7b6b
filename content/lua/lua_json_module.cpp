/*
 * Converts between Lua values and JSON text for scripts. Encoding walks the Lua value recursively
 * into a json tree and then dumps it, while decoding lets parser events build Lua tables directly
 * on the stack. Two metatables in the Lua registry carry the array or object mark that decoding
 * sets and encoding reads; OpenRapidJson creates them, so it has to run before the other functions
 * are used. Conversion failures are C++ exceptions that turn into Lua errors at the guarded entry
 * points.
 */
#include "content/lua/lua_json_module.h"

#include <lua.hpp>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/lua/lua_env.h"

namespace content {

namespace {

constexpr int kMaxDepth = 1000;
constexpr const char* kArrayMeta = "rapidjson.array";
constexpr const char* kObjectMeta = "rapidjson.object";

using nlohmann::json;

// A null light userdata stands for JSON null because storing nil in a Lua table would remove the
// key.
void PushNull(lua_State* L) { lua_pushlightuserdata(L, nullptr); }

bool IsNull(lua_State* L, int idx) { return lua_islightuserdata(L, idx) && lua_touserdata(L, idx) == nullptr; }

// "array", "object" or "" for a table at idx.
std::string MarkOf(lua_State* L, int idx) {
  // lua_getmetatable pushes nothing when there is no metatable, so this early return leaves the
  // stack level.
  if (!lua_getmetatable(L, idx)) return "";
  lua_getfield(L, -1, "__jsontype");
  std::string mark = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 2);
  return mark;
}

std::string NumberKey(double d) {
  // Below 2^53 a double holds whole numbers exactly, so 3.0 becomes the key "3". Other values get
  // 17 significant digits, enough to tell any two doubles apart: 0.1 becomes
  // "0.10000000000000001".
  if (std::floor(d) == d && std::fabs(d) < 9.007199254740992e15) return std::to_string(static_cast<long long>(d));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}

json ToJson(lua_State* L, int idx, int depth);

json NumberToJson(double d) {
  if (!std::isfinite(d)) throw std::runtime_error("rapidjson.encode: cannot encode NaN or infinity");
  // Whole numbers are written without a fraction, so 5.0 gives 5. The bound keeps the cast inside
  // int64, whose limit is about 9.22e18.
  if (std::floor(d) == d && std::fabs(d) < 9.2e18) return json(static_cast<std::int64_t>(d));
  return json(d);
}

// Makes two passes: the first looks at the keys to choose array or object, the second converts the
// values. idx must be absolute, since the pushes below would shift a relative index; Encode passes
// 1 and the recursion passes lua_gettop.
json TableToJson(lua_State* L, int idx, int depth) {
  if (depth > kMaxDepth)
    throw std::runtime_error("rapidjson.encode: tables nested deeper than " + std::to_string(kMaxDepth) +
                             " levels (a table that contains itself?)");
  luaL_checkstack(L, 4, "rapidjson.encode");
  const std::string mark = MarkOf(L, idx);
  // Count the keys and see whether they are exactly 1..n.
  std::size_t count = 0;
  double maxIndex = 0;
  bool sequence = true;
  lua_pushnil(L);
  while (lua_next(L, idx) != 0) {
    // Only the value is popped, because lua_next needs the key to find the following entry.
    lua_pop(L, 1);
    ++count;
    if (lua_type(L, -1) == LUA_TNUMBER) {
      const double k = lua_tonumber(L, -1);
      if (k >= 1 && std::floor(k) == k) {
        if (k > maxIndex) maxIndex = k;
        continue;
      }
    }
    sequence = false;
  }
  // A mark decides over the shape of the keys. Without one, distinct whole keys from 1 up have no
  // gaps only if the largest equals the count: keys 1, 2, 3 give 3 and 3, an array, while 1, 2, 4
  // give 4 against 3 and become an object.
  const bool asArray = mark == "array" || (mark.empty() && sequence && count > 0 && maxIndex == double(count));
  if (asArray) {
    if (!sequence) throw std::runtime_error("rapidjson.encode: a table marked as array has non-index keys");
    // Holes become nulls; a few keys far apart would otherwise write an endless array.
    if (maxIndex > 2.0 * double(count) + 64)
      throw std::runtime_error("rapidjson.encode: an array too sparse to write (" + std::to_string(count) +
                               " values up to index " + NumberKey(maxIndex) + ")");
    // The limit above lets 3 values reach index 70 (2 * 3 + 64) and refuses 71. A marked empty
    // table has maxIndex 0, so the loop is skipped and the result is [].
    json out = json::array();
    const int n = static_cast<int>(maxIndex);
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, idx, i);
      out.push_back(lua_isnil(L, -1) ? json(nullptr) : ToJson(L, lua_gettop(L), depth + 1));
      lua_pop(L, 1);
    }
    return out;
  }
  // The default nlohmann object sorts its keys, so they are written in sorted order, whatever
  // order lua_next visits them in.
  json out = json::object();
  lua_pushnil(L);
  while (lua_next(L, idx) != 0) {
    std::string key;
    // Looking at the type first keeps lua_tolstring away from number keys, which it would turn
    // into strings in their stack slot and so confuse lua_next.
    switch (lua_type(L, -2)) {
      case LUA_TSTRING: {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, -2, &len);  // a string key: no conversion in place
        key.assign(s, len);
        break;
      }
      case LUA_TNUMBER: key = NumberKey(lua_tonumber(L, -2)); break;
      default:
        throw std::runtime_error(std::string("rapidjson.encode: an object key must be a string or a number, not a ") +
                                 luaL_typename(L, -2));
    }
    out[key] = ToJson(L, lua_gettop(L), depth + 1);
    lua_pop(L, 1);
  }
  return out;
}

json ToJson(lua_State* L, int idx, int depth) {
  switch (lua_type(L, idx)) {
    case LUA_TNIL: return json(nullptr);
    case LUA_TBOOLEAN: return json(lua_toboolean(L, idx) != 0);
    case LUA_TNUMBER: return NumberToJson(lua_tonumber(L, idx));
    case LUA_TSTRING: {
      std::size_t len = 0;
      const char* s = lua_tolstring(L, idx, &len);
      return json(std::string(s, len));
    }
    case LUA_TTABLE: return TableToJson(L, idx, depth);
    case LUA_TLIGHTUSERDATA:
      // A light userdata with any other address has no JSON form and falls through to the error.
      if (IsNull(L, idx)) return json(nullptr);
      [[fallthrough]];
    default:
      throw std::runtime_error(std::string("rapidjson.encode: cannot encode a ") + luaL_typename(L, idx) + " value");
  }
}

// Builds the Lua value straight from the parser's events; the parser itself keeps no
// recursion, and the depth is bounded here.
class LuaSax : public nlohmann::json_sax<json> {
 public:
  explicit LuaSax(lua_State* L) : L_(L) {}

  bool null() override { return Push([&] { PushNull(L_); }); }
  bool boolean(bool v) override { return Push([&] { lua_pushboolean(L_, v); }); }
  // Lua numbers are doubles here, so whole numbers beyond 2^53 are rounded: 9007199254740993
  // arrives as 9007199254740992.
  bool number_integer(number_integer_t v) override { return Push([&] { lua_pushnumber(L_, double(v)); }); }
  bool number_unsigned(number_unsigned_t v) override { return Push([&] { lua_pushnumber(L_, double(v)); }); }
  bool number_float(number_float_t v, const string_t&) override { return Push([&] { lua_pushnumber(L_, v); }); }
  bool string(string_t& v) override { return Push([&] { lua_pushlstring(L_, v.data(), v.size()); }); }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    // The key waits on the stack until its value is complete and Attach stores the two together.
    lua_pushlstring(L_, k.data(), k.size());
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    error_ = ex.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  // One entry for each unfinished container; next is the index the following array element gets,
  // starting at 1, and is unused for objects.
  struct Open_ {
    bool array;
    int next;
  };

  template <class F>
  bool Push(F push) {
    if (!lua_checkstack(L_, 3)) return Fail("out of Lua stack");
    push();
    Attach();
    return true;
  }
  bool Open(bool array) {
    // Checked before the new table is made: with 1000 containers open, the next one is refused.
    if (open_.size() >= static_cast<std::size_t>(kMaxDepth))
      return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!lua_checkstack(L_, 4)) return Fail("out of Lua stack");
    lua_newtable(L_);
    luaL_getmetatable(L_, array ? kArrayMeta : kObjectMeta);
    lua_setmetatable(L_, -2);
    open_.push_back({array, 1});
    return true;
  }
  bool Close() {
    // Popped first, so the finished container is attached to its parent and not to itself.
    open_.pop_back();
    Attach();
    return true;
  }
  // The value on top joins the container below it, if any.
  void Attach() {
    // An empty list means the outermost value is done; it stays on the stack as the result of
    // Decode. For {"a":[5]}, the 5 goes to index 1 of the array, the closing bracket stores the
    // array under "a", and the object remains.
    if (open_.empty()) return;
    Open_& c = open_.back();
    if (c.array) {
      lua_rawseti(L_, -2, c.next++);
    } else {
      lua_rawset(L_, -3);
    }
  }
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  lua_State* L_;
  std::vector<Open_> open_;
  std::string error_;
};

int Encode(lua_State* L) {
  luaL_checkany(L, 1);
  return GuardedCFunction(L, [](lua_State* L) {
    const json value = ToJson(L, 1, 0);
    std::string text;
    // Strings enter the tree as raw bytes, so invalid UTF-8 shows only when dump writes them out.
    try {
      text = value.dump();
    } catch (const json::type_error&) {
      throw std::runtime_error("rapidjson.encode: a string is not valid UTF-8");
    }
    lua_pushlstring(L, text.data(), text.size());
    return 1;
  });
}

int Decode(lua_State* L) {
  std::size_t len = 0;
  const char* text = luaL_checklstring(L, 1, &len);
  // The text is read in place: argument 1 stays on the stack beneath whatever the parser pushes,
  // which keeps Lua from collecting it.
  return GuardedCFunction(L, [text, len](lua_State* L) {
    const int top = lua_gettop(L);
    LuaSax sax(L);
    // The last argument makes anything after the first value an error, so "1 2" is refused.
    const bool ok = json::sax_parse(text, text + len, &sax, json::input_format_t::json, true);
    if (!ok) {
      // Drops the half-built tables and keys that a failed parse leaves on the stack.
      lua_settop(L, top);
      throw std::runtime_error("rapidjson.decode: " + (sax.error().empty() ? std::string("invalid JSON") : sax.error()));
    }
    return 1;
  });
}

// Without an argument, or with nil, a new table is marked. A given table is marked in place, which
// replaces any metatable it had, and is itself returned.
int Mark(lua_State* L, const char* meta) {
  if (lua_isnoneornil(L, 1)) {
    lua_settop(L, 0);
    lua_newtable(L);
  }
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 1);
  luaL_getmetatable(L, meta);
  lua_setmetatable(L, 1);
  return 1;
}

int MarkArray(lua_State* L) { return Mark(L, kArrayMeta); }
int MarkObject(lua_State* L) { return Mark(L, kObjectMeta); }

}  // namespace

int OpenRapidJson(lua_State* L) {
  luaL_newmetatable(L, kArrayMeta);
  lua_pushstring(L, "array");
  lua_setfield(L, -2, "__jsontype");
  luaL_newmetatable(L, kObjectMeta);
  lua_pushstring(L, "object");
  lua_setfield(L, -2, "__jsontype");
  lua_pop(L, 2);

  const luaL_Reg fns[] = {{"encode", Encode}, {"decode", Decode}, {"array", MarkArray}, {"object", MarkObject},
                          {nullptr, nullptr}};
  lua_newtable(L);
  // With a null library name, luaL_register fills the table on top of the stack instead of
  // creating a global one.
  luaL_register(L, nullptr, fns);
  PushNull(L);
  lua_setfield(L, -2, "null");
  return 1;
}

}  // namespace content
