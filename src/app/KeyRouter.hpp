#pragma once
#include <functional>
#include <map>
#include <vector>

#include "app/Bindings.hpp"

// Turns physical keys and pad controls into the game's own keys by the bindings. When several
// held keys stand for one game key, it goes up only when the last of them is let go; a key
// goes up as the game key it went down as, even if the bindings changed meanwhile.
class KeyRouter {
  public:
    using Deliver = std::function<void(int gameKey, bool down)>;

    explicit KeyRouter(const Bindings& bindings) : bindings_(bindings) {}

    void down(int physical, const Deliver& deliver);
    void up(int physical, const Deliver& deliver);
    // Lets go of every held game key, as when the keys are about to go elsewhere.
    void releaseAll(const Deliver& deliver);

  private:
    const Bindings& bindings_;
    std::map<int, std::vector<int>> held_; // physical key → the game keys it holds down
    std::map<int, int> count_;             // game key → how many physical keys hold it
};
