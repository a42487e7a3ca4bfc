// The tile world: drawing the map, solidity, overlap tests, the camera and the sky.
#include <algorithm>
#include <array>
#include <cmath>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/player/Player.hpp"

bool Pelko::solidTile(char c) {
    return c != ' ' && c != 'n' && c != 'o' && c != 'p'; // n, o, p: passable background tiles
}

// Draws the map and reduces it in the same pass: solid characters become 'x', the only one
// levelColl treats as solid, and passable ones become spaces. The original characters are lost, so
// a redraw needs a freshly loaded map.
void Pelko::drawLevel() {
    std::array<ImagePtr, 256> tiles; // each character's picture, looked up once a build
    auto tile = [&tiles](char c) -> const ImagePtr& {
        // The cast keeps a character above 127 from becoming a negative index where char is
        // signed.
        ImagePtr& image = tiles[uint8_t(c)];
        if (!image) image = classGFX->AccessGFX(std::string("Wall_") + c);
        return image;
    };
    for (uint32_t i = 0; i < levelHei; ++i) {
        std::string& row = level[i];
        for (uint32_t j = 0; j < levelWid && j < row.size(); ++j) {
            char c = row[j];
            if (c == ' ') continue;
            bool behind = !solidTile(c);
            // Tiles are 25 units square, so column 3 of row 2 lands at (75, 50).
            auto pic = makePicture(tile(c), 25.0 * j, 25.0 * i);
            (behind ? layerHide : layerWall)->addChild(pic);
            row[j] = behind ? ' ' : 'x';
        }
    }
}

void Pelko::changeLevel(uint32_t xPosition, uint32_t yPosition, char newChar) {
    // Positions off the map are ignored.
    if (yPosition < level.size() && xPosition < level[yPosition].size())
        level[yPosition][xPosition] = newChar;
}

// Keeps the hero at screen x 200 unless that would show what lies left of scrollEdge. With
// scrollEdge 100, x 500 gives min(-300, -100) = -300, while x 250 gives min(-50, -100) = -100.
int32_t Pelko::cameraOffset(int32_t x) {
    return std::min(200 - x, -scrollEdge);
}

void Pelko::moveScrolledLayers(int32_t offset) {
    // Through pointers: a list of the layers themselves would copy five shared pointers.
    for (auto* layer : {&layerBack, &layerHide, &layerWall, &layerFore, &layerEffects})
        (*layer)->x = offset;
}

void Pelko::centerScreen(int32_t kX) {
    scrollX = cameraOffset(kX);
    moveScrolledLayers(scrollX);
    // Effects are told last, when scrollX and the layers already hold the new offset.
    for (int64_t i = int64_t(instEffects.size()) - 1; i >= 0; --i)
        instEffects[size_t(i)]->cameraJumped(kX);
}

void Pelko::generateBackground(uint32_t dako) {
    gradient->clear();
    static constexpr uint32_t tops[] = {0x0099CC, 0x204070};
    static constexpr uint32_t bottoms[] = {0x11FFFF, 0x112142};
    // Guards the two-entry colour tables; a higher number leaves the sky cleared.
    if (dako > 1) return;
    gradient->fillLinearGradient(0, 0, 400, 375,
                                 {{60, tops[dako], 1.0}, {120, bottoms[dako], 1.0}});
}

int32_t Pelko::Sign(double variable) {
    return variable > 0 ? 1 : variable < 0 ? -1 : 0;
}
