/*
 * Keeps one table from key code to name and searches it both ways: by code through the map's
 * order, by name entry after entry. The table is built at the first lookup and not changed
 * afterwards. No two codes share a name, so what name() gives for a known code leads back to it
 * through fromName().
 */
#include "platform/Keys.hpp"

#include <map>

namespace keys {

namespace {

std::map<int, std::string> makeNames() {
    std::map<int, std::string> names = {
        {Backspace, "Backspace"},
        {Tab, "Tab"},
        {Enter, "Enter"},
        {Shift, "Shift"},
        {Ctrl, "Ctrl"},
        {Alt, "Alt"},
        {Escape, "Escape"},
        {Space, "Space"},
        {Left, "Left"},
        {Up, "Up"},
        {Right, "Right"},
        {Down, "Down"},
        {Semicolon, ";"},
        {Comma, ","},
        {Minus, "-"},
        {Period, "."},
        {Slash, "/"},
        {PadA, "Pad A"},
        {PadB, "Pad B"},
        {PadX, "Pad X"},
        {PadY, "Pad Y"},
        {PadBack, "Pad Back"},
        {PadGuide, "Pad Guide"},
        {PadStart, "Pad Start"},
        {PadLeftStick, "Pad Left Stick"},
        {PadRightStick, "Pad Right Stick"},
        {PadLeftShoulder, "Pad LB"},
        {PadRightShoulder, "Pad RB"},
        {PadUp, "Pad Up"},
        {PadDown, "Pad Down"},
        {PadLeft, "Pad Left"},
        {PadRight, "Pad Right"},
    };
    // Runs of consecutive codes are filled by offset: 48 + 7 = 55 is "7", 96 + 7 = 103 is "Keypad
    // 7".
    for (int i = 0; i < 10; ++i) {
        names[Digit0 + i] = std::string(1, char('0' + i));
        names[Keypad0 + i] = std::string("Keypad ") + char('0' + i);
    }
    for (int i = 0; i < 26; ++i) names[A + i] = std::string(1, char('A' + i));
    for (int i = 0; i < 12; ++i) names[F1 + i] = std::string("F").append(std::to_string(i + 1));
    return names;
}

const std::map<int, std::string>& names() {
    static const std::map<int, std::string> table = makeNames();
    return table;
}

} // namespace

std::string name(int code) {
    auto it = names().find(code);
    return it == names().end() ? std::string() : it->second;
}

// The match is exact, case included, so "left" finds nothing.
std::optional<int> fromName(const std::string& wanted) {
    for (auto& [code, n] : names())
        if (n == wanted) return code;
    return std::nullopt;
}

} // namespace keys
