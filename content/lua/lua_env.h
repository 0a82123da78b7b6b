#pragma once
// LuaEnv: one LuaJIT environment with the standard libraries, custom module loaders,
// named built-in modules, chunk execution with error capture, globals as callables, a
// per-frame tick, a full collection and disposal.
//
// Scripts are found only through the custom loaders and the built-in modules:
// package.path and package.cpath are emptied, so neither the working folder nor
// LUA_PATH/LUA_CPATH decide what a require runs.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace content {

// A Lua error caught by the host: the error's message and the stack trace where it rose.
class LuaException : public std::runtime_error {
 public:
  LuaException(std::string message, std::string stackTrace)
      : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}
  std::string message() const { return what(); }
  const std::string& stackTrace() const { return stackTrace_; }

 private:
  std::string stackTrace_;
};

// A module loader: given the module name (which it may rewrite, e.g. into the path it
// read, used as the chunk's name), the script's bytes, or none to let the next loader try.
using LuaLoader = std::function<std::optional<std::string>(std::string& filepath)>;

namespace detail {
struct LuaCore;
}

// A Lua function kept beyond the call that got it. Holding one keeps its environment
// from being disposed; calling one whose environment is gone throws std::logic_error.
class LuaFunction {
 public:
  LuaFunction() = default;
  ~LuaFunction();
  LuaFunction(const LuaFunction&) = delete;
  LuaFunction& operator=(const LuaFunction&) = delete;
  LuaFunction(LuaFunction&& other) noexcept;
  LuaFunction& operator=(LuaFunction&& other) noexcept;

  explicit operator bool() const { return core_ != nullptr; }
  // Calls the function with number arguments, results dropped; a Lua error throws
  // LuaException.
  void Call(std::initializer_list<double> args = {}) const;
  void Reset();

 private:
  friend class LuaEnv;
  std::shared_ptr<detail::LuaCore> core_;
  int ref_ = -1;
};

class LuaEnv {
 public:
  LuaEnv();
  // Closes the environment if Dispose did not.
  ~LuaEnv();
  LuaEnv(const LuaEnv&) = delete;
  LuaEnv& operator=(const LuaEnv&) = delete;

  // The interpreter's state; null once disposed.
  lua_State* state() const;

  // Runs `chunk` as a chunk named `chunkName`. A syntax or run-time error throws
  // LuaException; so does a disposed environment.
  void DoString(std::string_view chunk, const std::string& chunkName = "chunk");

  // Loaders are tried in the order added, after package.preload and before Lua's own.
  void AddLoader(LuaLoader loader);
  // A built-in module: `require(name)` runs `open` once and keeps what it returns.
  void AddBuildin(const std::string& name, lua_CFunction open);

  // The global of that name when it is a function, else an empty handle.
  LuaFunction GetGlobalFunction(const std::string& name) const;

  // Per-frame housekeeping: one small step of the incremental collector.
  void Tick();
  // A full collection.
  void FullGc();
  std::uint64_t tickCount() const;
  std::uint64_t fullGcCount() const;

  // Closes the interpreter. Refused (std::logic_error, nothing changed) while script
  // functions taken from it are still held, since they would dangle.
  void Dispose();
  bool disposed() const { return state() == nullptr; }

 private:
  std::shared_ptr<detail::LuaCore> core_;
};

// Runs `body` as the body of a lua_CFunction: a C++ exception becomes a Lua error with
// the exception's message, raised after the C++ frames that threw have been left.
int GuardedCFunction(lua_State* L, const std::function<int(lua_State*)>& body);

}  // namespace content
