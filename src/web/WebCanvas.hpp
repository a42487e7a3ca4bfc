#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Image.hpp"
#include "platform/scene/Node.hpp"

// Draws the display list onto the page's canvas. The tree is walked here into one list of
// drawing orders that the page's canvas code (pelko-canvas.js) carries out in one call, so a
// frame crosses into JavaScript once, not once for every node.
class WebCanvas {
  public:
    void draw(const scene::Node& root);

  private:
    void walk(const scene::Node& node);
    void picture(const scene::Picture& p);
    void shape(const scene::Shape& s);
    void text(const scene::TextLabel& t);
    double imageId(const ImagePtr& image);

    std::vector<double> orders_;
    struct KnownImage {
        std::weak_ptr<const Image> owner; // tells a new image at a recycled address
        double id;
    };
    std::unordered_map<const Image*, KnownImage> images_;
    double lastImageId_ = 0;
};
