#pragma once
#include "app/Bindings.hpp"

class KeyValueFile;

// What the player has set on the options screen; the defaults leave the game as it comes.
struct Settings {
    enum ScaleMode { Whole, Fit };

    Bindings bindings = Bindings::defaults();
    int musicVolume = 100; // per cent, in steps of 10
    int effectsVolume = 100;
    bool sounds = true; // the sound and music switches, as they were left
    bool music = true;
    bool fullscreen = false;
    int scaleMode = Whole;
    bool reduceFlashing = false;
    bool showTimer = false; // the run timer on screen
    bool ghost = false;     // race each level's best run

    // The file's table: one entry per setting, written in this order.
    void describe(KeyValueFile& file);
};
