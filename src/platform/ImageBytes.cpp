/*
 * Turns an Image into one flat byte string and back. Writer appends values as they lie in memory,
 * and Reader takes them out in the same order, so imageBytes() and imageFromBytes() must list the
 * same fields with the same types. The name is not stored; the caller gives it again when reading.
 */
#include "platform/ImageBytes.hpp"

#include <cstring>

namespace {

// Sizes, then the three run tables, each after its length.
class Writer {
  public:
    template <typename T> void put(T value) {
        auto p = reinterpret_cast<const uint8_t*>(&value);
        out.insert(out.end(), p, p + sizeof value);
    }
    template <typename T> void putAll(const std::vector<T>& values) {
        // The count is of elements, not bytes, and getAll() needs the same T to read it.
        put(uint32_t(values.size()));
        auto p = reinterpret_cast<const uint8_t*>(values.data());
        out.insert(out.end(), p, p + values.size() * sizeof(T));
    }
    std::vector<uint8_t> out;
};

// Keeps a reference, so the bytes must outlive the reader. at_ never passes the end, which keeps
// the subtractions below from wrapping.
class Reader {
  public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    template <typename T> bool get(T& value) {
        if (bytes_.size() - at_ < sizeof value) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    template <typename T> bool getAll(std::vector<T>& values) {
        uint32_t count = 0;
        // Dividing what is left avoids overflow and refuses an oversized count before resize()
        // allocates for it: with 10 bytes left, 10 / 4 = 2, so three 32-bit values are rejected.
        if (!get(count) || (bytes_.size() - at_) / sizeof(T) < count) return false;
        values.resize(count);
        std::memcpy(values.data(), bytes_.data() + at_, count * sizeof(T));
        at_ += count * sizeof(T);
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

} // namespace

std::vector<uint8_t> imageBytes(const Image& image) {
    Writer w;
    // Fixed at 32 bits to match the reader. A one-colour picture of 2 by 1 at scale 1 takes 12
    // bytes of sizes, then 12, 8 and 6 for the tables: 38 in all.
    w.put(int32_t(image.width));
    w.put(int32_t(image.height));
    w.put(int32_t(image.scale));
    w.putAll(image.pixels.rowStarts());
    w.putAll(image.pixels.colours());
    w.putAll(image.pixels.lengths());
    // A member is not moved out by a plain return, so the move spares a copy.
    return std::move(w.out);
}

ImagePtr imageFromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    Reader r(bytes);
    int32_t width = 0, height = 0, scale = 0;
    std::vector<uint32_t> rowStarts, colours;
    std::vector<uint16_t> lengths;
    if (!r.get(width) || !r.get(height) || !r.get(scale) || !r.getAll(rowStarts) ||
        !r.getAll(colours) || !r.getAll(lengths) || !r.atEnd())
        return nullptr;
    // The products are checked in 64 bits before width * scale is computed as an int. Height 10 at
    // scale 2 needs 21 row starts, one more than its 20 raster rows.
    if (width <= 0 || height <= 0 || scale <= 0 || int64_t(width) * scale > INT32_MAX ||
        int64_t(height) * scale + 1 != int64_t(rowStarts.size()))
        return nullptr;
    auto pixels = PixelRuns::fromRuns(width * scale, std::move(rowStarts), std::move(colours),
                                      std::move(lengths));
    if (!pixels) return nullptr;
    auto image = std::make_shared<Image>();
    image->name = name;
    image->width = width;
    image->height = height;
    image->scale = scale;
    image->pixels = std::move(*pixels);
    return image;
}
