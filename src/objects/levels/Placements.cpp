/*
 * Checks the arguments of a level statement and keeps the table of the things a level can place.
 * The level reader finds a kind by name, passes its rules and the written words to the checks, and
 * gets back one value per rule, in order and with defaults filled in. Later the kind's place
 * function turns those values into the constructor's types and adds the new object to its list, or
 * a still picture to the wall layer, without checking again. So the table is where rules and
 * constructors must agree.
 */
#include "objects/levels/Placements.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <utility>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/blocks/Bonus.hpp"
#include "objects/blocks/Brick.hpp"
#include "objects/blocks/BrickMulti.hpp"
#include "objects/blocks/Coin.hpp"
#include "objects/enemies/Cannon.hpp"
#include "objects/enemies/Flareweed.hpp"
#include "objects/enemies/FlyGreen.hpp"
#include "objects/enemies/FlyRed.hpp"
#include "objects/enemies/HammerShellkin.hpp"
#include "objects/enemies/Hardbug.hpp"
#include "objects/enemies/JumperThrower.hpp"
#include "objects/enemies/LastLevel.hpp"
#include "objects/enemies/Mobbit.hpp"
#include "objects/enemies/Nimbrel.hpp"
#include "objects/enemies/Prickel.hpp"
#include "objects/enemies/ShellkinGreen.hpp"
#include "objects/enemies/ShellkinRed.hpp"
#include "objects/enemies/Snapweed.hpp"
#include "objects/enemies/Thornweed.hpp"
#include "objects/enemies/Vorgul.hpp"
#include "objects/furniture/AddGraphic.hpp"
#include "objects/furniture/Back.hpp"
#include "objects/furniture/Background.hpp"
#include "objects/furniture/Cloud.hpp"
#include "objects/furniture/ElevatorFall.hpp"
#include "objects/furniture/ElevatorLoop.hpp"
#include "objects/furniture/Grass.hpp"
#include "objects/furniture/Lantern.hpp"
#include "objects/furniture/Lava.hpp"
#include "objects/furniture/Mill.hpp"
#include "objects/player/Finish.hpp"
#include "objects/player/Pipein.hpp"
#include "objects/screens/GameEnd.hpp"
#include "platform/TextCheck.hpp"

namespace {

// --- Checking what a line wrote -----------------------------------------------------------

std::string describe(ArgType type) {
    switch (type) {
    case ArgType::Whole:
    case ArgType::Count:
        return "a whole number";
    case ArgType::Number:
        return "a number";
    case ArgType::Flag:
        return "true or false";
    case ArgType::Text:
        return "a quoted string";
    }
    return {};
}

// Writes a value the way a level would write it, for the defaults shown in a message. The stream
// prints the double 5 as 5, where std::to_string would give 5.000000.
std::string show(const ArgValue& value) {
    std::ostringstream out;
    if (auto* n = std::get_if<double>(&value))
        out << *n;
    else if (auto* b = std::get_if<bool>(&value))
        out << (*b ? "true" : "false");
    else
        out << '"' << shown(std::get<std::string>(value)) << '"';
    return out.str();
}

std::string signature(const std::vector<ArgRule>& rules) {
    std::string out;
    for (auto& rule : rules) {
        if (!out.empty()) out += ", ";
        out += rule.name;
        if (rule.fallback) out += " = " + show(*rule.fallback);
    }
    return out;
}

// How many arguments must be written: those before the first one with a default.
size_t required(const std::vector<ArgRule>& rules) {
    // For x, y, coins = 5 this gives 2. Counting stops at the first default, so an argument
    // without one must not follow: it would not be counted here, and checkArgs would read a
    // fallback it does not have.
    size_t n = 0;
    while (n < rules.size() && !rules[n].fallback) ++n;
    return n;
}

// A lone x for BrickMulti reads: BrickMulti takes 2 to 3 arguments (x, y, coins = 5), not 1. Where
// nothing is optional, a single number replaces the range.
std::string countProblem(std::string_view owner, const std::vector<ArgRule>& rules, size_t given) {
    size_t most = rules.size();
    size_t least = required(rules);
    std::ostringstream out;
    out << owner << " takes ";
    if (most == 0)
        out << "no arguments";
    else {
        if (least == most)
            out << most;
        else
            out << least << " to " << most;
        out << (most == 1 ? " argument (" : " arguments (") << signature(rules) << ")";
    }
    out << ", not " << given;
    return out.str();
}

// A number too large for a double counts as whole: the range check refuses it.
bool fitsType(ArgType type, const ArgValue& value) {
    switch (type) {
    case ArgType::Flag:
        // Nothing is converted between the alternatives: 1 is not a flag and true is not a number.
        return std::holds_alternative<bool>(value);
    case ArgType::Text:
        return std::holds_alternative<std::string>(value);
    case ArgType::Number:
        return std::holds_alternative<double>(value);
    case ArgType::Whole:
    case ArgType::Count:
        break;
    }
    auto* n = std::get_if<double>(&value);
    // Whole and Count share this test, so 3.5 fails for both; a negative Count is left to the
    // range check.
    return n && (std::isinf(*n) || *n == std::floor(*n));
}

bool inRange(const ArgRule& rule, double n) {
    // Choices replace the range instead of narrowing it: for 1 and -1 a 0 is refused although it
    // lies between them. Both ends of a range are allowed.
    if (!rule.choices.empty())
        return std::find(rule.choices.begin(), rule.choices.end(), n) != rule.choices.end();
    return n >= rule.lo && n <= rule.hi;
}

std::string allowed(const ArgRule& rule) {
    std::ostringstream out;
    if (rule.choices.empty()) {
        out << "from " << rule.lo << " to " << rule.hi;
        return out.str();
    }
    for (size_t i = 0; i < rule.choices.size(); ++i)
        out << (i == 0 ? "" : i + 1 == rule.choices.size() ? " or " : ", ") << rule.choices[i];
    return out.str();
}

// Throws on the first rule the token breaks, in the order type, range, text. The message counts
// arguments from 1 and shows the token's text rather than its value.
ArgValue checkOne(std::string_view owner, size_t index, const ArgRule& rule,
                  const ArgToken& token) {
    std::ostringstream where;
    where << owner << " argument " << index + 1 << " (" << rule.name << ") must be ";
    if (!token.value || !fitsType(rule.type, *token.value))
        throw ArgError(where.str() + describe(rule.type) + ", not " + shown(token.text));
    if (auto* n = std::get_if<double>(&*token.value); n && !inRange(rule, *n))
        throw ArgError(where.str() + allowed(rule) + ", not " + shown(token.text));
    if (auto* s = std::get_if<std::string>(&*token.value); s && rule.textFits && !rule.textFits(*s))
        throw ArgError(where.str() + rule.textMust + ", not " + shown(token.text));
    return *token.value;
}

// --- The table ------------------------------------------------------------------------------

template <class T> constexpr ArgType typeOf() {
    // Picks the check that fitsType makes. Anything unlisted counts as Text, so a new numeric type
    // needs a branch of its own.
    if constexpr (std::is_same_v<T, int32_t>)
        return ArgType::Whole;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return ArgType::Count;
    else if constexpr (std::is_same_v<T, double>)
        return ArgType::Number;
    else if constexpr (std::is_same_v<T, bool>)
        return ArgType::Flag;
    else
        return ArgType::Text;
}

// One constructor argument of C++ type T, as the table declares it.
template <class T> struct Arg {
    // The rule keeps no trace of T beyond its ArgType; placed() takes T from the type of the Arg
    // to call the constructor. The setters below work on temporaries and hand the object on by
    // move, so they chain in one expression.
    ArgRule rule;
    Arg within(double lo, double hi) && {
        // Both ends are included. For an unsigned T lo must not be below 0, because as() casts the
        // double straight to T and a negative one has no defined result.
        rule.lo = lo, rule.hi = hi;
        return std::move(*this);
    }
    Arg oneOf(std::vector<double> values) && {
        rule.choices = std::move(values);
        return std::move(*this);
    }
    // A picture of the art catalogue: a misspelt name would show a stand-in.
    Arg artName() && {
        // The names are looked up when a level is checked, not when the table is built.
        rule.textFits = [](const std::string& s) {
            const auto& names = GFX::names();
            return std::find(names.begin(), names.end(), s) != names.end();
        };
        rule.textMust = "the name of a picture the game has";
        return std::move(*this);
    }
    // The message is built from the words themselves: l, m and r give "l", "m" or "r".
    Arg oneOfWords(std::vector<std::string> words) && {
        std::string must;
        for (size_t i = 0; i < words.size(); ++i)
            must += (i == 0 ? "\"" : i + 1 == words.size() ? " or \"" : ", \"") + words[i] + "\"";
        // Captured by copy, since the parameter is gone by the time a level is checked.
        rule.textFits = [words](const std::string& s) {
            return std::find(words.begin(), words.end(), s) != words.end();
        };
        rule.textMust = must;
        return std::move(*this);
    }
    // ArgValue has no integer, so a whole default is stored as a double, like a number read from a
    // file. Defaults skip checkOne, so one outside the rule's own range would reach the
    // constructor.
    Arg byDefault(T value) && {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
            rule.fallback = ArgValue(std::move(value));
        else
            rule.fallback = ArgValue(double(value));
        return std::move(*this);
    }
};

template <class T> Arg<T> arg(std::string name) {
    return {{std::move(name), typeOf<T>()}};
}
Arg<int32_t> whole(std::string name) {
    return arg<int32_t>(std::move(name));
}
Arg<uint32_t> count(std::string name) {
    return arg<uint32_t>(std::move(name));
}
Arg<double> number(std::string name) {
    return arg<double>(std::move(name));
}
Arg<bool> flag(std::string name) {
    return arg<bool>(std::move(name));
}
Arg<std::string> text(std::string name) {
    return arg<std::string>(std::move(name));
}

// Coordinates: pixels of the map or a little beyond it (see Placements.hpp).
Arg<int32_t> wholeX(std::string name = "x") {
    return whole(std::move(name)).within(reach::kLeft, reach::kRight);
}
Arg<int32_t> wholeY(std::string name = "y") {
    return whole(std::move(name)).within(reach::kTop, reach::kBottom);
}
// Starts at 0 where wholeX starts at reach::kLeft, for constructors that take an unsigned
// position.
Arg<uint32_t> countX(std::string name = "x") {
    return count(std::move(name)).within(0, reach::kRight);
}
Arg<uint32_t> countY(std::string name = "y") {
    return count(std::move(name)).within(0, reach::kBottom);
}

// The value must hold the alternative that belongs to T, or std::get throws. checkArgs ensures it,
// and has made sure that a double bound for an integer is whole and fits its rule.
template <class T> T as(const ArgValue& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
        return std::get<T>(value);
    else
        return T(std::get<double>(value));
}

template <class T, auto& List, class... A, size_t... I>
void construct(const std::vector<ArgValue>& values, std::index_sequence<I...>) {
    // Pairs values[0] with the first type of A, values[1] with the second and so on, so there must
    // be at least as many values as types. With no types, as for GameEnd, the constructor is
    // called without arguments.
    List.push_back(std::make_unique<T>(as<A>(values[I])...));
}

// A kind the game has: class T, made with the arguments in order and appended to List.
template <class T, auto& List, class... A> PlacementKind placed(std::string name, Arg<A>... args) {
    // T and List are named in the table, while the types A come from the Arg objects. The function
    // made here captures nothing, because the list is fixed at compile time. The compiler does not
    // notice two arguments of the same type in the wrong order, such as x and y.
    return {std::move(name), {std::move(args.rule)...}, [](const std::vector<ArgValue>& values) {
                construct<T, List, A...>(values, std::index_sequence_for<A...>{});
            }};
}

// A still picture: on the wall layer, in no list.
PlacementKind stillPicture(std::string name, Arg<int32_t> x, Arg<int32_t> y, Arg<std::string> art) {
    return {std::move(name),
            {std::move(x.rule), std::move(y.rule), std::move(art.rule)},
            [](const std::vector<ArgValue>& v) {
                Pelko::layerWall->addChild(
                    AddGraphic(as<int32_t>(v[0]), as<int32_t>(v[1]), as<std::string>(v[2])));
            }};
}

// Waits and pauses in frames: up to an hour at 60 frames a second.
constexpr double kMostFrames = 216000;

// One row per kind, with its constructor's arguments in order.
std::vector<PlacementKind> makeTable() {
    using P = Pelko;
    // A level line BrickMulti 100 50 is completed to 100, 50, 5, and Pelko::instBlocks then gets a
    // BrickMulti made from those three as uint32_t. The argument names serve only messages, while
    // the kind's name is what a level writes and must be unique, since the search stops at the
    // first match.
    return {
        placed<Coin, P::instObjects>("Coin", wholeX(), wholeY()),
        placed<Brick, P::instBlocks>("Brick", countX(), countY()),
        placed<BrickMulti, P::instBlocks>("BrickMulti", countX(), countY(),
                                          count("coins").within(0, 100).byDefault(5)),
        placed<Bonus, P::instBlocks>("Bonus", countX(), countY(), count("typ").within(0, 5),
                                     flag("inv").byDefault(false)),
        placed<Lava, P::instObjects>("Lava", countX(), countY()),
        placed<Cannon, P::instObjects>("Cannon", countX(), countY()),
        placed<Mill, P::instObjects>("Mill", countX(), countY(), count("dis").within(0, 1000),
                                     number("spd").within(-100, 100),
                                     number("mom").within(-1000, 1000).byDefault(0)),
        placed<ElevatorLoop, P::instObjects>("ElevatorLoop", countX(), countY(),
                                             count("wid").within(0, 400), text("graph").artName(),
                                             whole("drspd").within(-25, 25)),
        placed<ElevatorFall, P::instObjects>("ElevatorFall", countX(), countY(),
                                             count("wid").within(0, 400), text("graph").artName()),
        placed<Finish, P::instObjects>("Finish", wholeX(), wholeY()),
        placed<Pipein, P::instObjects>(
            "Pipein", wholeX(), wholeY(), wholeX("exitX"), wholeY("exitY"),
            whole("dirin").within(0, 3), whole("dirout").within(0, Pipein::kNextLevel),
            count("backdrop").within(0, 5).byDefault(0), flag("scroll").byDefault(true),
            countX("lockX").byDefault(0)),
        placed<GameEnd, P::instObjects>("GameEnd"),
        placed<LastLevel, P::instObjects>("LastLevel"),
        placed<Background, P::instEffects>("Background", wholeX(), wholeY(), text("art").artName(),
                                           number("parallax").within(-10, 10).byDefault(0)),
        placed<Cloud, P::instEffects>("Cloud", wholeX(), wholeY()),
        placed<Grass, P::instEffects>("Grass", wholeX(), wholeY(),
                                      text("side").oneOfWords({"l", "m", "r"}).byDefault("l")),
        placed<Lantern, P::instEffects>("Lantern", countX(), countY()),
        placed<Back, P::instEffects>("Back", count("backdrop").within(1, 5)),
        stillPicture("AddGraphic", wholeX(), wholeY(), text("art").artName()),
        placed<Mobbit, P::instEnemies>("Mobbit", countX(), countY()),
        placed<ShellkinGreen, P::instEnemies>("ShellkinGreen", countX(), countY()),
        placed<ShellkinRed, P::instEnemies>("ShellkinRed", countX(), countY()),
        placed<Hardbug, P::instEnemies>("Hardbug", countX(), countY()),
        placed<Prickel, P::instEnemies>("Prickel", countX(), wholeY()),
        placed<FlyGreen, P::instEnemies>("FlyGreen", countX(), countY()),
        placed<FlyRed, P::instEnemies>("FlyRed", countX(), countY()),
        placed<Nimbrel, P::instEnemies>("Nimbrel", countX(), countY()),
        placed<HammerShellkin, P::instEnemies>("HammerShellkin", countX(), countY(),
                                               flag("radish").byDefault(false)),
        placed<JumperThrower, P::instEnemies>(
            "JumperThrower", countX(), countY(), number("height").within(-100, 100),
            number("width").within(-100, 100), count("wai").within(0, kMostFrames),
            count("amo").within(0, 1000), count("pau").within(0, kMostFrames)),
        placed<Snapweed, P::instEnemies>("Snapweed", countX(), countY(),
                                         whole("d").oneOf({1, -1}).byDefault(1)),
        placed<Flareweed, P::instEnemies>("Flareweed", countX(), countY(),
                                          whole("d").oneOf({1, -1}).byDefault(1)),
        placed<Thornweed, P::instEnemies>("Thornweed", countX(), countY()),
        placed<Vorgul, P::instEnemies>(
            "Vorgul", countX(), countY(), countX("borderx"), count("hape").within(1, 1000),
            count("flame").within(0, 1000), count("hammer").within(0, 1000),
            count("hammerno").within(0, 100), count("hammerpause").within(0, kMostFrames)),
    };
}

} // namespace

std::vector<ArgValue> checkArgs(std::string_view owner, const std::vector<ArgRule>& rules,
                                const std::vector<ArgToken>& tokens) {
    // This test lets the loop below use a fallback without checking for it: an index past the
    // written words is at least required(rules), where the defaults begin.
    if (tokens.size() < required(rules) || tokens.size() > rules.size())
        throw ArgError(countProblem(owner, rules, tokens.size()));
    std::vector<ArgValue> values;
    // Bonus 50 75 2 gives 50, 75, 2 and false: three words are checked and the last value comes
    // from its rule.
    for (size_t i = 0; i < rules.size(); ++i)
        values.push_back(i < tokens.size() ? checkOne(owner, i, rules[i], tokens[i])
                                           : *rules[i].fallback);
    return values;
}

const std::vector<PlacementKind>& placementKinds() {
    // Built on the first call and not changed afterwards, so pointers to its elements stay valid.
    // Placement::kind relies on that.
    static const std::vector<PlacementKind> table = makeTable();
    return table;
}

// Names must match exactly, case included. Null means no such kind, which the level reader reports
// as an error.
const PlacementKind* findPlacementKind(std::string_view name) {
    for (auto& kind : placementKinds())
        if (kind.name == name) return &kind;
    return nullptr;
}
