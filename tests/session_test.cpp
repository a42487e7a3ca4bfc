// A run as the player sees it: where it starts, and the publisher's web site under the pointer.
#include <gtest/gtest.h>

#include "app/GameSession.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

struct Session : ::testing::Test, TestDoubles {
    std::unique_ptr<GameSession> game;

    void start(StartPoint where) {
        GameSession::Options o;
        o.start = where;
        game = std::make_unique<GameSession>(services(), o);
    }
    void click(double x, double y) {
        InputEvent e;
        e.kind = InputEvent::PointerDown, e.x = x, e.y = y;
        game->event(e);
    }
};

TEST_F(Session, TheLogoAndTheTitlesButtonOpenThePublishersSite) {
    start({});
    click(300, 300); // anywhere on the logo screen
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], kPublisherSite);
    while (Pelko::sequence != 4) game->frame();
    click(300, 300); // the title screen: only its button answers
    EXPECT_EQ(browser.opened.size(), 1u);
    click(5, 5);
    EXPECT_EQ(browser.opened.size(), 2u);
}

TEST_F(Session, ALevelStartGoesThroughTheLivesScreenOrStraightIntoPlay) {
    start({StartPoint::Level, 3, ""});
    EXPECT_EQ(Pelko::sequence, 0u);
    EXPECT_EQ(Pelko::Hud->Lives, 2);
    for (int i = 0; i < 51; ++i) game->frame();
    EXPECT_EQ(Pelko::sequence, 1u);
    EXPECT_EQ(store.records.at("PelkoQuestSave").at("level"), "3");
    start({StartPoint::Level, 7, ""}); // the ending scene has no lives screen
    EXPECT_EQ(Pelko::sequence, 1u);
    EXPECT_FALSE(Pelko::playerControllable);
}

TEST_F(Session, LosingFocusDuringPlayPauses) {
    start({StartPoint::Level, 0, ""});
    while (Pelko::sequence != 1) game->frame();
    InputEvent e;
    e.kind = InputEvent::FocusLost;
    game->event(e);
    EXPECT_EQ(Pelko::sequence, 12u);
    game->event(e); // a second loss does not unpause
    EXPECT_EQ(Pelko::sequence, 12u);
}

} // namespace
