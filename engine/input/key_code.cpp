/*
 * Translates between key codes and the names that input records use. A single table of pairs
 * serves both directions: it is published through EnumNames<KeyCode>, and the generic EnumName and
 * EnumFromName helpers do the lookups. The two functions at the end give callers a plain interface
 * to them.
 */
#include "engine/input/key_code.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// A key added to the enum needs a row here too, or it has no name for ToText to write and no
// spelling for Parse to accept. Changing a spelling makes records that use the old one fail with
// "unknown key".
constexpr std::pair<KeyCode, std::string_view> kNames[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Quote, "Quote"},
    {KeyCode::Comma, "Comma"},
    {KeyCode::Minus, "Minus"},
    {KeyCode::Period, "Period"},
    {KeyCode::Slash, "Slash"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::Semicolon, "Semicolon"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::LeftBracket, "LeftBracket"},
    {KeyCode::Backslash, "Backslash"},
    {KeyCode::RightBracket, "RightBracket"},
    {KeyCode::BackQuote, "BackQuote"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::End, "End"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::LeftCommand, "LeftCommand"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::RightCommand, "RightCommand"},
};

}  // namespace

// The span only points at kNames, which has static storage and so outlives its users. Both are
// constant-initialized, so lookups made while other globals are being constructed already see the
// full table.
const std::span<const std::pair<KeyCode, std::string_view>> EnumNames<KeyCode>::values = kNames;

std::string_view KeyCodeName(KeyCode key) { return EnumName(key); }

// "None" is in the table and yields KeyCode::None rather than nothing, so a caller that needs a
// real key must check for both.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) { return EnumFromName<KeyCode>(name); }

}  // namespace engine
