/*
 * Packs RGBA rows into runs of equal colour and unpacks them again. The constructors pass rows to
 * addRow(), which appends to three tables: colours and lengths run in parallel, and rowStarts_
 * holds one entry more than there are rows. fromRuns() rebuilds a picture from such tables only
 * after checking what forEachRun() relies on when it indexes them.
 */
#include "platform/Image.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

uint32_t colourAt(const uint8_t* row, int x) {
    uint32_t c;
    // Copied bytewise because a byte buffer need not be aligned for a 32-bit read.
    std::memcpy(&c, row + size_t(x) * 4, 4);
    return c;
}

} // namespace

PixelRuns::PixelRuns(int width, int height, const RowSource& rowAt) : width_(std::max(width, 0)) {
    std::vector<uint8_t> row(size_t(width_) * 4);
    for (int y = 0; y < height; ++y) {
        rowAt(y, row.data());
        addRow(row.data());
    }
    // Many pictures are kept for the whole run: no room to spare.
    colours_.shrink_to_fit();
    lengths_.shrink_to_fit();
    rowStarts_.shrink_to_fit();
}

// Only whole rows count: 30 bytes at width 3 make 2 rows of 12 bytes, and the last 6 are left out.
// A width of zero or less gives no rows and avoids the division.
PixelRuns::PixelRuns(const std::vector<uint8_t>& rgba, int width)
    : PixelRuns(width, width > 0 ? int(rgba.size() / (size_t(width) * 4)) : 0,
                [&](int y, uint8_t* row) {
                    std::copy_n(&rgba[size_t(y) * size_t(width) * 4], size_t(width) * 4, row);
                }) {}

void PixelRuns::addRow(const uint8_t* rgba) {
    // Lengths are stored in 16 bits, so 70000 equal pixels become runs of 65535 and 4465.
    // Neighbouring runs may therefore share a colour.
    constexpr int kLongest = std::numeric_limits<uint16_t>::max();
    for (int x = 0; x < width_;) {
        uint32_t c = colourAt(rgba, x);
        int end = x + 1;
        while (end < width_ && end - x < kLongest && colourAt(rgba, end) == c) ++end;
        colours_.push_back(c);
        lengths_.push_back(uint16_t(end - x));
        x = end;
    }
    // The end of this row is the start of the next; a row of width 0 repeats the previous value.
    rowStarts_.push_back(uint32_t(colours_.size()));
}

bool PixelRuns::opaque() const {
    // Checks one alpha byte per run, not per pixel; a picture without runs counts as opaque.
    return std::all_of(colours_.begin(), colours_.end(),
                       [](uint32_t c) { return reinterpret_cast<const uint8_t*>(&c)[3] == 255; });
}

std::vector<uint8_t> PixelRuns::rgba() const {
    std::vector<uint8_t> out;
    // height() is -1 once the row table has been moved away, hence the clamp.
    out.reserve(size_t(width_) * size_t(std::max(height(), 0)) * 4);
    for (int y = 0; y < height(); ++y)
        forEachRun(y, [&](uint32_t colour, int length) {
            auto bytes = reinterpret_cast<const uint8_t*>(&colour);
            for (int k = 0; k < length; ++k) out.insert(out.end(), bytes, bytes + 4);
        });
    return out;
}

std::optional<PixelRuns> PixelRuns::fromRuns(int width, std::vector<uint32_t> rowStarts,
                                             std::vector<uint32_t> colours,
                                             std::vector<uint16_t> lengths) {
    if (width < 0 || rowStarts.empty() || rowStarts.front() != 0 ||
        rowStarts.back() != colours.size() || colours.size() != lengths.size())
        return std::nullopt;
    // In order and ending at the last run, so every row's runs are there to be added up.
    if (!std::is_sorted(rowStarts.begin(), rowStarts.end())) return std::nullopt;
    // At width 3, row starts 0, 2, 3 with lengths 2, 1, 3 pass: the rows add up to 2 + 1 and 3.
    for (size_t y = 0; y + 1 < rowStarts.size(); ++y) {
        // 64 bits, so that many long runs cannot overflow the sum and match the width by accident.
        int64_t pixels = 0;
        for (uint32_t i = rowStarts[y]; i < rowStarts[y + 1]; ++i) {
            if (lengths[i] == 0) return std::nullopt;
            pixels += lengths[i];
        }
        if (pixels != width) return std::nullopt;
    }
    PixelRuns runs;
    runs.width_ = width;
    runs.rowStarts_ = std::move(rowStarts);
    runs.colours_ = std::move(colours);
    runs.lengths_ = std::move(lengths);
    return runs;
}
