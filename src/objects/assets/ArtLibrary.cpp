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

ImagePtr sizeOnly(const fs::path& file, std::string* error) {
    auto size = svgSize(file);
    if (!size) {
        *error = file.string() + ": cannot read the picture's size";
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->width = size->first;
    image->height = size->second;
    return image;
}

} // namespace

ArtLibrary::ArtLibrary(const fs::path& dir, int scale, Mode mode,
                       const std::function<void(double)>& progress)
    : scale_(scale) {
    auto files = svgFiles(dir);
    for (size_t i = 0; i < files.size(); ++i) {
        const fs::path& file = files[i];
        std::string error;
        ImagePtr image = mode == Mode::Raster ? rasteriseSvg(file, scale, &error)
                                              : sizeOnly(file, &error);
        std::string key = fs::relative(file, dir).replace_extension().generic_string();
        if (image) {
            std::const_pointer_cast<Image>(image)->name = key; // freshly made: ours alone
            images_[key] = std::move(image);
        } else {
            errors_.push_back(error);
        }
        if (progress) progress(double(i + 1) / double(files.size()));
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
