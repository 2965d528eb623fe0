// SimConnect input definitions as the host's input system reads them: a key
// with at most two modifiers and two keys joined by '+' ("Ctrl+Shift+U",
// "shift+a"), or one joystick input, "joystick:N:NAME[:M]", where NAME is
// button (with its number M), pov, slider, xaxis, yaxis, zaxis, xrotate,
// yrotate or zrotate. Names are taken without regard to case, and blanks
// around a '+' do not count. A definition outside this form is one that no
// keyboard or joystick sends: the host binds nothing to it. The module reads
// the form to tell a maker which word of axisConfig.cfg it cannot use, and
// the stand-in host to refuse such a mapping or scenario line.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace simconnect_input {

enum class InputKind { kNone, kKey, kJoystickButton, kJoystickAxis };

struct InputCheck {
  InputKind kind = InputKind::kNone;
  std::string fault;  // why no keyboard or joystick has it; empty when one does
};

namespace detail {

inline constexpr std::string_view kJoystickPrefix = "joystick:";
inline constexpr std::size_t kMostModifiers = 2;
inline constexpr std::size_t kMostKeys = 2;

inline constexpr std::array<std::string_view, 3> kModifiers = {"shift", "ctrl", "alt"};

// Keys beside the letters, the digits and F1 to F24.
inline constexpr std::array<std::string_view, 43> kNamedKeys = {
    "backspace", "tab",  "enter",    "pause", "capslock", "esc",  "space", "pgup", "pgdn",
    "end",       "home", "left",     "up",    "right",    "down", "ins",   "del",  "num0",
    "num1",      "num2", "num3",     "num4",  "num5",     "num6", "num7",  "num8", "num9",
    "`",         "-",    "=",        "[",     "]",        "\\",   ";",     "'",    ",",
    ".",         "/",    "numenter", "num*",  "num-",     "num.", "num/"};

inline constexpr std::array<std::string_view, 8> kJoystickAxes = {
    "slider", "xaxis", "yaxis", "zaxis", "xrotate", "yrotate", "zrotate", "pov"};

inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

inline std::string_view withoutBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A joystick's or button's number: one to three digits.
inline bool isSmallNumber(std::string_view text) {
  return !text.empty() && text.size() <= 3 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline bool isKeyName(std::string_view name) {
  if (name.size() == 1 &&
      ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return true;
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && isSmallNumber(name.substr(1)) &&
      name[1] != '0') {
    const int number = std::stoi(std::string(name.substr(1)));
    return number >= 1 && number <= 24;
  }
  return among(kNamedKeys, name);
}

inline InputCheck joystickInput(const std::string& text) {
  const std::string_view rest = std::string_view(text).substr(kJoystickPrefix.size());
  const auto colon = rest.find(':');
  if (colon == std::string_view::npos || !isSmallNumber(rest.substr(0, colon)))
    return {InputKind::kNone, "a joystick input is joystick:N:NAME, with the joystick's number N"};
  const std::string_view input = rest.substr(colon + 1);
  const auto indexColon = input.find(':');
  const std::string_view name = input.substr(0, indexColon);
  const bool indexed = indexColon != std::string_view::npos;
  if (indexed && !isSmallNumber(input.substr(indexColon + 1)))
    return {InputKind::kNone, "\"" + std::string(input.substr(indexColon + 1)) +
                                  "\" after the input's name is no number"};
  if (name == "button") {
    if (!indexed) return {InputKind::kNone, "a button needs its number: joystick:N:button:M"};
    return {InputKind::kJoystickButton, {}};
  }
  if (among(kJoystickAxes, name)) {
    if (indexed) return {InputKind::kNone, "only a button takes a number after its name"};
    return {InputKind::kJoystickAxis, {}};
  }
  return {InputKind::kNone,
          "\"" + std::string(name) +
              "\" is no joystick input (button:M, pov, slider, xaxis, yaxis, zaxis, xrotate, "
              "yrotate, zrotate)"};
}

}  // namespace detail

// What the definition names, or why no keyboard or joystick has it.
inline InputCheck checkInputDefinition(std::string_view definition) {
  using namespace detail;
  const std::string text = lowered(withoutBlanks(definition));
  if (text.empty()) return {InputKind::kNone, "it is empty"};
  const auto joystick = text.find(kJoystickPrefix);
  if (joystick == 0 && text.find('+') == std::string::npos) return joystickInput(text);
  if (joystick != std::string::npos)
    return {InputKind::kNone, "a joystick input stands alone, without keys or modifiers"};
  std::size_t modifiers = 0;
  std::size_t keys = 0;
  std::size_t start = 0;
  while (true) {
    const auto plus = text.find('+', start);
    const std::string_view part = withoutBlanks(
        std::string_view(text).substr(start, plus == std::string::npos ? plus : plus - start));
    if (part.empty()) return {InputKind::kNone, "a '+' with no key or modifier on one side"};
    if (among(kModifiers, part)) {
      ++modifiers;
    } else if (isKeyName(part)) {
      ++keys;
    } else {
      return {InputKind::kNone, "\"" + std::string(part) + "\" is no key or modifier name"};
    }
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  if (keys == 0) return {InputKind::kNone, "it has modifiers but no key"};
  if (modifiers > kMostModifiers) return {InputKind::kNone, "more than two modifiers"};
  if (keys > kMostKeys) return {InputKind::kNone, "more than two keys"};
  return {InputKind::kKey, {}};
}

}  // namespace simconnect_input
