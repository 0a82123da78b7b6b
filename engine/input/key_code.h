#pragma once
// Keys, numbered as SDL numbers its key codes so the window driver passes them through.
// Escape doubles as the back key (a phone's back button arrives as Escape).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "engine/base/enum_names.h"

namespace engine {

enum class KeyCode : std::int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Quote = 39,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Semicolon = 59,
  Equals = 61,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  BackQuote = 96,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  CapsLock = 0x40000039,
  F1 = 0x4000003A, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert = 0x40000049,
  Home = 0x4000004A,
  PageUp = 0x4000004B,
  End = 0x4000004D,
  PageDown = 0x4000004E,
  RightArrow = 0x4000004F,
  LeftArrow = 0x40000050,
  DownArrow = 0x40000051,
  UpArrow = 0x40000052,
  LeftControl = 0x400000E0,
  LeftShift = 0x400000E1,
  LeftAlt = 0x400000E2,
  LeftCommand = 0x400000E3,
  RightControl = 0x400000E4,
  RightShift = 0x400000E5,
  RightAlt = 0x400000E6,
  RightCommand = 0x400000E7,
};

// The names as records write them; the table lives in the source.
template <>
struct EnumNames<KeyCode> {
  static const std::span<const std::pair<KeyCode, std::string_view>> values;
};

// The key's name as records write it ("Escape", "A", "LeftArrow"); "" for an unknown code.
std::string_view KeyCodeName(KeyCode key);
// The key of a name (exact spelling), nothing when there is no such key.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
