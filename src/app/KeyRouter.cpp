/*
 * Remembers for each held physical key the game keys it was bound to when it went down, and counts
 * the holders of each game key. The two maps change together, so up() can tell when the last
 * holder lets go.
 */
#include "app/KeyRouter.hpp"

void KeyRouter::down(int physical, const Deliver& deliver) {
    auto it = held_.find(physical);
    if (it == held_.end()) { // a repeat of a held key changes no count
        it = held_.emplace(physical, bindings_.gameKeysOf(physical)).first;
        for (int game : it->second) ++count_[game];
    }
    for (int game : it->second) deliver(game, true);
}

void KeyRouter::up(int physical, const Deliver& deliver) {
    auto it = held_.find(physical);
    if (it == held_.end()) { // went down before the router heard of it
        // With no press on record the current bindings decide, and a game key that another key
        // still holds stays down.
        for (int game : bindings_.gameKeysOf(physical))
            if (count_[game] == 0) deliver(game, false);
        return;
    }
    // Two physical keys on one game key count 1, 2, then 1, 0; only the step to 0 delivers the
    // release.
    for (int game : it->second)
        if (--count_[game] == 0) deliver(game, false);
    held_.erase(it);
}

void KeyRouter::releaseAll(const Deliver& deliver) {
    for (auto& [game, count] : count_)
        if (count > 0) deliver(game, false);
    held_.clear();
    count_.clear();
}
