#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

// Which physical key (and which gamepad control) does each of the player's actions. An action
// stands for one of the game's own keys, so the game, and every recording, sees only those.
struct Bindings {
    enum Action { Left, Right, Jump, Crouch, Fire, Pause, SoundSwitch, MusicSwitch, kActions };

    std::array<int, kActions> key{};
    std::array<int, kActions> pad{};

    // The arrows, Space, Escape, S and M; on the pad its arrows, A, X, Start and the shoulders.
    static Bindings defaults();
    // The left-handed set: WASD to move, J to fire, N and M for the switches.
    static Bindings wasd();

    // The game's key for an action.
    static int gameKey(Action a);
    // "Left", "Jump", "Sound switch", ...
    static const char* label(Action a);
    // The settings-file name of an action: "left", "jump", "sound", ...
    static const char* slug(Action a);

    // The game's keys a physical key or control stands for: bound, fixed, or (on the pad) as
    // it always was.
    std::vector<int> gameKeysOf(int physical) const;
    // Keys that always mean the same (Enter, Z, O and Q, and the pad's Back, which opens the
    // options) and so cannot be taken.
    static bool reserved(int physical);
    // Binds `physical` to `a`; an action that had it gets `a`'s old key, so no key does two
    // things. Returns that action, if any.
    std::optional<Action> bind(Action a, int physical, bool padControl);

    bool operator==(const Bindings&) const = default;
};
