#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Image.hpp"

// Rasterises an SVG file whose width and height are its size in view pixels, at `scale` raster
// pixels per view pixel. On failure returns nullptr and, when `error` is given, a message that
// names the file.
ImagePtr rasteriseSvg(const std::filesystem::path& file, int scale, std::string* error);

// Rasterises many files on several threads, in the order given; each result holds the image or,
// when that is null, the error. `progress` is told the number of files done so far, on the
// calling thread.
constexpr size_t kMaxRasterThreads = 8; // librsvg is safe with one handle per thread
struct SvgResult {
    ImagePtr image;
    std::string error;
};
std::vector<SvgResult> rasteriseSvgs(const std::vector<std::filesystem::path>& files, int scale,
                                     const std::function<void(size_t done)>& progress = {});

// The size in view pixels that rasteriseSvg would give, without drawing the picture.
std::optional<std::pair<int, int>> svgSize(const std::filesystem::path& file);

// The size written as plain pixels on the root element; nothing when it takes a full parse.
std::optional<std::pair<int, int>> plainSvgSize(const std::filesystem::path& file);

// A picture of that name and size with no pixels yet.
std::shared_ptr<Image> blankImage(const std::string& name, int width, int height, int scale);

// Names the rasteriser and its version: pictures it made may differ from another one's.
std::string svgRasteriserVersion();

// Stands in for a missing picture: a magenta and black checker inside a white border, so a gap
// in the art is obvious on screen.
ImagePtr placeholderImage(const std::string& name, int width, int height, int scale);
