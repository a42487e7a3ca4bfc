#include "app/CarriedState.hpp"

#include <charconv>
#include <functional>
#include <sstream>
#include <vector>

#include "Pelko.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/TypeHud.hpp"
#include "objects/screens/WaitScreen.hpp"
#include "platform/Random.hpp"

namespace {

template <class T> T parsed(const std::string& text, int base = 10) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("'" + text + "' is not a number of its kind");
    return v;
}

double parsedReal(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("'" + text + "' is not a number");
    return v;
}

std::string exact(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// A row of key slots as digits, one a slot; each digit at most `top`.
template <class Slots> std::string slotText(const Slots& slots) {
    std::string s;
    for (auto v : slots) s += char('0' + int(v));
    return s;
}

struct Field {
    const char* name;
    bool afterFrame; // taken once the build's frame has run, put back after the build
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;   // takes checked text
    std::function<void(const std::string&)> check; // throws std::invalid_argument
};

template <class T> void checkWhole(const std::string& t) {
    parsed<T>(t);
}

template <class T> Field whole(const char* name, T& value, bool afterFrame = false) {
    return {name, afterFrame, [&value] { return std::to_string(value); },
            [&value](const std::string& t) { value = parsed<T>(t); }, checkWhole<T>};
}

void checkFlag(const std::string& t) {
    if (t != "0" && t != "1") throw std::invalid_argument("'" + t + "' is not 0 or 1");
}

Field flag(const char* name, bool& value, bool afterFrame = false) {
    return {name, afterFrame, [&value] { return std::string(value ? "1" : "0"); },
            [&value](const std::string& t) { value = t == "1"; }, checkFlag};
}

// A field of the HUD or the lives screen, which exist only while a game does.
template <class T, class Owner>
Field member(const char* name, Owner& (*owner)(), T Owner::*value, bool afterFrame = false) {
    return {name, afterFrame, [owner, value] { return std::to_string(owner().*value); },
            [owner, value](const std::string& t) { owner().*value = parsed<T>(t); }, checkWhole<T>};
}

Field real(const char* name, double& value) {
    return {name, false, [&value] { return exact(value); },
            [&value](const std::string& t) { value = parsedReal(t); },
            [](const std::string& t) { parsedReal(t); }};
}

scene::ColorOffset flickerOf(const std::string& t) {
    size_t a = t.find(':'), b = a == std::string::npos ? a : t.find(':', a + 1);
    if (b == std::string::npos) throw std::invalid_argument("'" + t + "' is not red:green:blue");
    return {parsedReal(t.substr(0, a)), parsedReal(t.substr(a + 1, b - a - 1)),
            parsedReal(t.substr(b + 1))};
}

// The eight key slots as digits, each at most `top`.
template <class Slots> Field slots(const char* name, Slots& value, int top) {
    auto check = [top](const std::string& t) {
        std::string digits = std::string("012").substr(0, size_t(top) + 1);
        if (t.size() != 8 || t.find_first_not_of(digits) != std::string::npos)
            throw std::invalid_argument("'" + t + "' is not a row of 8 key slots");
    };
    auto set = [&value](const std::string& t) {
        for (size_t i = 0; i < value.size(); ++i)
            value[i] = std::remove_reference_t<decltype(value[i])>(t[i] - '0');
    };
    return {name, true, [&value] { return slotText(value); }, set, check};
}

TypeHud& hud() {
    return *Pelko::Hud;
}
WaitScreen& waiter() {
    return *Pelko::Waiter;
}
Player& hero() {
    return *Pelko::self->instPlayer;
}

const std::vector<Field>& fields() {
    static const std::vector<Field> table = {
        {"random", false,
         [] {
             std::ostringstream s;
             s << std::hex << Random::state();
             return s.str();
         },
         [](const std::string& t) { Random::restore(parsed<uint64_t>(t, 16)); },
         [](const std::string& t) { parsed<uint64_t>(t, 16); }},
        // Things placed before the hero see where he stood when the old level ended.
        whole("x", Player::pX),
        whole("y", Player::pY),
        real("speed", Player::speed),
        real("vspeed", Player::gravity),
        whole("jumper", Player::jumper),
        whole("size", Player::pSize),
        whole("height", Player::pHei),
        whole("dir", Player::dir),
        whole("crouch", Player::crouch),
        whole("walk", Player::frame),
        whole("pose", Player::seq),
        whole("fired", Player::fired),
        whole("power", Player::sequence),
        whole("powerframe", Player::sequenceFrame),
        whole("jumpcap", Player::maxJumper),
        {"jumpheld", false, [] { return std::string(hero().JUMP ? "1" : "0"); },
         [](const std::string& t) { hero().JUMP = t == "1"; }, checkFlag},
        {"flicker", false,
         [] {
             const scene::ColorOffset& t = Player::trans;
             return exact(t.red) + ":" + exact(t.green) + ":" + exact(t.blue);
         },
         [](const std::string& t) { Player::trans = flickerOf(t); },
         [](const std::string& t) { flickerOf(t); }},
        member("score", hud, &TypeHud::Pnts),
        member("coins", hud, &TypeHud::Coins),
        member("lives", hud, &TypeHud::Lives),
        member("clock", hud, &TypeHud::Interval),
        member("coinicon", hud, &TypeHud::wait),
        whole("checkpoint", Pelko::checkPoint),
        flag("sounds", Pelko::sounds),
        flag("music", Pelko::music),
        slots("keys", Pelko::keysDown, 1),
        slots("hits", Pelko::keysHit, 2),
        flag("stomped", Player::hitStomp, true),
        flag("bumped", Player::hitHead, true),
        whole("scroll", Pelko::scrollX, true),
        flag("scrolling", Pelko::scrolling, true),
        member("waiting", waiter, &WaitScreen::timer, true),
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

void CarriedState::afterBuildFrame() {
    for (const Field& f : fields())
        if (f.afterFrame) values_[f.name] = f.get();
}

void CarriedState::applyBeforeBuild() const {
    apply(values_, false);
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
        std::string name = w.substr(0, eq);
        const Field* field = nullptr;
        for (const Field& f : fields())
            if (name == f.name) field = &f;
        if (eq == std::string::npos || !field)
            throw std::invalid_argument("'" + w + "' is not a carried value");
        if (s.values_.count(name)) throw std::invalid_argument(name + " is given twice");
        std::string value = w.substr(eq + 1);
        try {
            field->check(value);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(name + ": " + e.what());
        }
        s.values_[name] = value;
    }
    for (const Field& f : fields())
        if (!s.values_.count(f.name))
            throw std::invalid_argument(std::string(f.name) + " is missing");
    return s;
}
