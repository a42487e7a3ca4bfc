#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Pelko.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/Player.hpp"
#include "platform/Audio.hpp"
#include "platform/Browser.hpp"
#include "platform/SdlRenderer.hpp"
#include "platform/Store.hpp"
#include "platform/SvgImage.hpp"
#include "platform/synth/SoundBank.hpp"

namespace {

// A flat tile with a darker rim, like the ground art.
ImagePtr solidImage(int w, int h, uint32_t rgb, uint8_t alpha = 255) {
    auto image = std::make_shared<Image>();
    image->width = w, image->height = h;
    image->pixels = PixelRuns(w, h, [&](int y, uint8_t* p) {
        for (int x = 0; x < w; ++x, p += 4) {
            bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            uint32_t c = rim ? (rgb >> 1) & 0x7F7F7F : rgb;
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c), p[3] = alpha;
        }
    });
    return image;
}

struct BusyScene {
    scene::NodePtr root = scene::make<scene::Node>();
    std::shared_ptr<scene::Picture> starred;
    std::shared_ptr<scene::TextLabel> clock;

    BusyScene() {
        auto sky = scene::make<scene::Shape>();
        sky->fillLinearGradient(0, 0, 400, 375, {{60, 0x0099CC, 1}, {120, 0x11FFFF, 1}});
        root->addChild(sky);

        // 600 tiles: a 40-column stretch of level, scrolled so a screenful shows.
        auto wall = scene::make<scene::Node>();
        wall->x = -300;
        ImagePtr tiles[] = {solidImage(25, 25, 0xB06030), solidImage(25, 25, 0x40A040),
                            solidImage(25, 25, 0xC0A020)};
        for (int i = 0; i < 600; ++i) {
            auto tile = scene::make<scene::Picture>(tiles[i % 3]);
            tile->x = (i % 40) * 25, tile->y = (i / 40) * 25;
            wall->addChild(tile);
        }
        root->addChild(wall);

        // 60 sprites: some mirrored, some fading, all on screen.
        ImagePtr sprite = solidImage(22, 30, 0xE0E0F0, 230);
        auto fore = scene::make<scene::Node>();
        for (int i = 0; i < 60; ++i) {
            auto s = scene::make<scene::Picture>(sprite);
            s->x = 10 + (i * 37) % 380, s->y = 20 + (i * 53) % 330;
            if (i % 4 == 0) s->scaleX = -1;
            if (i % 5 == 0) s->alpha = 0.5;
            fore->addChild(s);
        }
        starred = scene::make<scene::Picture>(solidImage(22, 45, 0xF04040));
        starred->x = 200, starred->y = 250;
        fore->addChild(starred);
        root->addChild(fore);

        clock = scene::make<scene::TextLabel>();
        clock->width = 400, clock->fontSize = 14, clock->y = 4;
        root->addChild(clock);
    }

    // What changes from frame to frame: the star flicker and, now and then, the clock.
    void advance(int64_t frame) {
        double flick = double(frame % 3) * 60;
        starred->offset = {flick, flick / 2, -flick};
        clock->text = "SCORE 001200    COINS 07    WORLD 1-2    TIME " +
                      std::to_string(320 - frame / 25 % 320);
    }
};

void BM_BusyFrameSoftware(benchmark::State& state) {
    BusyScene scene;
    SoftwareCanvas canvas(1);
    int64_t frame = 0;
    for (auto _ : state) {
        scene.advance(frame++);
        canvas.draw(*scene.root);
    }
}
BENCHMARK(BM_BusyFrameSoftware)->Unit(benchmark::kMicrosecond);

// A level as full of scenery as the busiest of the game's: 211 columns of ground, 23 parallax
// pictures, 22 clouds, 44 grass tufts and `still` fences and trees, from level x `stillFrom`.
std::string sceneryLevel(int still, int stillFrom) {
    const int width = 211;
    std::string text = "genre 0\nmusic 0\nsky 0\nmap\n";
    for (int row = 0; row < 15; ++row)
        text += "|" + std::string(width, row == 13 ? 'd' : row == 14 ? 'g' : ' ') + "|\n";
    text += "end\nstart 1000 301\nBack 2\n";
    auto add = [&](const std::string& line) { text += line + "\n"; };
    for (int i = 0; i < 23; ++i)
        add("Background " + std::to_string(i * 230) + " 175 \"back_hill_big\" 0.5");
    for (int i = 0; i < 22; ++i) add("Cloud " + std::to_string(i * 240) + " 50");
    for (int i = 0; i < 44; ++i) add("Grass " + std::to_string(i * 120) + " 300 \"m\"");
    for (int i = 0; i < still; ++i)
        add("AddGraphic " + std::to_string(stillFrom + i * 32) + " 300 \"back_fence_" +
            std::to_string(1 + i % 3) + "\"");
    return text;
}

// One play step and one drawn frame of that level, with `range(0)` still pictures. The hero
// stands in the middle, so the animated scenery and the camera work as in play. With
// `range(1)` set the still pictures all stand beyond the view: what is left is their cost
// when nothing of them shows.
void BM_SceneryLevelFrame(benchmark::State& state) {
    static const ArtLibrary art(PELKO_ASSET_DIR "/art", 1, ArtLibrary::Mode::Raster);
    static const synth::SoundBank sounds = synth::SoundBank::silent(22050);
    int stillFrom = state.range(1) ? 1300 : 0; // the view spans x 800 to 1200
    LevelSource level(parseLevel("scenery.lvl", sceneryLevel(int(state.range(0)), stillFrom)));
    NullAudio audio;
    MemoryStore store;
    FakeBrowser browser;
    Services services{scene::make<scene::Node>(), &audio, &store, &browser, &art, &sounds, &level};
    Pelko game(services);
    Player::GFX2->alpha = 1;
    Pelko::levelid = 0;
    Pelko::clearLevel();
    Pelko::sequence = 1;
    SoftwareCanvas canvas(1);
    for (auto _ : state) {
        game.ingameStep();
        Pelko::emptyRetired();
        canvas.draw(*services.view);
    }
    state.counters["pictures"] = double(Pelko::layerWall->numChildren());
}
BENCHMARK(BM_SceneryLevelFrame)
    ->Args({0, 0})
    ->Args({164, 0})
    ->Args({164, 1})
    ->Unit(benchmark::kMicrosecond);

std::vector<std::filesystem::path> shippedArt() {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(PELKO_ASSET_DIR "/art"))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    return files;
}

// All the shipped art at the scale of a 2× window, one file after another and in a batch.
void BM_RasteriseArtOneByOne(benchmark::State& state) {
    auto files = shippedArt();
    for (auto _ : state)
        for (auto& file : files) benchmark::DoNotOptimize(rasteriseSvg(file, 2, nullptr));
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_RasteriseArtOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RasteriseArtBatch(benchmark::State& state) {
    auto files = shippedArt();
    for (auto _ : state) benchmark::DoNotOptimize(rasteriseSvgs(files, 2));
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_RasteriseArtBatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArtSizesOnly(benchmark::State& state) {
    auto files = shippedArt();
    for (auto _ : state)
        for (auto& file : files) benchmark::DoNotOptimize(svgSize(file));
}
BENCHMARK(BM_ArtSizesOnly)->Unit(benchmark::kMillisecond);

} // namespace
