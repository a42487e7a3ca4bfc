#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Image.hpp"
#include "platform/scene/Node.hpp"

class ArtLibrary;

// The graphics catalogue: turns an art name into an image, following the current level's
// theme (Pelko::levelGenre). Unknown names give the HUD's digit zero.
class GFX {
  public:
    explicit GFX(const ArtLibrary& art);
    ImagePtr AccessGFX(const std::string& name) const;

    // Every name of the default table, by family.
    static const std::vector<std::string>& names();
    // The file (below the art directory, without ".svg") that shows `name` under `theme`;
    // empty when the theme does not replace the name.
    static std::string themeFile(uint32_t theme, const std::string& name);
    static std::string defaultFile(const std::string& name);
    // Names whose file was missing at start-up; they show a placeholder.
    const std::vector<std::string>& missing() const { return missing_; }

  private:
    ImagePtr load(const ArtLibrary& art, const std::string& file);
    // Every name under each theme (0: none), the theme's own pictures over the defaults, so
    // that a look-up asks one table.
    std::array<std::unordered_map<std::string, ImagePtr>, 4> byTheme_;
    std::vector<std::string> missing_;
};

// A fresh picture of `name` from the catalogue, with its top-left corner at (x, y).
std::shared_ptr<scene::Picture> makePicture(const std::string& name, double x = 0, double y = 0);
// The same for an image already looked up.
std::shared_ptr<scene::Picture> makePicture(ImagePtr image, double x, double y);
// A fresh picture that belongs to a screen (assets/art/screens/<name>); a missing one shows
// nothing.
std::shared_ptr<scene::Picture> screenPicture(const std::string& name);
