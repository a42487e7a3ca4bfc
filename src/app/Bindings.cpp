#include "app/Bindings.hpp"

#include "platform/Keys.hpp"

namespace {

constexpr std::array<int, Bindings::kActions> kGameKeys = {
    keys::Left, keys::Right, keys::Up, keys::Down, keys::Space, keys::Escape, keys::S, keys::M};

// Keys the game reads that no action stands for.
constexpr int kFixed[] = {keys::Enter, keys::Z, keys::Q};

} // namespace

Bindings Bindings::defaults() {
    Bindings b;
    b.key = kGameKeys;
    b.pad = {keys::PadLeft,
             keys::PadRight,
             keys::PadA,
             keys::PadDown,
             keys::PadX,
             keys::PadStart,
             keys::PadLeftShoulder,
             keys::PadRightShoulder};
    return b;
}

Bindings Bindings::wasd() {
    Bindings b = defaults();
    b.key = {keys::A,     keys::A + 3,  keys::A + 22, keys::S,
             keys::A + 9, keys::Escape, keys::A + 13, keys::M};
    return b;
}

int Bindings::gameKey(Action a) {
    return kGameKeys[a];
}

const char* Bindings::label(Action a) {
    static const char* const labels[] = {"Left",           "Right", "Jump",         "Crouch / pipe",
                                         "Fire / confirm", "Pause", "Sound switch", "Music switch"};
    return labels[a];
}

const char* Bindings::slug(Action a) {
    static const char* const slugs[] = {"left", "right", "jump",  "crouch",
                                        "fire", "pause", "sound", "music"};
    return slugs[a];
}

std::vector<int> Bindings::gameKeysOf(int physical) const {
    std::vector<int> game;
    for (int a = 0; a < kActions; ++a)
        if (key[a] == physical || pad[a] == physical) game.push_back(kGameKeys[a]);
    for (int fixed : kFixed)
        if (physical == fixed) game.push_back(fixed);
    return game;
}

bool Bindings::reserved(int physical) {
    for (int fixed : kFixed)
        if (physical == fixed) return true;
    return physical == keys::O || physical == keys::PadBack;
}

std::optional<Bindings::Action> Bindings::bind(Action a, int physical, bool padControl) {
    auto& table = padControl ? pad : key;
    std::optional<Action> other;
    for (int b = 0; b < kActions; ++b)
        if (b != a && table[b] == physical) other = Action(b);
    if (other) table[*other] = table[a];
    table[a] = physical;
    return other;
}
