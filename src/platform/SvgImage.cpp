#include "platform/SvgImage.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>

#include "platform/BudgetQueue.hpp"
#include "platform/Parallel.hpp"

namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Takes the message out of a GError and frees it.
std::string take(GError* error) {
    std::string text = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

Handle open(const std::filesystem::path& file, std::string* problem) {
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_file(file.c_str(), &error));
    if (!handle)
        *problem = take(error);
    else
        rsvg_handle_set_dpi(handle.get(), 96); // CSS inches, not librsvg's old default of 90
    return handle;
}

// The document's own width and height, rounded to whole view pixels.
std::optional<std::pair<int, int>> sizeOf(RsvgHandle* handle) {
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) return std::nullopt;
    int iw = int(std::lround(w)), ih = int(std::lround(h));
    if (iw <= 0 || ih <= 0) return std::nullopt;
    return std::pair{iw, ih};
}

// Cairo keeps native-endian premultiplied ARGB words; images hold straight RGBA bytes.
PixelRuns unpremultiplied(cairo_surface_t* surface, const Image& image) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int width = image.rasterWidth();
    return PixelRuns(width, image.rasterHeight(), [&](int y, uint8_t* out) {
        auto row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x, out += 4) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0) {
                std::fill_n(out, 4, 0);
                continue;
            }
            auto straight = [a](uint32_t c) { return uint8_t((c * 255 + a / 2) / a); };
            out[0] = straight((p >> 16) & 0xFF);
            out[1] = straight((p >> 8) & 0xFF);
            out[2] = straight(p & 0xFF);
            out[3] = uint8_t(a);
        }
    });
}

std::string failure(const std::filesystem::path& file, const std::string& problem) {
    return file.string() + ": cannot draw the picture: " + problem;
}

// Drawing surfaces alive at once, across the threads: the few full-view pictures are drawn two
// at a time alongside the many small ones, not all together, which would double the game's
// memory for a moment.
constexpr int64_t kSurfaceBudget = 16 << 20;

// The bytes of drawing surface a picture needs while it is drawn: its own, and about as much
// again for each group librsvg composes on a surface of the same size.
int64_t surfaceCost(const std::filesystem::path& file, int scale) {
    constexpr int64_t kSurfacesPerPicture = 3;
    auto size = svgSize(file);
    if (!size) return 0; // it fails when drawn, at once
    return int64_t(size->first) * size->second * scale * scale * 4 * kSurfacesPerPicture;
}

std::vector<int64_t> surfaceCosts(const std::vector<std::filesystem::path>& files, int scale) {
    std::vector<int64_t> costs;
    for (const auto& file : files) costs.push_back(surfaceCost(file, scale));
    return costs;
}

} // namespace

ImagePtr rasteriseSvg(const std::filesystem::path& file, int scale, std::string* error) {
    std::string problem;
    auto fail = [&](const std::string& why) -> ImagePtr {
        if (error) *error = failure(file, why);
        return nullptr;
    };
    if (scale < 1) return fail("the scale must be at least 1");
    Handle handle = open(file, &problem);
    if (!handle) return fail(problem);
    auto size = sizeOf(handle.get());
    if (!size) return fail("the <svg> element needs a positive width and height");

    auto image = blankImage(file.stem().string(), size->first, size->second, scale);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->rasterWidth(),
                                               image->rasterHeight()),
                    cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return fail("the picture is too large");
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cr.get(), scale, scale);
    RsvgRectangle viewport{0, 0, double(image->width), double(image->height)};
    GError* gerror = nullptr;
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror))
        return fail(take(gerror));
    image->pixels = unpremultiplied(surface.get(), *image);
    return image;
}

std::vector<SvgResult> rasteriseSvgs(const std::vector<std::filesystem::path>& files, int scale,
                                     const std::function<void(size_t)>& progress) {
    std::vector<SvgResult> results(files.size());
    BudgetQueue queue(surfaceCosts(files, scale), kSurfaceBudget);
    // As many pieces as jobs: each piece takes one job, whichever the queue lets run next.
    inParallel(
        files.size(), kMaxRasterThreads,
        [&](size_t) {
            const size_t i = *queue.take();
            struct Release { // the budget is given back even when drawing throws
                BudgetQueue& queue;
                size_t job;
                ~Release() { queue.finish(job); }
            } release{queue, i};
            results[i].image = rasteriseSvg(files[i], scale, &results[i].error);
        },
        progress);
    return results;
}

std::optional<std::pair<int, int>> svgSize(const std::filesystem::path& file) {
    if (auto quick = plainSvgSize(file)) return quick;
    std::string problem;
    Handle handle = open(file, &problem);
    if (!handle) return std::nullopt;
    return sizeOf(handle.get());
}

std::string svgRasteriserVersion() {
    return "librsvg " + std::to_string(rsvg_major_version) + "." +
           std::to_string(rsvg_minor_version) + "." + std::to_string(rsvg_micro_version) +
           " cairo " + cairo_version_string();
}
