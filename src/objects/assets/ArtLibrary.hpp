#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DiskCache.hpp"
#include "platform/Image.hpp"

// Every picture file of the game, rasterised once at start-up. Keys are paths below the art
// directory without the ".svg" ending: "Wall_d", "theme2/Wall_0", "screens/Logo".
class ArtLibrary {
  public:
    enum class Mode {
        Raster,  // full pictures at the given scale
        SizeOnly // sizes only, no pixels: for tests that never look at the pictures
    };

    // Says which pictures (by key) to draw now; the others get their sizes only, for later.
    using Pick = std::function<bool(const std::string& key)>;

    ArtLibrary() = default;
    // Pictures found in `cache` for this scale and the files' present content are taken from
    // there; the rest are rasterised and put into it. With `now`, only the pictures it picks
    // get pixels (in Raster mode); later() names the others.
    ArtLibrary(const std::filesystem::path& dir, int scale, Mode mode,
               const std::function<void(double)>& progress = {}, const DiskCache& cache = {},
               const Pick& now = {});

    // One picture file at `scale`, through `cache` like the whole library; nullptr and `error`
    // when it cannot be drawn.
    static ImagePtr picture(const std::filesystem::path& dir, const std::string& key, int scale,
                            const DiskCache& cache, std::string* error);

    // Takes the pixels of `finer`'s pictures (the same files at another scale) into this
    // library's own pictures, which stay the same objects wherever they are shown, and into
    // `alsoThese`, pictures made apart from the files (by picture()). Pictures `finer` lacks,
    // or has left for later, keep theirs.
    void takePixels(ArtLibrary&& finer, const std::vector<ImagePtr>& alsoThese = {});

    ImagePtr find(const std::string& key) const; // nullptr when there is no such file
    int scale() const { return scale_; }
    const std::vector<std::string>& errors() const { return errors_; }
    std::vector<std::string> keys() const;
    // Pictures left for later that still have no pixels.
    std::vector<std::string> later() const;

  private:
    void add(const std::string& key, ImagePtr image);
    void addSizes(const std::vector<std::filesystem::path>& files,
                  const std::filesystem::path& dir);

    std::unordered_map<std::string, ImagePtr> images_;
    std::vector<std::string> errors_;
    std::vector<std::string> later_;
    int scale_ = 1;
};
