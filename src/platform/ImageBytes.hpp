#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Image.hpp"

// A picture as bytes, for keeping it in a cache, and back. imageFromBytes gives nullptr for
// bytes that do not hold a whole, consistent picture.
std::vector<uint8_t> imageBytes(const Image& image);
ImagePtr imageFromBytes(const std::vector<uint8_t>& bytes, const std::string& name);
