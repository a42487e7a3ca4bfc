/*
 * Checks the pixel buffer against the size, converts it into a cairo image surface and has cairo
 * encode the file. The surface's owner frees it on every return.
 */
#include "platform/Png.hpp"

#include <cairo.h>

#include <memory>

namespace {

// Cairo wants native-endian premultiplied ARGB words.
void copyPremultiplied(const std::vector<uint8_t>& rgba, int width, int height,
                       cairo_surface_t* surface) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* in = rgba.data();
    for (int y = 0; y < height; ++y) {
        // Rows start `stride` bytes apart, which cairo chooses and may pad.
        auto row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x, in += 4) {
            uint32_t a = in[3];
            // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
            // division would give 100.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre(in[0]) << 16 | pre(in[1]) << 8 | pre(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace

bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return false;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    // Cairo reports a failed creation through the status, not a null pointer, so this comes before
    // the pixels are touched.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    copyPremultiplied(rgba, width, height, surface.get());
    return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}
