#include "objects/screens/TypeHud.hpp"

#include <string>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"

namespace {

constexpr double kCaptionY = 20, kDigitY = 35;
constexpr int32_t kUnitFrames = 25;    // frames per time unit
constexpr int32_t kHurryTime = 100;    // the time left at which the warning sounds
constexpr uint32_t kCoinCycle = 30;    // the coin icon counter runs 2, 4, .. 30
constexpr uint32_t kCoinFrameLen = 10; // counter steps per icon picture (5 frames)

} // namespace

TypeHud::TypeHud()
    : GFX(scene::make<scene::Node>()), SFXlife(Pelko::classSFX->accessSFX("life")),
      SFXhurry(Pelko::classSFX->accessSFX("hurry")) {
    GFX->addChild(makePicture("font_pelko", 25, kCaptionY));
    GFX->addChild(makePicture("font_world", 200, kCaptionY));
    GFX->addChild(makePicture("font_time", 325, kCaptionY));
    GFX->addChild(makePicture("font_x", 130, 36));
    GFX->addChild(makePicture("font_-", 225, kDigitY));
    for (int i = 1; i <= 3; ++i)
        coinFrames_.push_back(Pelko::classGFX->AccessGFX("font_coin_" + std::to_string(i)));
    coinIcon_ = makePicture("font_coin_1", 120, kDigitY);
    // The font has no level looks, so its digits are looked up once.
    for (int32_t d = 0; d <= 9; ++d) digits_[size_t(d)] = digitImage(d);
    GFX->addChild(coinIcon_);

    score_ = makeField({25, 37, 49, 61, 73, 85});
    coins_ = makeField({142, 154});
    world_ = makeField({214, 238});
    time_ = makeField({340, 352, 364});
    RedrawWorld();
    RedrawCoins();
    RedrawTime();
    RedrawPnts();
}

ImagePtr TypeHud::digitImage(int32_t digit) {
    return Pelko::classGFX->AccessGFX("font_" + std::to_string(digit));
}

// The places are not yet children of GFX; showDigit adds them on the first redraw.
TypeHud::Field TypeHud::makeField(const std::vector<double>& xs) {
    Field field;
    for (double x : xs) field.push_back(makePicture("font_0", x, kDigitY));
    return field;
}

// The HUD's pictures never overlap, so a place that stays shown keeps its spot in the list:
// the finish count redraws every frame.
void TypeHud::showDigit(const std::shared_ptr<scene::Picture>& place, int32_t digit, bool shown) {
    bool showing = place->parent() != nullptr;
    if (!shown) {
        if (showing) place->removeFromParent();
        return;
    }
    ImagePtr image = digitPicture(digit);
    if (place->image != image) place->image = std::move(image);
    if (!showing) GFX->addChild(place);
}

ImagePtr TypeHud::digitPicture(int32_t digit) const {
    return digit >= 0 && digit <= 9 ? digits_[size_t(digit)] : digitImage(digit);
}

// Works from the units leftwards with power 1, 10, 100 and so on; a place shows once value reaches
// its power. With 1200 in the six score places, the power 1000 place shows 1 and the two above it
// stay hidden. A score of 1234567 gives the first place 12, which has no digit picture of its own.
void TypeHud::drawNumber(Field& field, int32_t value, bool leadingZeros) {
    int32_t power = 1;
    for (size_t i = field.size(); i-- > 0; power *= 10) {
        bool first = i == 0; // the first place keeps whatever is above it
        int32_t digit = first ? value / power : value / power % 10;
        bool units = i + 1 == field.size();
        showDigit(field[i], digit, leadingZeros || units || value > power - 1);
    }
}

void TypeHud::RedrawPnts() {
    drawNumber(score_, Pnts, false);
}

void TypeHud::RedrawCoins() {
    // A loop, because one change may bring several hundreds: 250 coins give two lives and leave
    // 50. Points adds each life as it is built. The count must be under 100 before drawing, as the
    // field has two places.
    while (Coins > 99) {
        Coins -= 100;
        Pelko::instEffects.push_back(std::make_unique<Points>(Player::pX, Player::pY, "1up"));
        if (Pelko::sounds) SFXlife.play();
    }
    drawNumber(coins_, Coins, true);
}

void TypeHud::RedrawTime() {
    drawNumber(time_, Time, false);
}

TypeHud::World TypeHud::worldOf(uint32_t id) {
    if (id >= 16) return {4, 5}; // the final arena
    return {int32_t(id / 4 + 1), int32_t(id % 4 + 1)};
}

void TypeHud::RedrawWorld() {
    World w = worldOf(Pelko::levelid);
    showDigit(world_[0], w.world, true);
    showDigit(world_[1], w.stage, true);
}

void TypeHud::Update() {
    if (Pelko::playerControllable) runClock();
    advanceCoinIcon();
}

void TypeHud::runClock() {
    // Interval starts at 20, so the first unit is shorter than the 25 updates of later ones.
    if (--Interval == 0) {
        Interval = kUnitFrames;
        --Time;
        RedrawTime();
        // The warning is part of the clock, so it sounds even with effects switched off.
        if (Time == kHurryTime) SFXhurry.play();
    }
    if (Time == 0) Pelko::hitPlayer(true); // ends control, so this happens once
}

void TypeHud::advanceCoinIcon() {
    wait = wait >= kCoinCycle ? 2 : wait + 2;
    if (wait % kCoinFrameLen != 2) return;
    coinIcon_->image = coinFrames_[wait / kCoinFrameLen];
}
