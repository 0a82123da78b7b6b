#pragma once
// The payload of the game's message bus: a value (a number, a vector, a text or nothing,
// by message) and a sub-kind chosen by the sender.

#include <any>
#include <string>
#include <utility>

class Notification {
 public:
  Notification() = default;
  Notification(std::any data, std::string type) : Data(std::move(data)), Type(std::move(type)) {}

  std::any Data;
  std::string Type;

  // The value as T, or `fallback` when it holds nothing or another type.
  template <class T>
  T DataAs(T fallback = T{}) const {
    if (const T* v = std::any_cast<T>(&Data)) return *v;
    return fallback;
  }
};
