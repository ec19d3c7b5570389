/*
 * Translates between key values and their text names through one constant table, which both
 * lookups scan from the top. KeyName compares keys exactly and KeyFromName compares names without
 * regard to ASCII case, so any name that KeyName gives leads back to the same key. A miss is an
 * empty view in one direction and an empty optional in the other.
 */
#include "engine/input/keys.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

struct NamedKey {
  Key key;
  std::string_view name;
};

// A key without a row has no name and cannot be found by one, so a new key needs a row here. Names
// must stay distinct even when case is ignored, because the first match wins. The views point at
// string literals, so a name handed out stays valid for the whole run.
constexpr NamedKey kNamedKeys[] = {
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::Digit1, "Digit1"},
    {Key::Digit2, "Digit2"},
    {Key::Digit3, "Digit3"},
    {Key::Digit4, "Digit4"},
    {Key::Digit5, "Digit5"},
    {Key::Digit6, "Digit6"},
    {Key::Digit7, "Digit7"},
    {Key::Digit8, "Digit8"},
    {Key::Digit9, "Digit9"},
    {Key::Digit0, "Digit0"},
    {Key::Return, "Return"},
    {Key::Escape, "Escape"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::Space, "Space"},
    {Key::Minus, "Minus"},
    {Key::Equals, "Equals"},
    {Key::LeftBracket, "LeftBracket"},
    {Key::RightBracket, "RightBracket"},
    {Key::Backslash, "Backslash"},
    {Key::Semicolon, "Semicolon"},
    {Key::Apostrophe, "Apostrophe"},
    {Key::Grave, "Grave"},
    {Key::Comma, "Comma"},
    {Key::Period, "Period"},
    {Key::Slash, "Slash"},
    {Key::CapsLock, "CapsLock"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
    {Key::PrintScreen, "PrintScreen"},
    {Key::ScrollLock, "ScrollLock"},
    {Key::Pause, "Pause"},
    {Key::Insert, "Insert"},
    {Key::Home, "Home"},
    {Key::PageUp, "PageUp"},
    {Key::Delete, "Delete"},
    {Key::End, "End"},
    {Key::PageDown, "PageDown"},
    {Key::RightArrow, "RightArrow"},
    {Key::LeftArrow, "LeftArrow"},
    {Key::DownArrow, "DownArrow"},
    {Key::UpArrow, "UpArrow"},
    {Key::NumLock, "NumLock"},
    {Key::KeypadDivide, "KeypadDivide"},
    {Key::KeypadMultiply, "KeypadMultiply"},
    {Key::KeypadMinus, "KeypadMinus"},
    {Key::KeypadPlus, "KeypadPlus"},
    {Key::KeypadEnter, "KeypadEnter"},
    {Key::Keypad1, "Keypad1"},
    {Key::Keypad2, "Keypad2"},
    {Key::Keypad3, "Keypad3"},
    {Key::Keypad4, "Keypad4"},
    {Key::Keypad5, "Keypad5"},
    {Key::Keypad6, "Keypad6"},
    {Key::Keypad7, "Keypad7"},
    {Key::Keypad8, "Keypad8"},
    {Key::Keypad9, "Keypad9"},
    {Key::Keypad0, "Keypad0"},
    {Key::KeypadPeriod, "KeypadPeriod"},
    {Key::LeftControl, "LeftControl"},
    {Key::LeftShift, "LeftShift"},
    {Key::LeftAlt, "LeftAlt"},
    {Key::LeftSuper, "LeftSuper"},
    {Key::RightControl, "RightControl"},
    {Key::RightShift, "RightShift"},
    {Key::RightAlt, "RightAlt"},
    {Key::RightSuper, "RightSuper"},
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Checking the sizes first keeps both indexes in range and stops "F1" from matching "F10".
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds A to Z only, whatever the locale; other bytes must match exactly. For 'Q' the sum is
    // 81 - 65 + 97 = 113, which is 'q'.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyName(Key key) {
  for (const NamedKey& named : kNamedKeys)
    if (named.key == key) return named.name;
  return {};
}

// The whole name must match: "pageup" finds Key::PageUp, but "1" finds nothing because its row
// reads "Digit1". An empty name matches no row.
std::optional<Key> KeyFromName(std::string_view name) {
  for (const NamedKey& named : kNamedKeys)
    if (EqualIgnoringCase(named.name, name)) return named.key;
  return std::nullopt;
}

}  // namespace Engine
