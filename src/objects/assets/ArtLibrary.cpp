/*
 * Finds the SVG files below a directory and holds them as images under keys made from their paths.
 * The constructor sets aside the pictures not wanted now with their sizes alone, reads the others
 * from the disk cache in parallel, then rasterises and stores what the cache lacked. picture()
 * takes the same cache-first path for one file without a library. takePixels later moves pixels
 * from a second library into images already handed out, so their holders need no new look-up.
 */
#include "objects/assets/ArtLibrary.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/ImageBytes.hpp"
#include "platform/Parallel.hpp"
#include "platform/SvgImage.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> svgFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
    // Directory order differs between file systems; sorting makes the loading order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The file "theme2/Wall_0.svg" below `dir` gives "theme2/Wall_0", with forward slashes on every
// platform.
std::string keyOf(const fs::path& file, const fs::path& dir) {
    return fs::relative(file, dir).replace_extension().generic_string();
}

SvgResult sizeOnly(const fs::path& file) {
    auto size = svgSize(file);
    if (!size) return {nullptr, file.string() + ": cannot read the picture's size"};
    auto image = std::make_shared<Image>();
    image->width = size->first;
    image->height = size->second;
    return {image, ""};
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A cached picture of one file at one scale. The key covers the file's bytes and everything
// else the pixels depend on, so a picture made from other art, at another scale or by another
// rasteriser is never taken for this one.
struct CacheSlot {
    // For example "art/2x/theme2/Wall_0": the scale is part of the name, so the same picture at
    // two scales has two entries.
    std::string name;
    uint64_t key = 0;

    CacheSlot() = default;
    CacheSlot(const std::string& artKey, const std::string& svg, int scale)
        : name("art/" + std::to_string(scale) + "x/" + artKey),
          key(contentHash(svg, contentHash(std::to_string(scale) + " " + svgRasteriserVersion()))) {
    }

    // Gives nullptr for a missing entry, for bytes that do not decode and for an image of another
    // scale; callers treat all three as a miss and rasterise.
    ImagePtr read(const DiskCache& cache, int scale) const {
        auto bytes = cache.read(name, key);
        ImagePtr image = bytes ? imageFromBytes(*bytes, "") : nullptr;
        return image && image->scale == scale ? image : nullptr;
    }
    void write(const DiskCache& cache, const Image& image) const {
        cache.write(name, key, imageBytes(image));
    }
};

} // namespace

ArtLibrary::ArtLibrary(const fs::path& dir, int scale, Mode mode,
                       const std::function<void(double)>& progress, const DiskCache& cache,
                       const Pick& now)
    : scale_(scale) {
    auto files = svgFiles(dir);
    // This mode returns before `now`, `progress` and the cache are looked at, and it leaves later_
    // empty.
    if (mode == Mode::SizeOnly) {
        addSizes(files, dir);
        return;
    }
    if (now) {
        std::vector<fs::path> rest;
        // After this `files` holds only the picked pictures, so the progress shares below count
        // those alone.
        std::erase_if(files, [&](const fs::path& file) {
            if (now(keyOf(file, dir))) return false;
            rest.push_back(file);
            return true;
        });
        addSizes(rest, dir);
        // A file whose size could not be read was not added, so find gives nullptr and the file
        // appears in errors_ but not in later_.
        for (const fs::path& file : rest)
            if (ImagePtr image = find(keyOf(file, dir))) {
                std::const_pointer_cast<Image>(image)->scale = scale; // pixels come at this scale
                later_.push_back(image->name);
            }
    }
    auto tell = [&](size_t done) {
        if (progress) progress(double(done) / double(files.size()));
    };
    // Reading a warm cache is mostly waiting on files and hashing them: worth several threads.
    std::vector<CacheSlot> slots(files.size());
    std::vector<ImagePtr> cached(files.size());
    // Both vectors have their full size beforehand and each call touches only index i, so the
    // threads need no lock.
    inParallel(files.size(), kMaxRasterThreads, [&](size_t i) {
        slots[i] = CacheSlot(keyOf(files[i], dir), contents(files[i]), scale);
        cached[i] = slots[i].read(cache, scale);
    });
    std::vector<fs::path> missing;
    std::vector<CacheSlot> missingSlots;
    for (size_t i = 0; i < files.size(); ++i) {
        if (cached[i]) {
            add(keyOf(files[i], dir), cached[i]);
            continue;
        }
        // `missing` and `missingSlots` grow together: one index serves both, and the rasteriser's
        // results too.
        missing.push_back(files[i]);
        missingSlots.push_back(std::move(slots[i]));
    }
    // Cached pictures count as done at once: with 150 of 200 found, progress starts at 0.75 and
    // each rasterised one adds 0.005.
    const size_t found = files.size() - missing.size();
    tell(found);
    auto results = rasteriseSvgs(missing, scale, [&](size_t done) { tell(found + done); });
    for (size_t i = 0; i < missing.size(); ++i) {
        // One bad file costs only itself: its error is kept, the loop goes on, and find later
        // gives nullptr for its key.
        if (!results[i].image) {
            errors_.push_back(results[i].error);
            continue;
        }
        missingSlots[i].write(cache, *results[i].image);
        add(keyOf(missing[i], dir), results[i].image);
    }
}

ImagePtr ArtLibrary::picture(const fs::path& dir, const std::string& key, int scale,
                             const DiskCache& cache, std::string* error) {
    const fs::path file = dir / (key + ".svg");
    CacheSlot slot(key, contents(file), scale);
    ImagePtr image = slot.read(cache, scale);
    if (!image) {
        image = rasteriseSvg(file, scale, error);
        if (!image) return nullptr;
        slot.write(cache, *image);
    }
    // An image out of the cache was decoded with an empty name, so the key is set on both paths.
    std::const_pointer_cast<Image>(image)->name = key;
    return image;
}

void ArtLibrary::addSizes(const std::vector<fs::path>& files, const fs::path& dir) {
    for (const fs::path& file : files) {
        SvgResult r = sizeOnly(file);
        if (r.image)
            add(keyOf(file, dir), r.image);
        else
            errors_.push_back(r.error);
    }
}

void ArtLibrary::add(const std::string& key, ImagePtr image) {
    std::const_pointer_cast<Image>(image)->name = key; // freshly made: ours alone
    images_[key] = std::move(image);
}

namespace {

// `to` is a picture this library or picture() made: nobody else changes it. A picture `from`
// left for later has none to give.
void movePixels(Image& from, const ImagePtr& to) {
    // A picture whose size differs between the two libraries keeps the pixels it has.
    if (from.width != to->width || from.height != to->height || !from.hasPixels()) return;
    auto& mine = const_cast<Image&>(*to);
    mine.pixels = std::move(from.pixels);
    mine.scale = from.scale;
}

} // namespace

void ArtLibrary::takePixels(ArtLibrary&& finer, const std::vector<ImagePtr>& alsoThese) {
    // These go first and work on copies, because the loop after this one moves the pixels out of
    // `finer`, and the same key may be wanted by both.
    for (const ImagePtr& image : alsoThese)
        if (ImagePtr other = finer.find(image->name)) {
            Image copy = *other;
            movePixels(copy, image);
        }
    for (auto& [key, image] : images_)
        if (ImagePtr other = finer.find(key)) movePixels(const_cast<Image&>(*other), image);
    scale_ = finer.scale_;
    finer = ArtLibrary();
}

ImagePtr ArtLibrary::find(const std::string& key) const {
    auto it = images_.find(key);
    return it == images_.end() ? nullptr : it->second;
}

std::vector<std::string> ArtLibrary::later() const {
    std::vector<std::string> out;
    // find cannot give nullptr here: a key enters later_ only after find returned its image, and
    // no single picture is ever removed from images_.
    for (const std::string& key : later_)
        if (!find(key)->hasPixels()) out.push_back(key);
    return out;
}

std::vector<std::string> ArtLibrary::keys() const {
    std::vector<std::string> out;
    for (auto& [key, image] : images_) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}
