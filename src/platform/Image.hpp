#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A bitmap made once at start-up. Its size is in view pixels; the raster may hold more
// pixels than that (`scale` per view pixel) so that art stays crisp in a scaled window.
struct Image {
    std::string name;
    int width = 0;  // view pixels
    int height = 0; // view pixels
    int scale = 1;  // raster pixels per view pixel
    // Straight (not premultiplied) RGBA, 4 bytes a pixel, rows of width*scale pixels.
    std::vector<uint8_t> rgba;

    int rasterWidth() const { return width * scale; }
    int rasterHeight() const { return height * scale; }
};

using ImagePtr = std::shared_ptr<const Image>;
