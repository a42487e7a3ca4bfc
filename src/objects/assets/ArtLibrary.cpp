#include "objects/assets/ArtLibrary.hpp"

#include <algorithm>

#include "platform/SvgImage.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> svgFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

SvgResult sizeOnly(const fs::path& file) {
    auto size = svgSize(file);
    if (!size) return {nullptr, file.string() + ": cannot read the picture's size"};
    auto image = std::make_shared<Image>();
    image->width = size->first;
    image->height = size->second;
    return {image, ""};
}

std::vector<SvgResult> sizesOnly(const std::vector<fs::path>& files,
                                 const std::function<void(size_t)>& progress) {
    std::vector<SvgResult> out;
    for (const fs::path& file : files) {
        out.push_back(sizeOnly(file));
        if (progress) progress(out.size());
    }
    return out;
}

} // namespace

ArtLibrary::ArtLibrary(const fs::path& dir, int scale, Mode mode,
                       const std::function<void(double)>& progress)
    : scale_(scale) {
    auto files = svgFiles(dir);
    auto done = [&](size_t n) {
        if (progress) progress(double(n) / double(files.size()));
    };
    auto results =
        mode == Mode::Raster ? rasteriseSvgs(files, scale, done) : sizesOnly(files, done);
    for (size_t i = 0; i < files.size(); ++i) {
        ImagePtr image = results[i].image;
        if (!image) {
            errors_.push_back(results[i].error);
            continue;
        }
        std::string key = fs::relative(files[i], dir).replace_extension().generic_string();
        std::const_pointer_cast<Image>(image)->name = key; // freshly made: ours alone
        images_[key] = std::move(image);
    }
}

ImagePtr ArtLibrary::find(const std::string& key) const {
    auto it = images_.find(key);
    return it == images_.end() ? nullptr : it->second;
}

std::vector<std::string> ArtLibrary::keys() const {
    std::vector<std::string> out;
    for (auto& [key, image] : images_) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}
