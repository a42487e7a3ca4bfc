/*
 * Builds one level with the game's own set-up, moves its layers into a picture as wide as the
 * level, adds markers and writes the result as a PNG. The built level lives in static members of
 * Pelko and Player, so the helpers here can run only after clearLevel() and while the game object
 * exists. The layers are not put back; the game ends with the function.
 */
#include "app/LevelPreview.hpp"

#include <algorithm>
#include <iostream>

#include "Pelko.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/Finish.hpp"
#include "objects/player/Pipein.hpp"
#include "objects/player/Player.hpp"
#include "platform/Audio.hpp"
#include "platform/Browser.hpp"
#include "platform/DataDir.hpp"
#include "platform/Png.hpp"
#include "platform/SdlRenderer.hpp"
#include "platform/Store.hpp"
#include "platform/synth/SoundBank.hpp"

namespace {

constexpr uint32_t kStartColour = 0x20d040;
constexpr uint32_t kGoalColour = 0xff3030;
constexpr double kFrame = 2; // line width of a marker

scene::NodePtr bar(double x, double y, double w, double h, uint32_t colour) {
    auto shape = scene::make<scene::Shape>();
    shape->fillRect(x, y, w, h, colour);
    return shape;
}

// An unfilled rectangle: four thin bars.
scene::NodePtr outline(double x, double y, double w, double h, uint32_t colour) {
    auto group = scene::make<scene::Node>();
    group->addChild(bar(x, y, w, kFrame, colour));
    group->addChild(bar(x, y + h - kFrame, w, kFrame, colour));
    group->addChild(bar(x, y, kFrame, h, colour));
    group->addChild(bar(x + w - kFrame, y, kFrame, h, colour));
    return group;
}

scene::NodePtr caption(const std::string& text, double x, double y, uint32_t colour) {
    auto label = scene::make<scene::TextLabel>();
    // The label is 80 wide and starts 40 to the left, so x is the middle of its box: x 100 spans
    // 60 to 140.
    label->text = text, label->width = 80, label->fontSize = 10;
    label->x = x - 40, label->y = y, label->colour = colour;
    return label;
}

void mark(scene::Node& root, const std::string& text, double x, double y, double w, double h,
          uint32_t colour) {
    // The box grows by the line width on each side so that the line lies outside what it marks: x
    // 100 and w 20 give an outline from 98, 24 wide.
    root.addChild(outline(x - kFrame, y - kFrame, w + 2 * kFrame, h + 2 * kFrame, colour));
    // The caption sits 16 above the box but is held at the picture's top edge: y 10 would give -6
    // and becomes 0.
    root.addChild(caption(text, x + w / 2, std::max(0.0, y - 16), colour));
}

// Where the level ends: its goal's bar, or a pipe that leads on to the next level.
void markGoals(scene::Node& root) {
    for (auto& entry : Pelko::instObjects) {
        // The box runs from 200 above fY to 25 below it, which makes the height of 225.
        if (auto* goal = dynamic_cast<Finish*>(entry.get()))
            mark(root, "GOAL", goal->fX, goal->fY - 200, 150, 225, kGoalColour);
        else if (auto* pipe = dynamic_cast<Pipein*>(entry.get());
                 pipe && pipe->dirout == Pipein::kNextLevel)
            mark(root, "EXIT", pipe->oX, pipe->oY, 50, 25, kGoalColour);
    }
}

// The sky, the play layers unscrolled, and the markers, over the level's whole width.
scene::NodePtr wholeLevel(double width) {
    auto root = scene::make<scene::Node>();
    auto sky = scene::make<scene::Node>();
    // The sky is made for one view, so it is stretched sideways only: a level three views wide
    // gives a scale of 3.
    sky->scaleX = width / SdlRenderer::kViewWidth;
    Pelko::gradient->removeFromParent();
    sky->addChild(Pelko::gradient);
    root->addChild(sky);
    // The order is the paint order, back to front. Setting x to 0 undoes any scrolling, so the
    // layers line up with the markers' level coordinates.
    for (auto& layer : {Pelko::layerBack2, Pelko::layerBack, Pelko::layerPipe, Pelko::layerHide,
                        Pelko::layerWall, Pelko::layerFore, Pelko::layerEffects}) {
        layer->removeFromParent();
        layer->x = 0;
        root->addChild(layer);
    }
    mark(*root, "START", Player::pX, Player::pY, Player::pWid, Player::pHei, kStartColour);
    markGoals(*root);
    return root;
}

} // namespace

bool drawLevelPreview(const LevelSource& levels, uint32_t id, const std::filesystem::path& png) {
    ArtLibrary art(dataDir() / "art", 1, ArtLibrary::Mode::Raster);
    // Art errors are only reported; the picture is still drawn.
    for (auto& error : art.errors()) std::cerr << "pelko: " << error << "\n";
    synth::SoundBank sounds = synth::SoundBank::silent(22050);
    NullAudio audio;
    MemoryStore store;
    FakeBrowser browser;
    Services services;
    services.view = scene::make<scene::Node>();
    services.audio = &audio, services.store = &store, services.browser = &browser;
    services.art = &art, services.sounds = &sounds, services.levels = &levels;

    // The services point at the locals above, which are declared first and so outlive the game.
    Pelko game(services);
    Pelko::levelid = id;
    Pelko::clearLevel();
    // Level width counts columns of 25 pixels: 200 columns give a picture 5000 wide.
    int width = int(Pelko::levelWid) * 25;
    int height = SdlRenderer::kViewHeight;
    auto rgba = SdlRenderer::renderToRgba(*wholeLevel(width), 1, width, height);
    return writePng(png, width, height, rgba);
}
