#pragma once
// Static calls on any host class by name, and the packaged-file read. In editor mode
// nothing reaches the host; a class the host lacks gives the error entry
// "获取Android类失败:" and the default result. Errors of the call itself reach the caller.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bridge/java_convert.h"
#include "engine/bridge/java_bridge.h"

class AndroidHelper {
 public:
  static void CallStaticMethod(const std::string& className, const std::string& methodName,
                               const engine::JavaArgs& args);

  // T is one of int, std::int64_t, bool, float, double, std::string, byte and text vectors.
  template <class T>
  static T CallStaticMethod(const std::string& className, const std::string& methodName,
                            const engine::JavaArgs& args) {
    return TryCallStaticMethod<T>(className, methodName, args).value_or(T());
  }

  // The same, telling a skipped call (editor mode, no class) apart: nullopt.
  template <class T>
  static std::optional<T> TryCallStaticMethod(const std::string& className, const std::string& methodName,
                                              const engine::JavaArgs& args) {
    std::optional<engine::JavaValue> v = Call(className, methodName, args, bridge::JavaTypeOf<T>());
    if (!v) return std::nullopt;
    if (v->IsNull() && !IsReference(bridge::JavaTypeOf<T>())) return T();
    return bridge::FromJava<T>(*v);
  }

  // The content of a file packaged inside the application; nullopt when the host has no
  // such file (its null), and in editor mode or without the host class.
  static std::optional<std::vector<std::uint8_t>> ReadAssetFileBytes(const std::string& filePath);

  // The host's current activity, for host calls that take it (null in editor mode).
  static engine::JavaValue CurrentActivity();

 private:
  static bool IsReference(engine::JavaType t) {
    return t == engine::JavaType::String || t == engine::JavaType::Bytes || t == engine::JavaType::Strings ||
           t == engine::JavaType::Object;
  }
  // Nullopt when skipped (editor mode, no class).
  static std::optional<engine::JavaValue> Call(const std::string& className, const std::string& methodName,
                                const engine::JavaArgs& args, engine::JavaType result);
};
