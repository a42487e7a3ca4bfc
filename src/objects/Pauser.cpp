/*
 * Lays a half-opaque black shade on Pelko::layerGover; kill() removes it and sets the volume to 1.
 */
#include "objects/Pauser.hpp"

#include "Pelko.hpp"
#include "platform/Audio.hpp"

Pauser::Pauser() : shade(scene::make<scene::Shape>()) {
    shade->fillRect(0, 0, 400, 375, 0x000000, 0.5);
    Pelko::layerGover->addChild(shade);
}

void Pauser::kill() {
    shade->removeFromParent();
    Pelko::services.audio->setVolume(1);
}
