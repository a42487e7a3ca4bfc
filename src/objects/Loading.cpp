/*
 * Lays out the start screen once, then reacts to two inputs until the game begins. Frame ticks go
 * to onEnterFrame, which fades the screen in, rewrites the progress text and sets `loaded`.
 * Pointer events go through handle to the click regions, and the middle one calls clickman, which
 * does nothing before `loaded` is set. After clickman has run, `started_` turns further ticks into
 * no-ops.
 */
#include "objects/Loading.hpp"

#include <charconv>
#include <cmath>

#include "platform/DecimalText.hpp"

namespace {

constexpr double kFadeStep = 0.05;
constexpr const char* kLoadedText = "Game Loaded. Click to play!";

} // namespace

Loading::Loading(const scene::NodePtr& view, ImagePtr image, std::function<void()> openSite,
                 std::function<void()> start)
    : gfx(scene::make<scene::Node>()), rect(scene::make<scene::Shape>()),
      txt(scene::make<scene::TextLabel>()), start_(std::move(start)) {
    rect->fillRect(0, 0, 400, 375, 0x000000);
    gfx->addChild(rect);
    if (image) {
        logo = scene::make<scene::Picture>(std::move(image));
        // Centred on the 400 wide backdrop: a logo 300 wide gets x = 50.
        logo->x = 200 - logo->width() / 2.0;
        gfx->addChild(logo);
    }
    txt->x = 75;
    txt->y = 260;
    txt->width = 250;
    txt->fontSize = 20;
    txt->colour = 0xFFFFFF;
    gfx->addChild(txt);

    // The highlights round their corners as the logo's panels under them do.
    addRegion(12, 131, 374, 104, 12, openSite);
    addRegion(12, 250, 374, 45, 10, [this] { clickman(); });
    addRegion(127, 327, 150, 45, 12, openSite);
    view->addChild(gfx);

    txt->text = percentText(0);
    gfx->alpha = 0; // fades in
}

void Loading::addRegion(double x, double y, double width, double height, double cornerRadius,
                        std::function<void()> onClick) {
    ClickRegions::Region region;
    region.x = x, region.y = y, region.width = width, region.height = height;
    region.cornerRadius = cornerRadius;
    region.onClick = std::move(onClick);
    gfx->addChild(regions_.highlight(regions_.add(std::move(region))));
}

void Loading::onEnterFrame(double share, bool done) {
    if (started_) return;
    // The fade stands before the `loaded` test so that it still finishes, after about twenty
    // ticks, when loading is done sooner.
    if (gfx->visible && gfx->alpha < 1) gfx->alpha += kFadeStep;
    if (loaded) return;
    if (done) {
        txt->text = kLoadedText;
        loaded = true;
    } else {
        txt->text = percentText(share);
    }
}

bool Loading::handle(const InputEvent& e) {
    return regions_.handle(e);
}

std::string Loading::percentText(double share) {
    // Cuts to two decimals instead of rounding, so 100% cannot show early: 0.45678 gives 4567 and
    // then 45.67, and 0.99999 gives 99.99.
    double percent = std::floor(share * 10000) / 100;
    char buf[32];
    auto end = writeDouble(buf, buf + sizeof buf, percent).ptr; // shortest exact form
    return std::string(buf, end) + "%";
}

void Loading::clickman() {
    if (!loaded) return;
    started_ = true;
    gfx->removeFromParent();
    // The caller may drop this screen from its start action, so run a copy of it, last.
    auto start = start_;
    regions_.clear();
    start();
}
