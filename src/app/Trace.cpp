/*
 * Turns the game's global state and the run timer's counts into comma-separated text, one row per
 * call, below a header written on opening. Header and rows come from static functions, so the same
 * text can be had without a file.
 */
#include "app/Trace.hpp"

#include <charconv>
#include <stdexcept>

#include "Pelko.hpp"
#include "app/RunTimer.hpp"
#include "objects/player/Player.hpp"
#include "platform/DecimalText.hpp"

namespace {

// The shortest text that reads back as the same double, so a trace shows speeds exactly.
std::string exact(double v) {
    char buf[32];
    auto [end, ec] = writeDouble(buf, buf + sizeof buf, v);
    // A failed conversion still fills its field, so later columns do not shift.
    return ec == std::errc() ? std::string(buf, end) : "nan";
}

} // namespace

Trace::Trace(const std::filesystem::path& file) : out_(file) {
    if (!out_) throw std::runtime_error(file.string() + ": cannot write the trace");
    out_ << header() << '\n';
}

void Trace::frame(uint64_t frame, const RunTimer& timer) {
    out_ << row(frame, timer) << '\n';
}

const char* Trace::header() {
    // Names match the fields of `row` by position alone: change both together, in the same order.
    return "frame,state,level,x,y,speed,vspeed,size,crouch,shield,star,lives,score,coins,time,"
           "enemies,blocks,objects,effects,level_frames,game_frames";
}

std::string Trace::row(uint64_t frame, const RunTimer& timer) {
    // Read live through the pointer, so the HUD must exist by now.
    const TypeHud& hud = *Pelko::Hud;
    std::string r;
    // The comma depends on earlier text: frame 7 in state 1 gives "7", then "7,1". The first field
    // must therefore never be empty.
    auto add = [&r](const std::string& field) {
        if (!r.empty()) r += ',';
        r += field;
    };
    add(std::to_string(frame));
    add(std::to_string(Pelko::sequence));
    add(std::to_string(Pelko::levelid));
    add(std::to_string(Player::pX));
    add(std::to_string(Player::pY));
    add(exact(Player::speed));
    // Fills the `vspeed` column.
    add(exact(Player::gravity));
    add(std::to_string(Player::pSize));
    add(std::to_string(Player::crouch));
    add(std::to_string(Player::shield));
    add(std::to_string(Player::starred));
    add(std::to_string(hud.Lives));
    add(std::to_string(hud.Pnts));
    add(std::to_string(hud.Coins));
    add(std::to_string(hud.Time));
    add(std::to_string(Pelko::instEnemies.size()));
    add(std::to_string(Pelko::instBlocks.size()));
    add(std::to_string(Pelko::instObjects.size()));
    add(std::to_string(Pelko::instEffects.size()));
    add(std::to_string(timer.levelFrames()));
    add(std::to_string(timer.gameFrames()));
    return r;
}
