/*
 * Saves and restores the game state around a level build as text, one name=value word per
 * quantity. A single table, fields(), gives each value its name, its half, and the functions that
 * read, write and check it; the capture, apply, line and parse methods are loops over that table.
 * atBuild() fills the first half and afterBuildFrame() the second, and both must be there before
 * line() is called. parse() checks each word without touching the game, so the setters can convert
 * the text without handling errors.
 */
#include "app/CarriedState.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <iomanip>
#include <optional>
#include <sstream>
#include <vector>

#include "Pelko.hpp"
#include "objects/levels/Placements.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/TypeHud.hpp"
#include "objects/screens/WaitScreen.hpp"
#include "platform/DecimalText.hpp"
#include "platform/NumberText.hpp"
#include "platform/Random.hpp"
#include "platform/TextCheck.hpp"

namespace {

// A number of a carried value, within the range a level's run can give it, so that no later
// sum on it can overflow: the message names the range and shows the word safely.
double inRange(const std::string& text, double lo, double hi) {
    std::optional<double> v = numtext::readDecimal(text);
    if (!v || *v < lo || *v > hi) {
        std::ostringstream range;
        // Twelve digits, since the default six would show the limit 999999999 as 1e+09.
        range << std::setprecision(12) << "must be from " << lo << " to " << hi << ", not '"
              << shown(text) << "'";
        throw std::invalid_argument(range.str());
    }
    return *v;
}

uint64_t hexOf(const std::string& text) {
    std::optional<uint64_t> v = numtext::readHex(text);
    if (!v) throw std::invalid_argument("must be hexadecimal digits, not '" + shown(text) + "'");
    return *v;
}

// The range is tested before the cast, so the cast to T sees only values from lo to hi. With
// limits 0 and 20, 3.5 passes the range and fails the floor test.
template <class T> T wholeInRange(const std::string& text, double lo, double hi) {
    double v = inRange(text, lo, hi);
    if (v != std::floor(v))
        throw std::invalid_argument("must be a whole number, not '" + shown(text) + "'");
    return T(v);
}

std::string exact(double v) {
    char buf[32];
    return std::string(buf, writeDouble(buf, buf + sizeof buf, v).ptr);
}

// A row of key slots as digits, one a slot; each digit at most `top`.
template <class Slots> std::string slotText(const Slots& slots) {
    std::string s;
    for (auto v : slots) s += char('0' + int(v));
    return s;
}

// One carried value. The name is both the word in the recording's line and the key in values_, so
// it must be unique and hold no space or '='.
struct Field {
    const char* name;
    bool afterFrame; // taken once the build's frame has run, put back after the build
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;   // takes checked text
    std::function<void(const std::string&)> check; // throws std::invalid_argument
};

struct Range {
    double lo, hi;
};

// Captures the variable by reference, so it must live as long as the static table. check runs the
// same conversion as set and drops the result, which keeps the two from disagreeing.
template <class T> Field whole(const char* name, T& value, Range r, bool afterFrame = false) {
    return {name, afterFrame, [&value] { return std::to_string(value); },
            [&value, r](const std::string& t) { value = wholeInRange<T>(t, r.lo, r.hi); },
            [r](const std::string& t) { wholeInRange<T>(t, r.lo, r.hi); }};
}

void checkFlag(const std::string& t) {
    if (t != "0" && t != "1") throw std::invalid_argument("must be 0 or 1, not '" + shown(t) + "'");
}

// Any text but "1" sets false, so set relies on checkFlag having run.
Field flag(const char* name, bool& value, bool afterFrame = false) {
    return {name, afterFrame, [&value] { return std::string(value ? "1" : "0"); },
            [&value](const std::string& t) { value = t == "1"; }, checkFlag};
}

// A field of the HUD or the lives screen, which exist only while a game does.
template <class T, class Owner>
Field member(const char* name, Owner& (*owner)(), T Owner::*value, Range r,
             bool afterFrame = false) {
    // The owner is looked up on each call, not when the table is built, so the table holds no
    // pointer to an object of an ended game. check needs no owner, so a line can be parsed before
    // a game exists.
    return {name, afterFrame, [owner, value] { return std::to_string(owner().*value); },
            [owner, value, r](const std::string& t) {
                owner().*value = wholeInRange<T>(t, r.lo, r.hi);
            },
            [r](const std::string& t) { wholeInRange<T>(t, r.lo, r.hi); }};
}

Field real(const char* name, double& value, Range r) {
    return {name, false, [&value] { return exact(value); },
            [&value, r](const std::string& t) { value = inRange(t, r.lo, r.hi); },
            [r](const std::string& t) { inRange(t, r.lo, r.hi); }};
}

scene::ColorOffset flickerOf(const std::string& t) {
    // A missing first colon leaves b at npos as well, so one test covers both. In "10:-5:0" a is 2
    // and b is 5, giving 10, -5 and 0.
    size_t a = t.find(':'), b = a == std::string::npos ? a : t.find(':', a + 1);
    if (b == std::string::npos)
        throw std::invalid_argument("must be red:green:blue, not '" + shown(t) + "'");
    auto part = [](const std::string& c) { return inRange(c, -255, 255); };
    return {part(t.substr(0, a)), part(t.substr(a + 1, b - a - 1)), part(t.substr(b + 1))};
}

// The eight key slots as digits, each at most `top`.
template <class Slots> Field slots(const char* name, Slots& value, int top) {
    auto check = [top](const std::string& t) {
        // Keeps the digits 0 to top: a top of 1 allows "01", a top of 2 allows "012".
        std::string digits = std::string("012").substr(0, size_t(top) + 1);
        if (t.size() != 8 || t.find_first_not_of(digits) != std::string::npos)
            throw std::invalid_argument("must be a row of 8 key slots, not '" + shown(t) + "'");
    };
    auto set = [&value](const std::string& t) {
        // Indexes t without a bound test; the check has fixed its length at 8, which must also be
        // the size of `value`.
        for (size_t i = 0; i < value.size(); ++i)
            value[i] = std::remove_reference_t<decltype(value[i])>(t[i] - '0');
    };
    return {name, true, [&value] { return slotText(value); }, set, check};
}

// This and the two functions below need a live game: they dereference its pointers without a test.
TypeHud& hud() {
    return *Pelko::Hud;
}
WaitScreen& waiter() {
    return *Pelko::Waiter;
}
Player& hero() {
    return *Pelko::self->instPlayer;
}

// The order here is the order of line() and, within each half, of the setters. parse() demands
// each name, so adding an entry makes recordings without it unreadable, and a narrower range turns
// away values that used to pass.
const std::vector<Field>& fields() {
    static const std::vector<Field> table = {
        {"random", false,
         [] {
             std::ostringstream s;
             s << std::hex << Random::state();
             return s.str();
         },
         [](const std::string& t) { Random::restore(hexOf(t)); },
         [](const std::string& t) { hexOf(t); }},
        // Things placed before the hero see where he stood when the old level ended.
        whole("x", Player::pX, {reach::kLeft, reach::kRight}),
        whole("y", Player::pY, {reach::kTop, reach::kBottom}),
        real("speed", Player::speed, {-1000, 1000}),
        real("vspeed", Player::gravity, {-100, 100}),
        whole("jumper", Player::jumper, {0, 20}),
        whole("size", Player::pSize, {0, 2}),
        whole("height", Player::pHei, {24, 45}),
        whole("dir", Player::dir, {-1, 1}),
        whole("crouch", Player::crouch, {0, 2}),
        whole("walk", Player::frame, {0, 1367}),
        whole("pose", Player::seq, {0, 2}),
        whole("fired", Player::fired, {0, 5}),
        whole("power", Player::sequence, {-1000, 1000}),
        whole("powerframe", Player::sequenceFrame, {0, 1000}),
        whole("jumpcap", Player::maxJumper, {0, 20}),
        {"jumpheld", false, [] { return std::string(hero().JUMP ? "1" : "0"); },
         [](const std::string& t) { hero().JUMP = t == "1"; }, checkFlag},
        {"flicker", false,
         [] {
             const scene::ColorOffset& t = Player::trans;
             return exact(t.red) + ":" + exact(t.green) + ":" + exact(t.blue);
         },
         [](const std::string& t) { Player::trans = flickerOf(t); },
         [](const std::string& t) { flickerOf(t); }},
        member("score", hud, &TypeHud::Pnts, {0, 999999999}),
        member("coins", hud, &TypeHud::Coins, {0, 99}),
        member("lives", hud, &TypeHud::Lives, {0, 999}),
        member("clock", hud, &TypeHud::Interval, {0, 1000}),
        member("coinicon", hud, &TypeHud::wait, {0, 1000}),
        whole("checkpoint", Pelko::checkPoint, {0, 17}),
        flag("sounds", Pelko::sounds),
        flag("music", Pelko::music),
        slots("keys", Pelko::keysDown, 1),
        slots("hits", Pelko::keysHit, 2),
        flag("stomped", Player::hitStomp, true),
        flag("bumped", Player::hitHead, true),
        whole("scroll", Pelko::scrollX, {-reach::kRight, -reach::kLeft}, true),
        flag("scrolling", Pelko::scrolling, true),
        member("waiting", waiter, &WaitScreen::timer, {0, 1000}, true),
    };
    return table;
}

void apply(const std::map<std::string, std::string>& values, bool afterFrame) {
    for (const Field& f : fields())
        if (f.afterFrame == afterFrame) f.set(values.at(f.name));
}

} // namespace

CarriedState CarriedState::atBuild() {
    CarriedState s;
    for (const Field& f : fields())
        if (!f.afterFrame) s.values_[f.name] = f.get();
    return s;
}

// Completes the object atBuild() returned; until then line() and applyAfterBuild() find names
// without values, and at() throws std::out_of_range.
void CarriedState::afterBuildFrame() {
    for (const Field& f : fields())
        if (f.afterFrame) values_[f.name] = f.get();
}

void CarriedState::applyBeforeBuild() const {
    apply(values_, false);
    // The setters wrote the HUD's members directly, so its score and coin displays are brought up
    // to date here.
    hud().RedrawPnts();
    hud().RedrawCoins();
}

void CarriedState::applyAfterBuild() const {
    apply(values_, true);
}

std::string CarriedState::line() const {
    std::string s = "carry";
    for (const Field& f : fields()) s += std::string(" ") + f.name + "=" + values_.at(f.name);
    return s;
}

CarriedState CarriedState::parse(const std::string& words) {
    CarriedState s;
    std::istringstream in(words);
    for (std::string w; in >> w;) {
        size_t eq = w.find('=');
        // Without '=' eq is npos and the name is the whole word, which the test below refuses even
        // if it is a known name.
        std::string name = w.substr(0, eq);
        const Field* field = nullptr;
        for (const Field& f : fields())
            if (name == f.name) field = &f;
        if (eq == std::string::npos || !field)
            throw std::invalid_argument("'" + shown(w) + "' is not a carried value");
        if (s.values_.count(name)) throw std::invalid_argument(name + " is given twice");
        std::string value = w.substr(eq + 1);
        try {
            field->check(value);
        } catch (const std::invalid_argument& e) {
            // Puts the name before the message, as in "lives: must be from 0 to 999, not '1000'".
            throw std::invalid_argument(name + ": " + e.what());
        }
        // Kept as written, not converted and reprinted, so line() gives back the same text and
        // operator== compares spellings.
        s.values_[name] = value;
    }
    // The words may come in any order; the table's order decides which missing name is reported,
    // so empty input gives "random is missing".
    for (const Field& f : fields())
        if (!s.values_.count(f.name))
            throw std::invalid_argument(std::string(f.name) + " is missing");
    return s;
}
