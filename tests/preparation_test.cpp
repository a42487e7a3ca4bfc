// The start-up preparation: the loading screen's logo first, then the art and the sound side by
// side, with a failure of either reported when the game waits for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/Preparation.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "platform/Keys.hpp"
#include "platform/synth/SongStream.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;

namespace {

// An asset folder with two small pictures, one of them the loading screen's logo, and no sound.
fs::path smallAssets(const TempDir& tmp) {
    const fs::path assets = tmp / "assets";
    fs::create_directories(assets / "art" / "screens");
    std::ofstream(assets / "art" / "screens" / "loading_logo.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
           R"(<rect x="2" y="2" width="9" height="6" fill="#e04020"/></svg>)";
    std::ofstream(assets / "art" / "Wall_d.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="25" height="25">)"
           R"(<rect width="25" height="25" fill="#806040"/></svg>)";
    fs::create_directories(assets / "sound");
    return assets;
}

Preparation::Settings settings(const fs::path& assets, bool silentSound) {
    Preparation::Settings s;
    s.assets = assets;
    s.artScale = 2;
    s.silentSound = silentSound;
    return s;
}

TEST(Preparation, GivesTheLoadingLogoFirstThenEverything) {
    TempDir tmp;
    Preparation prepared(settings(smallAssets(tmp), true));
    ImagePtr logo = prepared.loadingLogo();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->scale, 2);
    EXPECT_EQ(logo->rasterWidth(), 40);
    prepared.wait();
    EXPECT_TRUE(prepared.done());
    EXPECT_EQ(prepared.share(), 1);
    EXPECT_EQ(prepared.art().find("screens/loading_logo")->pixels.rgba(), logo->pixels.rgba());
    EXPECT_NE(prepared.art().find("Wall_d"), nullptr);
    EXPECT_NE(prepared.sounds().effect("jump"), nullptr);
}

TEST(Preparation, TheMusicIsWorkedOutBehindTheGameAndKept) {
    constexpr int kRate = 8000;
    TempDir tmp;
    const fs::path assets = smallAssets(tmp);
    fs::remove(assets / "sound");
    fs::create_directory_symlink(PELKO_ASSET_DIR "/sound", assets / "sound");
    Preparation::Settings s = settings(assets, false);
    s.soundRate = kRate;
    s.cache = DiskCache(tmp / "cache");
    MusicPtr track;
    {
        Preparation prepared(s);
        prepared.wait();
        track = prepared.sounds().track(6);
    } // the rest of the work is finished before it goes
    EXPECT_TRUE(fs::exists(tmp / "cache" / "music" / std::to_string(kRate) / "6"));
    const auto fresh = synth::SoundBank::load(PELKO_ASSET_DIR "/sound", kRate);
    EXPECT_TRUE(synth::oneLoop(*track).samples == synth::oneLoop(*fresh.track(6)).samples);
}

TEST(Preparation, AFailedSoundIsReportedWhenWaitedFor) {
    TempDir tmp;
    Preparation prepared(settings(smallAssets(tmp), false));
    try {
        prepared.wait();
        FAIL() << "no sound files, yet no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("effects/jump.sfx"), std::string::npos) << e.what();
    }
}

// The first screens are drawn from a library that has pixels for their own pictures only: every
// picture they show, from the logo screen through the title and its options, has them.
TEST(Preparation, TheFirstScreensShowOnlyPicturesMadeBeforeTheClick) {
    const ArtLibrary art(PELKO_ASSET_DIR "/art", 1, ArtLibrary::Mode::Raster, {}, {},
                         Preparation::onFirstScreens);
    ASSERT_FALSE(art.later().empty()) << "everything was drawn at once";
    TestDoubles d;
    Services services = d.services();
    services.art = &art;
    GameSession game(services, {});
    std::set<std::string> missing;
    // What the renderer draws: visible nodes of some opacity.
    std::function<void(const scene::Node&, double)> look = [&](const scene::Node& node,
                                                               double alpha) {
        alpha *= std::clamp(node.alpha, 0.0, 1.0);
        if (!node.visible || alpha <= 0) return;
        if (auto* picture = dynamic_cast<const scene::Picture*>(&node))
            if (picture->image && !picture->image->hasPixels())
                missing.insert(picture->image->name);
        for (const auto& child : node.children()) look(*child, alpha);
    };
    auto key = [&](int code) {
        InputEvent e;
        e.key = code;
        game.event(e);
        e.kind = InputEvent::KeyUp;
        game.event(e);
    };
    std::set<uint32_t> seen;
    for (int frame = 0; frame < 1100; ++frame) {
        if (frame == 900) key(keys::O); // the options, over the title's menu
        game.frame();
        seen.insert(Pelko::sequence);
        look(*services.view, 1);
    }
    EXPECT_EQ(seen, (std::set<uint32_t>{3, 4})) << "the logo screen, then the title";
    EXPECT_TRUE(game.optionsScreen().isOpen());
    EXPECT_TRUE(missing.empty()) << "shown before being made: " << *missing.begin();
}

} // namespace
