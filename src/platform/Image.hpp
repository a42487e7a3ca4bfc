#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Straight (not premultiplied) RGBA pixels kept as runs of one colour along each row. The art
// is mostly flat fills, so this takes a small part of the plain 4 bytes a pixel, and whoever
// copies the pixels out can handle a whole run at once.
class PixelRuns {
  public:
    // Writes row y of the picture, 4 bytes a pixel, into `row`.
    using RowSource = std::function<void(int y, uint8_t* row)>;

    PixelRuns() = default; // no pixels at all
    PixelRuns(int width, int height, const RowSource& rowAt);
    // Rows of `width` pixels, 4 bytes each, top row first.
    PixelRuns(const std::vector<uint8_t>& rgba, int width);

    int width() const { return width_; }
    int height() const { return int(rowStarts_.size()) - 1; }
    bool opaque() const;

    // Calls f(colour, length) for each run of row `y`, left to right. A colour holds the
    // pixel's R, G, B, A bytes in memory order.
    template <typename F> void forEachRun(int y, F&& f) const {
        for (uint32_t i = rowStarts_[size_t(y)]; i < rowStarts_[size_t(y) + 1]; ++i)
            f(colours_[i], int(lengths_[i]));
    }

    std::vector<uint8_t> rgba() const; // every pixel again, 4 bytes each

    // The runs as kept, for storing them; fromRuns takes them back, and gives nothing unless
    // they make rows of exactly `width` pixels.
    const std::vector<uint32_t>& rowStarts() const { return rowStarts_; }
    const std::vector<uint32_t>& colours() const { return colours_; }
    const std::vector<uint16_t>& lengths() const { return lengths_; }
    static std::optional<PixelRuns> fromRuns(int width, std::vector<uint32_t> rowStarts,
                                             std::vector<uint32_t> colours,
                                             std::vector<uint16_t> lengths);

  private:
    void addRow(const uint8_t* rgba);

    int width_ = 0;
    std::vector<uint32_t> rowStarts_{0}; // row y's runs are [rowStarts_[y], rowStarts_[y + 1])
    std::vector<uint32_t> colours_;
    std::vector<uint16_t> lengths_; // longer runs are split
};

// A bitmap made once at start-up. Its size is in view pixels; the raster may hold more
// pixels than that (`scale` per view pixel) so that art stays crisp in a scaled window.
struct Image {
    std::string name;
    int width = 0;    // view pixels
    int height = 0;   // view pixels
    int scale = 1;    // raster pixels per view pixel
    PixelRuns pixels; // rows of width*scale pixels; none when only the size is known

    int rasterWidth() const { return width * scale; }
    int rasterHeight() const { return height * scale; }
    bool hasPixels() const {
        return pixels.width() == rasterWidth() && pixels.height() == rasterHeight();
    }
};

using ImagePtr = std::shared_ptr<const Image>;
