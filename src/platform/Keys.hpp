#pragma once
#include <optional>
#include <string>

// Key codes. The game's own keys are the codes below; the platform reports physical keys and
// gamepad controls in the same numbering (a key that the game knows arrives as its code), so
// with the default bindings a physical key and the game key it stands for are one number.
namespace keys {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Ctrl = 17;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Digit0 = 48; // to 57
constexpr int A = 65;      // letters A to Z are 65 to 90
constexpr int M = 77;
constexpr int O = 79;
constexpr int Q = 81;
constexpr int S = 83;
constexpr int Z = 90;
constexpr int Keypad0 = 96; // to 105
constexpr int F1 = 112;     // to F12, 123
constexpr int Semicolon = 186, Comma = 188, Minus = 189, Period = 190, Slash = 191;

// Gamepad controls, in the order of SDL's controller buttons.
constexpr int PadA = 256, PadB = 257, PadX = 258, PadY = 259, PadBack = 260, PadGuide = 261,
              PadStart = 262, PadLeftStick = 263, PadRightStick = 264, PadLeftShoulder = 265,
              PadRightShoulder = 266, PadUp = 267, PadDown = 268, PadLeft = 269, PadRight = 270;

inline bool isPad(int code) {
    return code >= PadA && code <= PadRight;
}

// The name a player reads and the settings file holds ("Left", "Space", "W", "Pad A"); empty
// for a code without one.
std::string name(int code);
// The code of a name; none when nothing is called so.
std::optional<int> fromName(const std::string& name);
} // namespace keys
