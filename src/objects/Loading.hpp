#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/AppTypes.hpp"
#include "platform/ClickRegions.hpp"
#include "platform/Image.hpp"
#include "platform/scene/Node.hpp"

// The first screen: a logo and the share of the art and sound prepared so far, then a click on
// the middle band starts the game. The bands above and below open the publisher's web site.
class Loading {
  public:
    // `logo` may be nullptr (no picture). `openSite` runs on a click on the top or bottom band,
    // `start` on the click that starts the game, after the screen has left `view`.
    Loading(const scene::NodePtr& view, ImagePtr logo, std::function<void()> openSite,
            std::function<void()> start);
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    // Once per frame tick until the start: `share` is the prepared fraction (0..1), `done`
    // says that everything is ready.
    void onEnterFrame(double share, bool done);
    // Pointer events in view pixels; returns whether it was one.
    bool handle(const InputEvent& e);
    bool wantsHandCursor() const { return regions_.wantsHandCursor(); }
    bool started() const { return started_; }

    // The progress text for a prepared fraction: "45.67%", "50.5%", "3%".
    static std::string percentText(double share);

    bool loaded = false;
    std::shared_ptr<scene::Node> gfx;     // everything shown; leaves the view at the start
    std::shared_ptr<scene::Shape> rect;   // the black backdrop
    std::shared_ptr<scene::Picture> logo; // nullptr without a logo image
    std::shared_ptr<scene::TextLabel> txt;

  private:
    void addRegion(double x, double y, double width, double height, double cornerRadius,
                   std::function<void()> onClick);
    void clickman();

    ClickRegions regions_;
    std::function<void()> start_;
    bool started_ = false;
};
