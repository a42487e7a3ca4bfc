#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "objects/levels/LevelFile.hpp"

// The types an argument can be written as: int32_t, uint32_t, double, bool, std::string.
enum class ArgType { Whole, Count, Number, Flag, Text };

struct ArgRule {
    std::string name;
    ArgType type;
    std::optional<ArgValue> fallback = {}; // used when the argument is left out
    double lo = 0, hi = 0;                 // the allowed range of a number
    std::vector<double> choices = {};      // when not empty, the only values allowed
    // When set, the test a text must pass, and what the message says it must be.
    std::function<bool(const std::string&)> textFits = {};
    std::string textMust = {};
};

// A word of a statement line as written; `value` is empty for a bare word that is not
// true or false.
struct ArgToken {
    std::string text;
    std::optional<ArgValue> value;
};

// How far a placed thing, the hero's start or a pipe's exit may stand from the widest map
// (340 cells by 15, 8500 by 375 pixels): far enough for scenery that trails the camera and for
// things placed just off the map, near enough that no sum of coordinates can overflow.
namespace reach {
constexpr double kLeft = -2500, kRight = 11000, kTop = -400, kBottom = 800;
} // namespace reach

// A problem with the arguments of one line; the parser adds the file and line.
struct ArgError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks `tokens` against `rules` and fills in the defaults of the arguments left out.
std::vector<ArgValue> checkArgs(std::string_view owner, const std::vector<ArgRule>& rules,
                                const std::vector<ArgToken>& tokens);

// A kind of thing a level can place: its argument list and how to make one. Kinds that the
// game does not have yet are known by name and arguments but cannot be built.
struct PlacementKind {
    std::string name;
    std::vector<ArgRule> args;
    std::function<void(const std::vector<ArgValue>&)> place;
};

// The kind called `name`, or null.
const PlacementKind* findPlacementKind(std::string_view name);
const std::vector<PlacementKind>& placementKinds();
