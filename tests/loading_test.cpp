// The loading screen: progress text, fade-in, the start click and the web-site bands.
#include <gtest/gtest.h>

#include "objects/Loading.hpp"

namespace {

// The callbacks capture this, so a copied or moved Screen would go on counting in the object it
// came from. Build each one in place and keep it there for the whole test.
struct Screen {
    // Members are initialised in declaration order, so view has to stay above loading, whose
    // constructor is handed it.
    scene::NodePtr view = scene::make<scene::Node>();
    int siteOpened = 0;
    int starts = 0;
    Loading loading;

    explicit Screen(ImagePtr logo = nullptr)
        : loading(
              view, std::move(logo), [this] { ++siteOpened; }, [this] { ++starts; }) {}

    void click(double x, double y) { loading.handle({InputEvent::PointerDown, 0, false, x, y}); }
    void point(double x, double y) { loading.handle({InputEvent::PointerMove, 0, false, x, y}); }
    // The hover highlights are the screen's last three parts, top band first.
    std::vector<bool> highlightsShown() const {
        // Counting from the end gives the same three parts with or without a logo: indices 3 to 5
        // of six, 2 to 4 of five. With fewer than three parts the unsigned subtraction would wrap.
        const auto& all = loading.gfx->children();
        std::vector<bool> shown;
        for (size_t i = all.size() - 3; i < all.size(); ++i) shown.push_back(all[i]->visible);
        return shown;
    }
};

// Points inside the three bands: top and bottom open the site, the middle one starts.
constexpr double kTop[] = {12, 131};
constexpr double kMiddle[] = {385, 294};
constexpr double kBottom[] = {200, 350};

TEST(Loading, LaysOutBackdropLogoTextAndHighlightsInThatOrder) {
    auto logo = std::make_shared<Image>();
    logo->width = 101;
    logo->height = 80;
    Screen s(logo);
    const auto& parts = s.loading.gfx->children();
    // Fatal on a mismatch, because the lines below index into parts. Three named parts and three
    // highlights make six.
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[0], s.loading.rect);
    EXPECT_EQ(parts[1], s.loading.logo);
    EXPECT_EQ(parts[2], s.loading.txt);
    // Centred on the 400 wide backdrop: (400 - 101) / 2 = 149.5, so an odd width keeps its half
    // pixel. The text box follows the same sum, (400 - 250) / 2 = 75.
    EXPECT_EQ(s.loading.logo->x, 149.5);
    EXPECT_EQ(s.loading.logo->y, 0);
    EXPECT_EQ(s.loading.txt->x, 75);
    EXPECT_EQ(s.loading.txt->y, 260);
    EXPECT_EQ(s.loading.txt->width, 250);
    EXPECT_EQ(s.loading.txt->fontSize, 20);
    EXPECT_EQ(s.loading.txt->colour, 0xFFFFFFu);
    EXPECT_EQ(s.loading.rect->width, 400);
    EXPECT_EQ(s.loading.rect->height, 375);
    EXPECT_EQ(s.loading.rect->colour, 0x000000u);
    EXPECT_TRUE(s.view->contains(s.loading.gfx));
    EXPECT_EQ(s.loading.txt->text, "0%");

    Screen bare;
    EXPECT_EQ(bare.loading.logo, nullptr);
    // A missing logo leaves no empty slot behind, so the text moves up to index 1.
    EXPECT_EQ(bare.loading.gfx->numChildren(), 5u);
}

TEST(Loading, ShowsTheShareAsAPercentageInItsShortestForm) {
    // Two decimals at most, cut rather than rounded: 0.99999 is 99.999% and must show 99.99%, not
    // 100%. Trailing zeros go, so 0.505 gives 50.5%.
    struct Case {
        double share;
        const char* text;
    } cases[] = {{0, "0%"},           {0.03, "3%"}, {0.4567, "45.67%"},  {0.505, "50.5%"},
                 {1.0 / 3, "33.33%"}, {0.5, "50%"}, {0.99999, "99.99%"}, {1, "100%"}};
    Screen s;
    for (const Case& c : cases) {
        s.loading.onEnterFrame(c.share, false);
        EXPECT_EQ(s.loading.txt->text, c.text) << c.share;
        // Holds for the share of 1 too: only the second argument marks loading as done.
        EXPECT_FALSE(s.loading.loaded);
    }
}

TEST(Loading, OnceDoneSaysSoAndKeepsSaying) {
    Screen s;
    // The flag wins over the share, so 0.8 with true already counts as loaded.
    s.loading.onEnterFrame(0.8, true);
    EXPECT_TRUE(s.loading.loaded);
    EXPECT_EQ(s.loading.txt->text, "Game Loaded. Click to play!");
    // Loaded is a latch: a later frame with a lower share and false must not bring the percentage
    // back.
    s.loading.onEnterFrame(0.2, false);
    EXPECT_TRUE(s.loading.loaded);
    EXPECT_EQ(s.loading.txt->text, "Game Loaded. Click to play!");
}

TEST(Loading, FadesInOverTwentyFramesThenStays) {
    Screen s;
    EXPECT_EQ(s.loading.gfx->alpha, 0);
    for (int i = 0; i < 19; ++i) s.loading.onEnterFrame(0, false);
    // Nineteen steps of 0.05 make 0.95; the tolerance covers the rounding of repeated addition.
    EXPECT_NEAR(s.loading.gfx->alpha, 0.95, 1e-9);
    s.loading.onEnterFrame(0, true); // keeps fading while it turns loaded
    // At least 1 rather than exactly 1, since the summed steps may land slightly past it.
    EXPECT_GE(s.loading.gfx->alpha, 1);
    double full = s.loading.gfx->alpha;
    for (int i = 0; i < 10; ++i) s.loading.onEnterFrame(1, true);
    EXPECT_EQ(s.loading.gfx->alpha, full);
}

TEST(Loading, StartClickWorksOnlyOnceLoadedAndOnlyOnce) {
    Screen s;
    s.loading.onEnterFrame(0.9, false);
    // An early click is dropped, not remembered: the later frame that reports loading done does
    // not start the game by itself.
    s.click(kMiddle[0], kMiddle[1]);
    EXPECT_EQ(s.starts, 0);
    EXPECT_FALSE(s.loading.started());
    EXPECT_TRUE(s.view->contains(s.loading.gfx));

    s.loading.onEnterFrame(1, true);
    s.click(kMiddle[0], kMiddle[1]);
    EXPECT_EQ(s.starts, 1);
    EXPECT_TRUE(s.loading.started());
    // Starting also takes the screen out of its parent view.
    EXPECT_FALSE(s.view->contains(s.loading.gfx));
    EXPECT_FALSE(s.loading.wantsHandCursor());

    // The screen is finished: no second start, no more fading or text.
    s.click(kMiddle[0], kMiddle[1]);
    s.loading.onEnterFrame(0.5, false);
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.siteOpened, 0);
    EXPECT_EQ(s.loading.txt->text, "Game Loaded. Click to play!");
}

TEST(Loading, SiteBandsOpenTheSiteBeforeAndAfterLoading) {
    Screen s;
    s.click(kTop[0], kTop[1]);
    s.click(kBottom[0], kBottom[1]);
    EXPECT_EQ(s.siteOpened, 2);
    s.loading.onEnterFrame(1, true);
    s.click(kTop[0], kTop[1]);
    s.click(kBottom[0], kBottom[1]);
    EXPECT_EQ(s.siteOpened, 4);
    // Just outside the bands: between the top and middle ones, right of the bottom one.
    s.click(200, 240);
    s.click(277, 350);
    s.click(386, 200);
    EXPECT_EQ(s.siteOpened, 4);
    // The screen is loaded by now, so a stray point inside the middle band would have shown up
    // here as a start.
    EXPECT_EQ(s.starts, 0);
}

TEST(Loading, PointerOverABandLightsItWithAHand) {
    Screen s;
    EXPECT_EQ(s.highlightsShown(), (std::vector<bool>{false, false, false}));
    s.point(kTop[0], kTop[1]);
    EXPECT_EQ(s.highlightsShown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(s.loading.wantsHandCursor());
    // No frame has run yet, so the middle band lights up even before loading is done; only its
    // click has to wait.
    s.point(kMiddle[0], kMiddle[1]);
    EXPECT_EQ(s.highlightsShown(), (std::vector<bool>{false, true, false}));
    s.point(kBottom[0], kBottom[1]);
    EXPECT_EQ(s.highlightsShown(), (std::vector<bool>{false, false, true}));
    s.point(5, 5);
    EXPECT_EQ(s.highlightsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(s.loading.wantsHandCursor());
}

TEST(Loading, KeysAreNotPointerEvents) {
    Screen s;
    // Loaded first, so that a pointer press at this same spot would start the game and only the
    // event type can hold it back.
    s.loading.onEnterFrame(1, true);
    EXPECT_FALSE(s.loading.handle({InputEvent::KeyDown, 32, false, kMiddle[0], kMiddle[1]}));
    EXPECT_EQ(s.starts, 0);
}

} // namespace
