/*
 * Moves the hero and picks the picture that shows him. Each Update turns keys into crouch, speed
 * and jump state, moves the box against the 25-pixel tiles, then chooses a pose and applies the
 * blink and star colours. The steps talk through shared members: `seq` carries the pose hint (1
 * braking, 2 airborne) and `crouch` the stance (0 standing, 1 crouched, 2 getting up). Pipes and
 * other code write the position too, through ResetPlayer, Bounce or directly.
 */
#include "objects/player/Player.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/furniture/Elevator.hpp"
#include "platform/Random.hpp"

namespace {

// The poses every size has, in the order of Player::Pose.
const char* const kPoses[] = {"_walk_1", "_walk_2", "_walk_3", "_jump", "_brake", "_crouch"};
constexpr uint32_t kWalkCycle = 1367;
constexpr uint32_t kWalkPhase = 456;
constexpr double kGlowFrames = 90, kGlowReach = 110; // the star's glow with reduced flashing

std::string pose(uint32_t size, const char* suffix) {
    return "object_pelko" + std::to_string(size) + suffix;
}

} // namespace

Player::Player(int32_t iX, int32_t iY) {
    pX = iX, pY = iY;
    pWid = 22, pHei = 24, pSize = 0, dir = 1;
    speed = gravity = 0;
    jumper = maxJumper = crouch = frame = seq = fired = 0;
    elev = nullptr;
    hitStomp = hitHead = false;
    sequence = 0;
    sequenceFrame = shield = starred = 0;
    trans = {};

    static_assert(std::size(kPoses) == kPoseCount);
    std::vector<std::string> names = pictureNames();
    // The index follows the order pictureNames() builds: size 1 braking is 1 * 6 + 4 = 10. The
    // throwing picture comes after all sizes.
    for (uint32_t size = 0; size < kSizes; ++size)
        for (size_t p = 0; p < kPoseCount; ++p)
            poses[size][p] = makePicture(names[size * kPoseCount + p]);
    throwing = makePicture(names.back());

    SFXjump = Pelko::classSFX->accessSFX("jump");
    SFXradish = Pelko::classSFX->accessSFX("radish");
    SFXbump = Pelko::classSFX->accessSFX("bump");
    SFXpowerup = Pelko::classSFX->accessSFX("powerup");
    SFXpowerdown = Pelko::classSFX->accessSFX("powerdown");
    SFXdeath = Pelko::classSFX->accessSFX("death");

    GFX = poses[0][Walk1];
    GFX->x = iX - 2;
    GFX->y = iY - 3;
    GFX2 = scene::make<scene::Node>();
    GFX2->addChild(GFX);
    Pelko::layerFore->addChild(GFX2);
}

// The order matters: crouching changes the box that the later probes use, and speed and lift must
// be set before moveStep() applies them. `seq` starts at 0 so that an old pose hint does not
// linger. While crouch is 2, unstickStep() replaces the whole move, so the hero does not fall
// either.
void Player::Update() {
    seq = 0;
    crouchStep();
    runStep();
    jumpStep();
    if (crouch == 2)
        unstickStep();
    else
        moveStep();
    Shown shown = powerChangeStep();
    showPicture(poseStep(shown.size), shown.hidden);
    starStep();
    // The limit is one tile below the bottom edge: 15 rows give 400. The 64-bit sum keeps the
    // comparison signed, so a negative pY above the map does not count as a fall.
    if (pY > int64_t(Pelko::levelHei) * 25 + 25) Pelko::hitPlayer(true); // fell out of the level
    if (Pelko::scrolling) Pelko::scrollX = Pelko::cameraOffset(pX);
}

void Player::Reset() {
    hitStomp = false;
    hitHead = false;
}

// Probes the pixel row just below the box, at its left and right edges; the box's own last row is
// pY + pHei - 1.
bool Player::groundUnderFeet() {
    return Pelko::levelColl(pX, pY + double(pHei)) ||
           Pelko::levelColl(pX + double(pWid) - 1, pY + double(pHei));
}

// Ground up to one pixel below the feet still counts for a take-off.
bool Player::canTakeOff() {
    return Pelko::levelColl(pX, pY + double(pHei) + 1) ||
           Pelko::levelColl(pX + double(pWid) - 1, pY + double(pHei) + 1);
}

bool Player::headInTile() {
    return Pelko::levelColl(pX, pY) || Pelko::levelColl(pX + double(pWid) - 1, pY);
}

// Only the larger sizes crouch. The box shrinks from 45 to 24 pixels and pY moves by the
// difference, 21, so the feet stay put. Releasing the key in the air changes nothing until there
// is ground below.
void Player::crouchStep() {
    if (pSize == 0) {
        crouch = 0;
        return;
    }
    bool down = Pelko::isKeyDown(1);
    if (down && crouch == 0) {
        pHei = 24;
        pY += 21;
        crouch = 1;
    } else if (!down && crouch == 1 && groundUnderFeet()) {
        pHei = 45;
        pY -= 21;
        crouch = 2;
    }
}

// Speed is in hundredths of a pixel per frame. A direction key that accelerates or brakes returns
// early, so friction works only without one, or when crouching on the ground.
void Player::runStep() {
    bool right = Pelko::isKeyDown(0);
    bool left = Pelko::isKeyDown(2);
    bool airborne = !groundUnderFeet();
    if (crouch != 0 && !airborne) {
        // Crouching on the ground: the keys only turn the hero.
        if (right)
            dir = 1;
        else if (left)
            dir = -1;
    } else if (right) {
        dir = 1;
        if (speed > -10) {
            if (speed < PLAYER_MAXSPEED) speed += PLAYER_SPEED;
        } else { // braking out of a leftward run
            // The hero keeps facing the way he slides until he is slower than 10, and brakes at
            // three times the normal rate.
            dir = -1;
            seq = 1;
            speed += 3 * PLAYER_SPEED;
        }
        return;
    } else if (left) {
        dir = -1;
        if (speed < 10) {
            if (speed > -PLAYER_MAXSPEED) speed -= PLAYER_SPEED;
        } else {
            dir = 1;
            seq = 1;
            speed -= 3 * PLAYER_SPEED;
        }
        return;
    }
    double friction = (crouch != 0 && airborne) ? PLAYER_SPEED / 2 : PLAYER_SPEED;
    // Speeds within 2 of zero are left alone, as friction could otherwise push them back and forth
    // across zero; they round to no movement.
    if (speed > 2)
        speed -= friction;
    else if (speed < -2)
        speed += friction;
}

void Player::jumpStep() {
    bool pressed = Pelko::isKeyPressed(3);
    bool held = Pelko::isKeyDown(3);
    // JUMP remembers a press made in the air for as long as the key is held, so the jump starts on
    // landing.
    if (pressed)
        JUMP = true;
    else if (!held)
        JUMP = false;

    if ((pressed || JUMP) && (elev || canTakeOff())) {
        gravity = -7;
        jumper = 1;
        JUMP = false;
        // A faster run allows a longer rise: standing still gives 9, a speed of 200 gives 11, and
        // 300 or more gives 12.
        maxJumper = 9 + num::u32(std::min(3.0, std::abs(speed) / 100));
        if (elev) elev->free();
        if (Pelko::sounds) SFXjump.play();
    }
    if (held && jumper > 0 && jumper < maxJumper) {
        ++jumper;
        gravity = -7;
    } else {
        // 20 lies above every maxJumper, so letting go of the key ends the rise and pressing it
        // again in the air cannot resume it.
        jumper = 20;
    }
}

// Sideways movement is settled first, so the floor and ceiling probes use a pX already out of the
// walls. The middle probe is needed because a 45-pixel body could otherwise straddle a 25-pixel
// tile unnoticed.
void Player::moveStep() {
    pX += num::i32(num::roundHalfUp(speed / 100));
    double mid = pY + (double(pHei) - 1) / 2;
    double bottom = pY + double(pHei) - 1;
    if (speed > 0) {
        double edge = pX + double(pWid) - 1;
        if (Pelko::levelColl(edge, pY) || Pelko::levelColl(edge, bottom) ||
            Pelko::levelColl(edge, mid)) {
            speed = 0;
            // Puts the right edge just before the wall: with pX 80 and width 22 the edge is at
            // 101, and pX becomes 75 + 25 - 22 = 78, edge 99.
            pX = num::i32(std::floor(pX / 25.0) * 25 + 25 - pWid);
        }
    } else if (Pelko::levelColl(pX, pY) || Pelko::levelColl(pX, bottom) ||
               Pelko::levelColl(pX, mid)) {
        speed = 0;
        pX = num::i32(std::floor(pX / 25.0) * 25 + 25);
    }

    if (gravity > kMostFall) gravity = kMostFall;
    if (!elev && !groundUnderFeet()) {
        gravity += Pelko::gravity;
        // Overrides a braking hint from runStep(); landing below clears it again.
        seq = 2;
    } else if (gravity >= 0) {
        // Support cancels only a fall. A negative value must survive, or a jump could not leave
        // the ground.
        gravity = 0;
    }
    pY += num::i32(num::roundHalfUp(gravity));

    if (gravity > 0) {
        double feet = pY + double(pHei) - 1;
        if (Pelko::levelColl(pX, feet) || Pelko::levelColl(pX + double(pWid) - 1, feet)) {
            jumper = 0;
            gravity = 0;
            seq = 0;
            bool tall = pSize > 0 && crouch == 0;
            // The offset is what puts the last body row on the tile's edge: a tall hero at 57 goes
            // to 50 + 5 = 55, feet at 99; a 24-pixel one at 78 goes to 76, feet also at 99.
            pY = num::i32(std::floor(pY / 25.0) * 25 + (tall ? 5 : 1));
        }
    } else if (headInTile()) {
        jumper = 0;
        gravity = 0;
        hitHead = true;
        if (Pelko::sounds) Pelko::self->instPlayer->SFXbump.play();
        pY = num::i32(std::floor(pY / 25.0) * 25 + 25);
    }
}

// Standing up under a low ceiling pushes the hero right until the tall box fits.
void Player::unstickStep() {
    double right = pX + double(pWid) - 1;
    double bottom = pY + double(pHei) - 1;
    if (Pelko::levelColl(pX, bottom) || Pelko::levelColl(right, pY) ||
        Pelko::levelColl(right, bottom) || Pelko::levelColl(pX, pY))
        pX += 2;
    else
        crouch = 0;
}

// During a size change, odd frames show another size and even ones the real pSize, which makes the
// flicker. The shield waits until the sequence is over, so none of it is used up meanwhile.
Player::Shown Player::powerChangeStep() {
    Shown shown{pSize, false};
    if (sequence != 0) {
        --sequenceFrame;
        if (sequenceFrame % 2 == 1) {
            switch (sequence) {
            case -2:
                shown.size = 2;
                break;
            case -1:
                shown.size = 1;
                break;
            case 1:
                shown.size = 0;
                break;
            default:
                shown.size = 1;
                break;
            }
        }
        if (sequenceFrame == 0) sequence = 0;
    } else if (shield > 0) {
        shown.hidden = shield % 2 == 1;
        --shield;
    }
    return shown;
}

// The first match wins: crouching hides every other pose and also blocks firing. A shot shows the
// throwing picture for this frame and the next four, and needs fewer than two radishes counted in
// radishNO.
std::shared_ptr<scene::Picture> Player::poseStep(uint32_t shownSize) {
    auto& mine = poses[shownSize];
    if (crouch == 1) return mine[Crouch];
    if (pSize == 2 && Pelko::isKeyPressed(5) && Pelko::radishNO < 2) {
        int32_t x = dir == 1 ? pX + 22 : pX;
        Pelko::instObjects.push_back(std::make_unique<Fireball>(x, pY + 10, dir));
        ++Pelko::radishNO;
        if (Pelko::sounds) SFXradish.play();
        fired = 4;
        return throwing;
    }
    if (fired > 0) {
        --fired;
        return throwing;
    }
    if (seq == 1) return mine[Brake];
    if (seq == 2) return mine[Jump];
    // 400 falls in the first walk picture, which serves as the standing pose.
    frame = std::abs(speed) < 10 ? 400 : nextWalkPhase(frame, speed);
    return mine[Walk1 + walkPicture(frame) - 1];
}

// This order is a contract: the constructor computes indices from it, and GhostPelko::show() takes
// its picture number from it.
std::vector<std::string> Player::pictureNames() {
    std::vector<std::string> names;
    for (uint32_t size = 0; size < kSizes; ++size)
        for (const char* suffix : kPoses) names.push_back(pose(size, suffix));
    names.push_back("object_pelko2_fire");
    return names;
}

// The phase grows with speed and wraps to stay from 1 to 1367.
uint32_t Player::nextWalkPhase(uint32_t phase, double speed) {
    return num::u32(std::fmod(phase + std::abs(speed) / 3, kWalkCycle) + 1);
}

// Rounds up in steps of 456: 1 to 456 give picture 1, 457 to 912 picture 2, and the rest up to
// 1367 picture 3.
uint32_t Player::walkPicture(uint32_t phase) {
    return std::max(1u, (phase + kWalkPhase - 1) / kWalkPhase);
}

void Player::starStep() {
    if (starred > 0) {
        hitStomp = true;
        Pelko::enemyStarHit(pX, pY, pWid, pHei, dir);
        // The colours jump every frame until 100 frames are left, then every fifth, which shows
        // that the star is running out.
        if (starred > 100 || starred % 5 == 0) {
            trans.red = (Random::next() - 0.5) * 400;
            trans.green = (Random::next() - 0.5) * 400;
            trans.blue = 0;
        }
        --starred;
        if (starred == 0) Pelko::classSFX->Play(int32_t(Pelko::musika));
    }
    if (starred == 0) trans = {};
    GFX2->offset = Pelko::reduceFlashing && starred > 0 ? starGlow() : trans;
}

// The star's colours drift round once a second and a half instead of jumping every frame.
scene::ColorOffset Player::starGlow() {
    double phase = 2 * std::numbers::pi * starred / kGlowFrames;
    // The shift of 2.1 is about a third of a turn, so red and green do not reach zero together.
    return {kGlowReach * std::sin(phase), kGlowReach * std::sin(phase + 2.1), 0};
}

void Player::showPicture(const std::shared_ptr<scene::Picture>& next, bool hidden) {
    if (next != GFX) {
        GFX2->removeChild(GFX);
        GFX = next;
        GFX2->addChild(GFX);
    }
    // With reduced flashing the blink after a hit is a hero shown at half strength throughout.
    bool soft = Pelko::reduceFlashing && sequence == 0 && (hidden || shield > 0);
    // Written on each call because every pose picture keeps its own alpha. On the last shield
    // frame `shield` is already 0, and `hidden` alone keeps the hero soft.
    GFX->alpha = soft ? 0.5 : 1;
    placePicture(hidden && !soft);
}

// The mirrored picture extends left from its x, hence the different offset. The extra 21 is the
// height a small or crouched box lacks, so the picture's top is 48 pixels above the feet's lower
// edge in every stance. Hiding moves the picture 1000 pixels aside and leaves it in its node.
void Player::placePicture(bool hidden) {
    GFX->scaleX = dir == -1 ? -1 : 1;
    GFX->x = (dir == -1 ? pX + 25 : pX - 3) + (hidden ? 1000 : 0);
    GFX->y = pY - 3 - ((pSize == 0 || crouch == 1) ? 21 : 0);
}

void Player::CeilPull() {
    if (!headInTile()) return;
    // The first row below the ceiling tile: a pY of 98 gives 100.
    double kY = std::floor(pY / 25.0) * 25 + 25;
    double feet = kY + double(pHei) - 1;
    if (Pelko::levelColl(pX, feet) || Pelko::levelColl(pX + double(pWid) - 1, feet))
        crouch = 2; // no room below either: the unsticking step takes over
    else
        pY = num::i32(kY);
}

void Player::Bounce(double enemyY) {
    pY = num::i32(enemyY - double(pHei));
    gravity = -7;
    // Lets a held jump key stretch the bounce like a jump, up to the maxJumper of the last
    // take-off.
    jumper = 1;
    CeilPull();
    placePicture();
}

// Only the frame's own update hides a blinking hero; a re-placement by a lift or a bounce
// shows him where he stands.
void Player::ResetGraphic() {
    placePicture();
}

void Player::ResetPlayer(int32_t xX, int32_t xY) {
    pX = xX;
    pY = xY;
    speed = gravity = 0;
    jumper = 0;
    placePicture();
    // A start inside the ground lifts the hero by one tile; the picture follows next frame.
    double feet = pY + double(pHei) - 1;
    if (Pelko::levelColl(pX, feet) || Pelko::levelColl(pX + double(pWid) - 1, feet)) pY -= 25;
    // Needed after a pipe, because Pipein::Enter() takes GFX2 out of its layer.
    Pelko::layerFore->addChild(GFX2);
}

// Starts, or restarts, a 400-frame count; starStep() runs it down and brings the level's music
// back at zero.
void Player::starMe() {
    starred = 400;
    Pelko::classSFX->Play(3);
}
