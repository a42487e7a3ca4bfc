/*
 * Animates one shared picture by pointing it at images fetched in the constructor, with shown_
 * recording the current index.
 */
#include "objects/enemies/Frames.hpp"

#include "Pelko.hpp"

Frames::Frames(std::initializer_list<const char*> names, size_t first) : shown_(first) {
    for (const char* name : names) images_.push_back(Pelko::classGFX->AccessGFX(name));
    picture = scene::make<scene::Picture>(images_.at(first));
}

void Frames::show(size_t index) {
    shown_ = index;
    picture->image = images_.at(index);
}

void Frames::place(double x, double y, bool mirrored, double shift) {
    picture->scaleX = mirrored ? -1 : 1;
    picture->x = mirrored ? x + shift : x;
    picture->y = y;
}

bool Frames::flip(uint32_t& wait, uint32_t every) {
    if (++wait != every) return false;
    wait = 0;
    // Toggles only between 0 and 1; from 2 up the unsigned subtraction wraps and at() throws.
    show(1 - shown_);
    return true;
}
