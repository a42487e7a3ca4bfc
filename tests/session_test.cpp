// A run as the player sees it: where it starts, and the publisher's web site under the pointer
// and what it leads to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/GameSession.hpp"
#include "app/PublisherSite.hpp"
#include "platform/DataDir.hpp"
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
    EXPECT_EQ(browser.opened[0], publisherSite());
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

// By default the publisher's site is the about page made with the build: the user's browser
// opens it from this disk, and it names this version and the licences.
TEST(PublisherSite, IsTheAboutPageOfThisVersionByDefault) {
    std::string url = publisherSite();
    std::filesystem::path page = pagesDir() / "about.html";
    EXPECT_EQ(url, fileUrl(std::filesystem::absolute(page)));
    std::ifstream in(page);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* wanted : {"Pelko Quest " PELKO_VERSION, "GPL-3.0-or-later", "CC-BY-SA-4.0"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << " is not on " << page;
}

TEST(PublisherSite, AWebAddressStaysAsItIsAndAPageBecomesAnExactFileUrl) {
    EXPECT_EQ(resolveAddress("https://kettleowl.example.org/a b", "/x"),
              "https://kettleowl.example.org/a b");
    EXPECT_EQ(resolveAddress("about.html", "/usr/share/pelko"),
              "file:///usr/share/pelko/about.html");
    EXPECT_EQ(resolveAddress("../doc/index.html", "/opt/my games/share/pelko"),
              "file:///opt/my%20games/share/doc/index.html");
    // Bytes a URL gives a meaning to, or that a shell would, and any that are not ASCII.
    EXPECT_EQ(fileUrl("/home/a#b?c%d;e'f\"g$h/\xC3\xA4.html"),
              "file:///home/a%23b%3Fc%25d%3Be%27f%22g%24h/%C3%A4.html");
}

} // namespace
