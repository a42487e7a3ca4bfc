#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// Writes straight RGBA pixels (rows of `width` pixels, 4 bytes each) as a PNG file.
// Returns false when the size does not match the pixels or the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba);
