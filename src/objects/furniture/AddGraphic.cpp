/*
 * Makes a named picture at a spot, leaving its layer to the caller.
 */
#include "objects/furniture/AddGraphic.hpp"

#include "objects/assets/GFX.hpp"

std::shared_ptr<scene::Picture> AddGraphic(int32_t x, int32_t y, const std::string& txt) {
    return makePicture(txt, x, y);
}
