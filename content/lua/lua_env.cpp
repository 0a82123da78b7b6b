/*
 * Wraps a Lua state in a shared core, so the environment and the function handles taken from it
 * see the same state pointer and counters. Host calls into Lua run protected, with a handler that
 * packs message and trace into a table, and ProtectedCall turns that table into a LuaException. In
 * the other direction, GuardedCFunction turns C++ exceptions thrown in callbacks into Lua errors.
 * Closing the state sets the shared pointer to null, which is how surviving handles learn that it
 * is gone.
 */
#include "content/lua/lua_env.h"

#include <lua.hpp>

#include <vector>

namespace content {

namespace detail {

// Outlives the interpreter if need be: L turns null on closing, while the core itself stays until
// the last handle lets go.
struct LuaCore {
  lua_State* L = nullptr;
  std::vector<LuaLoader> loaders;
  int liveFunctions = 0;
  std::uint64_t ticks = 0;
  std::uint64_t fullGcs = 0;
};

}  // namespace detail

namespace {

using detail::LuaCore;

// The message handler of every protected call: keeps the message and adds the trace.
int TracebackHandler(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  // lua_tostring gives null for anything but strings and numbers, as after error({}), so the
  // message names the type instead.
  if (!msg) {
    msg = luaL_typename(L, 1);
    lua_pushfstring(L, "(error object is a %s value)", msg);
    msg = lua_tostring(L, -1);
  }
  lua_createtable(L, 2, 0);
  lua_pushstring(L, msg);
  lua_rawseti(L, -2, 1);
  // Level 1 starts the trace at the function that failed, leaving out this handler's own frame.
  luaL_traceback(L, L, nullptr, 1);
  lua_rawseti(L, -2, 2);
  return 1;
}

// Calls what is on the stack (function and nargs arguments above the handler at
// `handlerIndex`), turning an error into LuaException.
void ProtectedCall(lua_State* L, int handlerIndex, int nargs) {
  // The handler index must be absolute: the call consumes the function and its arguments, and the
  // same index is used afterwards to remove the handler on both paths.
  const int status = lua_pcall(L, nargs, 0, handlerIndex);
  if (status == 0) {
    lua_remove(L, handlerIndex);
    return;
  }
  std::string message;
  std::string trace;
  if (lua_istable(L, -1)) {
    lua_rawgeti(L, -1, 1);
    // Copied before the pops, since Lua may collect a string once it leaves the stack.
    if (const char* m = lua_tostring(L, -1)) message = m;
    lua_rawgeti(L, -2, 2);
    if (const char* t = lua_tostring(L, -1)) trace = t;
    lua_pop(L, 2);
  } else if (const char* m = lua_tostring(L, -1)) {
    message = m;  // out of memory or an error inside the handler
  }
  lua_pop(L, 1);
  lua_remove(L, handlerIndex);
  throw LuaException(message, trace);
}

// The searcher placed in package.loaders: asks the custom loaders in order.
int CustomSearcher(lua_State* L) {
  auto* core = static_cast<LuaCore*>(lua_touserdata(L, lua_upvalueindex(1)));
  const std::string name = luaL_checkstring(L, 1);
  return GuardedCFunction(L, [core, &name](lua_State* L) {
    for (const LuaLoader& loader : core->loaders) {
      // Each loader gets a fresh copy of the name, so a rewrite by one that finds nothing does not
      // reach the next.
      std::string filepath = name;
      std::optional<std::string> bytes = loader(filepath);
      if (!bytes) continue;
      // The leading @ marks the chunk name as a file name, so an error reads "ui/Main.lua:3:"
      // instead of quoting source text.
      if (luaL_loadbuffer(L, bytes->data(), bytes->size(), ("@" + filepath).c_str()) != 0) {
        std::string err = lua_tostring(L, -1);
        lua_pop(L, 1);
        throw std::runtime_error("error loading module '" + name + "' from '" + filepath + "':\n\t" + err);
      }
      return 1;
    }
    // A searcher that finds nothing returns a string, which require adds to its "module not found"
    // message.
    lua_pushstring(L, ("\n\tno script '" + name + "' from the custom loaders").c_str());
    return 1;
  });
}

lua_State* Require(const std::shared_ptr<LuaCore>& core) {
  if (!core || !core->L) throw std::logic_error("the Lua environment has been disposed");
  return core->L;
}

}  // namespace

int GuardedCFunction(lua_State* L, const std::function<int(lua_State*)>& body) {
  bool failed = false;
  try {
    return body(L);
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
    failed = true;
  }
  // Nothing else is caught: a Lua error unwinds through here as a foreign exception and
  // must reach the interpreter untouched.
  // Raised here, outside the try block, with the message already on the stack.
  if (failed) return lua_error(L);
  return 0;
}

LuaFunction::~LuaFunction() { Reset(); }

// The count of live functions stays as it is: the source loses its core_, so its own Reset returns
// at once and the reference is released just once.
LuaFunction::LuaFunction(LuaFunction&& other) noexcept : core_(std::move(other.core_)), ref_(other.ref_) {
  other.ref_ = -1;
}

LuaFunction& LuaFunction::operator=(LuaFunction&& other) noexcept {
  if (this != &other) {
    Reset();
    core_ = std::move(other.core_);
    ref_ = other.ref_;
    other.ref_ = -1;
  }
  return *this;
}

void LuaFunction::Reset() {
  if (!core_) return;
  // When the state is already closed, its registry went with it and only the count is left to
  // adjust.
  if (core_->L) luaL_unref(core_->L, LUA_REGISTRYINDEX, ref_);
  --core_->liveFunctions;
  core_.reset();
  ref_ = -1;
}

void LuaFunction::Call(std::initializer_list<double> args) const {
  lua_State* L = Require(core_);
  lua_pushcfunction(L, TracebackHandler);
  const int handler = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  for (double a : args) lua_pushnumber(L, a);
  ProtectedCall(L, handler, static_cast<int>(args.size()));
}

LuaEnv::LuaEnv() : core_(std::make_shared<LuaCore>()) {
  lua_State* L = luaL_newstate();
  if (!L) throw std::runtime_error("cannot create a Lua environment (out of memory)");
  core_->L = L;
  luaL_openlibs(L);
  lua_getglobal(L, "package");
  lua_pushstring(L, "");
  lua_setfield(L, -2, "path");
  lua_pushstring(L, "");
  lua_setfield(L, -2, "cpath");
  // The custom searcher goes right after package.preload.
  lua_getfield(L, -1, "loaders");
  const int count = static_cast<int>(lua_objlen(L, -1));
  // Shifts from the top down so that no entry is overwritten before it has moved: with four
  // loaders, 4 goes to 5, 3 to 4 and 2 to 3, which frees slot 2.
  for (int i = count; i >= 2; --i) {
    lua_rawgeti(L, -1, i);
    lua_rawseti(L, -2, i + 1);
  }
  // A raw pointer is enough here, because the environment closes the state before it gives up its
  // own share of the core.
  lua_pushlightuserdata(L, core_.get());
  lua_pushcclosure(L, CustomSearcher, 1);
  lua_rawseti(L, -2, 2);
  lua_pop(L, 2);
}

LuaEnv::~LuaEnv() {
  if (core_->L) {
    // Unlike Dispose, this closes even while handles are held; they then find L null, so Call
    // throws and Reset skips the registry.
    lua_close(core_->L);
    core_->L = nullptr;
  }
}

lua_State* LuaEnv::state() const { return core_->L; }

void LuaEnv::DoString(std::string_view chunk, const std::string& chunkName) {
  lua_State* L = Require(core_);
  lua_pushcfunction(L, TracebackHandler);
  const int handler = lua_gettop(L);
  if (luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName.c_str()) != 0) {
    std::string message = lua_tostring(L, -1);
    // Two values go: the error message and the handler pushed before loading.
    lua_pop(L, 2);
    throw LuaException(message, "");
  }
  ProtectedCall(L, handler, 0);
}

void LuaEnv::AddLoader(LuaLoader loader) { core_->loaders.push_back(std::move(loader)); }

void LuaEnv::AddBuildin(const std::string& name, lua_CFunction open) {
  lua_State* L = Require(core_);
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  lua_pushcfunction(L, open);
  lua_setfield(L, -2, name.c_str());
  lua_pop(L, 2);
}

LuaFunction LuaEnv::GetGlobalFunction(const std::string& name) const {
  lua_State* L = Require(core_);
  LuaFunction f;
  lua_getglobal(L, name.c_str());
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return f;
  }
  // luaL_ref pops the function and returns its registry key; core_ and the count are then set
  // together, as Reset undoes them together.
  f.ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
  f.core_ = core_;
  ++core_->liveFunctions;
  return f;
}

void LuaEnv::Tick() {
  lua_State* L = Require(core_);
  lua_gc(L, LUA_GCSTEP, 0);
  ++core_->ticks;
}

void LuaEnv::FullGc() {
  lua_State* L = Require(core_);
  lua_gc(L, LUA_GCCOLLECT, 0);
  ++core_->fullGcs;
}

std::uint64_t LuaEnv::tickCount() const { return core_->ticks; }
std::uint64_t LuaEnv::fullGcCount() const { return core_->fullGcs; }

void LuaEnv::Dispose() {
  if (!core_->L) return;
  // Checked before anything is closed, so a refusal leaves the environment usable.
  if (core_->liveFunctions > 0)
    throw std::logic_error("cannot dispose the Lua environment: " + std::to_string(core_->liveFunctions) +
                           " script function(s) are still held");
  lua_close(core_->L);
  core_->L = nullptr;
}

}  // namespace content
