/*
 * Keeps a full set of hero pictures ready and shows at most one, through a translucent holder node
 * that show() hangs at the back of the hero's layer and hide() takes out again.
 */
#include "objects/player/GhostPelko.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/player/Player.hpp"

GhostPelko::GhostPelko() : holder_(scene::make<scene::Node>()) {
    for (const std::string& name : Player::pictureNames()) pictures_.push_back(makePicture(name));
    holder_->alpha = kAlpha;
}

GhostPelko::~GhostPelko() {
    hide();
}

void GhostPelko::show(uint32_t picture, double x, double y, bool mirrored) {
    // An index past the last picture hides the figure, so the vector is not read out of range.
    if (picture >= pictures_.size()) return hide();
    const auto& shown = pictures_[picture];
    if (holder_->numChildren() != 1 || holder_->children()[0] != shown) {
        holder_->removeAllChildren();
        holder_->addChild(shown);
    }
    shown->x = x, shown->y = y;
    shown->scaleX = mirrored ? -1 : 1;
    // A level build empties the hero's layer; beneath everything on it is behind the hero.
    if (holder_->parent() != Pelko::layerFore.get()) Pelko::layerFore->addChildAt(holder_, 0);
}

void GhostPelko::hide() {
    holder_->removeFromParent();
}
