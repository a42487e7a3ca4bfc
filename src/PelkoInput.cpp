// Key slots, pause and the sound and music switches.
#include "Pelko.hpp"
#include "objects/Pauser.hpp"
#include "objects/assets/SFX.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Audio.hpp"
#include "platform/Keys.hpp"

namespace {

// Maps a key code to its index in keysDown and keysHit. No key yields slot 6, and -1 marks a key
// without a slot, which callers must check before indexing.
int slotOf(int keyCode) {
    switch (keyCode) {
    case keys::Right:
        return 0;
    case keys::Down:
        return 1;
    case keys::Left:
        return 2;
    case keys::Up:
        return 3;
    case keys::Z:
        return 4;
    case keys::Space:
        return 5;
    case keys::Enter:
        return 7;
    default:
        return -1;
    }
}

} // namespace

void Pelko::keyDown(int keyCode) {
    int k = slotOf(keyCode);
    if (k >= 0) {
        keysDown[k] = true;
        // A hit slot runs 0 (up), 1 (fresh press), 2 (press already seen). Testing for 0 keeps
        // repeated key-down events of a held key from counting as new presses; only keyUp rearms
        // the slot.
        if (keysHit[k] == 0) keysHit[k] = 1;
        return;
    }
    if (keyCode == keys::Escape)
        togglePause();
    else if (keyCode == keys::S)
        toggleSound();
    else if (keyCode == keys::M)
        toggleMusic();
    else if (keyCode == keys::Q)
        quitToTitle();
}

void Pelko::keyUp(int keyCode) {
    int k = slotOf(keyCode);
    if (k < 0) return;
    keysDown[k] = false;
    keysHit[k] = 0;
}

bool Pelko::isKeyDown(uint32_t kCode) {
    return kCode < keysDown.size() && keysDown[kCode];
}

bool Pelko::isKeyPressed(uint32_t kCode) {
    return kCode < keysHit.size() && keysHit[kCode] == 1;
}

// Ages fresh presses so that isKeyPressed stops reporting them, while isKeyDown stays true until
// release. Call it after the code that reads presses, or they are lost.
void Pelko::keyHitReset() {
    for (auto& hit : keysHit)
        if (hit == 1) hit = 2;
}

void Pelko::togglePause() {
    // Pausing works only from sequence 1 and resuming only returns there, so no other state needs
    // to be remembered.
    if ((sequence != 1 && sequence != 12) || musika == 13) return;
    if (!pause) {
        sequence = 12;
        pause = std::make_unique<Pauser>();
        services.audio->setVolume(0.3);
    } else {
        sequence = 1;
        pause->kill();
        pause.reset();
    }
}

// The level goes as at the end of the ending: hero and HUD hidden, a new title screen.
void Pelko::quitToTitle() {
    if (sequence != 12) return;
    // Resuming first drops the Pauser and leaves sequence 12 before the title screen is opened.
    togglePause();
    Player::GFX2->alpha = 0;
    Hud->Hud()->alpha = 0;
    backToTitle();
}

void Pelko::toggleSound() {
    sounds = !sounds;
}

// Switching music on picks the track by priority: sequence 4 first, then a running star, then the
// level's own musika.
void Pelko::toggleMusic() {
    music = !music;
    if (!music)
        classSFX->Play();
    else if (sequence == 4)
        classSFX->Play(6);
    else if (Player::starred > 0)
        classSFX->Play(3);
    else if (sequence == 1 && musika != 13)
        classSFX->Play(int32_t(musika));
}
