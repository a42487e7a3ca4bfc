#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Image.hpp"

// Every picture file of the game, rasterised once at start-up. Keys are paths below the art
// directory without the ".svg" ending: "Wall_d", "theme2/Wall_0", "screens/Logo".
class ArtLibrary {
  public:
    enum class Mode {
        Raster,  // full pictures at the given scale
        SizeOnly // sizes only, no pixels: for tests that never look at the pictures
    };

    ArtLibrary() = default;
    ArtLibrary(const std::filesystem::path& dir, int scale, Mode mode,
               const std::function<void(double)>& progress = {});

    ImagePtr find(const std::string& key) const; // nullptr when there is no such file
    int scale() const { return scale_; }
    const std::vector<std::string>& errors() const { return errors_; }
    std::vector<std::string> keys() const;

  private:
    std::unordered_map<std::string, ImagePtr> images_;
    std::vector<std::string> errors_;
    int scale_ = 1;
};
