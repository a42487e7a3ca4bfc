/*
 * Translates physical keys and pad controls into the keys the game itself reads. The two tables in
 * a Bindings hold one physical code per Action, and kGameKeys, in the same order, holds the game's
 * key for it. gameKeysOf() searches both tables by physical code and adds the meanings no table
 * holds, while bind() edits one table by swapping.
 */
#include "app/Bindings.hpp"

#include "platform/Keys.hpp"

namespace {

// Indexed by Action, so the order must follow the enum; defaults() uses the same list as its
// keyboard layout.
constexpr std::array<int, Bindings::kActions> kGameKeys = {
    keys::Left, keys::Right, keys::Up, keys::Down, keys::Space, keys::Escape, keys::S, keys::M};

// Keys the game reads that no action stands for.
constexpr int kFixed[] = {keys::Enter, keys::Z, keys::Q};

// Pad controls that also do what they always did: Start confirms, and while no action has
// them the pad's Up jumps (and chooses in menus) and B throws fire.
struct PadExtra {
    int control, gameKey;
    bool always;
};
constexpr PadExtra kPadExtras[] = {{keys::PadStart, keys::Enter, true},
                                   {keys::PadUp, keys::Up, false},
                                   {keys::PadB, keys::Space, false}};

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
    // Letters count from A here: +3 is D, +22 is W, +9 is J and +13 is N.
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
    // Taken before the fixed keys are added, so only an action's binding silences the extras that
    // are not `always`. Under the defaults Start yields Escape and Enter, while B, unbound, yields
    // Space.
    bool bound = !game.empty();
    for (int fixed : kFixed)
        if (physical == fixed) game.push_back(fixed);
    for (const PadExtra& extra : kPadExtras)
        if (physical == extra.control && (extra.always || !bound)) game.push_back(extra.gameKey);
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
    // By default Space fires, so binding Space to Jump hands Fire the Up key that Jump had and
    // returns Fire.
    if (other) table[*other] = table[a];
    table[a] = physical;
    return other;
}
