#include "objects/furniture/Background.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/furniture/ViewCentre.hpp"

Background::Background(int32_t obX, int32_t obY, const std::string& grafa, double Par)
    : bX(obX), bY(obY), parallel(Par), GFX(makePicture(grafa, obX, obY)) {
    place();
    Pelko::layerBack->addChild(GFX);
}

// While the hero is not in play (dying, in a pipe, walking off) the picture holds still.
void Background::Update(uint32_t myID) {
    (void)myID;
    if (Pelko::playerControllable) place();
}

void Background::Reset(int32_t xX) {
    (void)xX;
    place();
}

void Background::place() {
    GFX->x = bX + (viewCentre() - bX) * parallel;
}
