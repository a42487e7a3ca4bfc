/*
 * Scrolls two copies of a backdrop by the remainder of the slowed view centre.
 */
#include "objects/furniture/Back.hpp"

#include <cmath>
#include <string>

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/furniture/ViewCentre.hpp"

Back::Back(uint32_t bit) {
    std::string name = "back_" + std::to_string(bit);
    GFX1 = makePicture(name);
    GFX2 = makePicture(name);
    // Beneath everything already there: lanterns placed earlier hang in front of it.
    Pelko::layerBack2->addChildAt(GFX1, 0);
    Pelko::layerBack2->addChildAt(GFX2, 0);
    place();
}

void Back::Update(uint32_t myID) {
    (void)myID;
    place();
}

void Back::place() {
    // A view centre of 2100 gives 420, remainder 20, so the copies stand at -20 and 380.
    GFX1->x = -std::fmod(viewCentre() / kSlowdown, kWidth);
    GFX2->x = GFX1->x + kWidth;
}
