// What the desktop game does with threads and librsvg, done the browser's way: a page has one
// thread, and the browser draws the SVG art itself (pelko-canvas.js), so the game needs only
// the pictures' sizes.
#include <link.h>

#include <exception>

#include "app/PublisherSite.hpp"
#include "platform/Parallel.hpp"
#include "platform/SvgImage.hpp"

void inParallel(size_t count, size_t, const std::function<void(size_t index)>& work,
                const std::function<void(size_t done)>& progress) {
    std::exception_ptr error;
    for (size_t i = 0; i < count; ++i) {
        try {
            work(i);
        } catch (...) {
            if (!error) error = std::current_exception();
        }
        if (progress) progress(i + 1);
    }
    if (error) std::rethrow_exception(error);
}

ImagePtr rasteriseSvg(const std::filesystem::path& file, int, std::string* error) {
    if (error) *error = file.string() + ": pictures are drawn by the browser here";
    return nullptr;
}

std::vector<SvgResult> rasteriseSvgs(const std::vector<std::filesystem::path>& files, int scale,
                                     const std::function<void(size_t done)>& progress) {
    std::vector<SvgResult> results(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        results[i].image = rasteriseSvg(files[i], scale, &results[i].error);
        if (progress) progress(i + 1);
    }
    return results;
}

std::optional<std::pair<int, int>> svgSize(const std::filesystem::path& file) {
    return plainSvgSize(file);
}

std::string svgRasteriserVersion() {
    return "browser";
}

// A page has no program file with notes to read a build id from; the desktop's cache keys are
// not used here, as nothing is cached between visits but what the browser keeps itself.
extern "C" int dl_iterate_phdr(int (*)(dl_phdr_info*, size_t, void*), void*) {
    return 0;
}

// A relative address names a page served beside the game's own page: the browser resolves it
// against the page's address.
std::string publisherSite() {
    return kPublisherAddress;
}
