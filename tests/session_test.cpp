// A run as the player sees it: where it starts, and the publisher's web site under the pointer
// and what it leads to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/GameSession.hpp"
#include "app/PublisherSite.hpp"
#include "objects/player/Player.hpp"
#include "platform/DataDir.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"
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

// ------------------------------------------------------------------ the player's own screens

constexpr int kW = keys::A + 22, kD = keys::A + 3;

// A session with the player's files in memory, driven by physical keys.
struct PlayerSession : Session {
    MemoryStore config, data;
    std::ostringstream warnings;
    PlayerFiles files{config, data, warnings};

    void start(StartPoint where, Recorder* recorder = nullptr, const Recording* replay = nullptr) {
        game.reset(); // the old game's class-wide state goes before the new one's is made
        GameSession::Options o;
        o.start = where, o.files = &files, o.recorder = recorder, o.replay = replay;
        game = std::make_unique<GameSession>(services(), o);
    }
    void down(int key) { send(InputEvent::KeyDown, key); }
    void up(int key) { send(InputEvent::KeyUp, key); }
    void tap(int key) { down(key), up(key); }
    void send(InputEvent::Kind kind, int key) {
        InputEvent e;
        e.kind = kind, e.key = key;
        game->event(e);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame();
    }
    void toPlay(StartPoint where = {StartPoint::Level, 0, ""}) {
        start(where);
        while (Pelko::sequence != 1) game->frame();
    }
    void toTitleMenu() {
        start({});
        while (Pelko::sequence != 4) game->frame();
        skipIntro();
    }
    void skipIntro() {
        down(keys::Space); // a press is seen by the step after it, if still down
        game->frame();
        up(keys::Space);
    }
    const OptionsScreen& options() const { return game->optionsScreen(); }
    // Opens the options and moves the highlight to the entry labelled `label`.
    void choose(const std::string& label) {
        if (!options().isOpen()) tap(keys::O);
        ASSERT_TRUE(options().isOpen());
        for (int i = 0; i < 12 && options().shownLines()[1 + 2 * options().selected()] != label;
             ++i)
            tap(keys::Down);
        ASSERT_EQ(options().shownLines()[1 + 2 * options().selected()], label);
    }
};

// With W bound to jump, W jumps and the arrow Up no longer does; the recording holds the
// game's own Up, so it replays the same with the default bindings.
TEST_F(PlayerSession, ABoundKeyDrivesTheGameAndItsRecordingReplaysWithTheDefaults) {
    TempDir tmp;
    files.settings.bindings.bind(Bindings::Jump, kW, false);
    Random::seed(5);
    uint64_t endHash = 0;
    {
        Recorder recorder(tmp / "w.rec", 5, {StartPoint::Level, 0, ""});
        start({StartPoint::Level, 0, ""}, &recorder);
        while (Pelko::sequence != 1) game->frame();
        frames(30); // landed
        int32_t ground = Player::pY;
        down(keys::Up);
        frames(20);
        up(keys::Up);
        EXPECT_EQ(Player::pY, ground); // Up is nobody's key now
        down(kW);
        frames(12);
        EXPECT_LT(Player::pY, ground - 20);
        up(kW);
        down(keys::Right);
        frames(80);
        up(keys::Right);
        frames(10);
        recorder.finish(game->frames(), game->statusLine());
        endHash = GameSession::checksum();
    }
    Recording route = Recording::read(tmp / "w.rec");
    size_t ups = 0;
    for (const auto& e : route.events) {
        EXPECT_NE(e.input.key, kW);
        ups += e.input.key == keys::Up;
    }
    EXPECT_EQ(ups, 2u); // W went down and up as the game's Up; the arrow Up was never heard
    Session::start({}); // a player with the default bindings, and none of the files
    Random::seed(route.seed);
    GameSession::Options o;
    o.start = route.start, o.replay = &route;
    game = std::make_unique<GameSession>(services(), o);
    while (!game->finished()) game->frame();
    EXPECT_EQ(game->replayReport("w.rec"), "");
    EXPECT_EQ(GameSession::checksum(), endHash);
}

TEST(BindingsTest, EachKeyAndControlStandsForTheGamesKeys) {
    Bindings b = Bindings::defaults();
    using V = std::vector<int>;
    const struct {
        int physical;
        V game;
    } cases[] = {
        {keys::Left, {keys::Left}},
        {keys::Up, {keys::Up}},
        {keys::Escape, {keys::Escape}},
        {keys::Enter, {keys::Enter}},
        {keys::Z, {keys::Z}},
        {keys::O, {}},
        {kW, {}},
        {keys::PadA, {keys::Up}},
        {keys::PadUp, {keys::Up}},
        {keys::PadB, {keys::Space}},
        {keys::PadStart, {keys::Escape, keys::Enter}},
        {keys::PadBack, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.gameKeysOf(c.physical), c.game) << keys::name(c.physical);
    b.bind(Bindings::Jump, keys::PadB, true); // bound, B no longer throws fire
    EXPECT_EQ(b.gameKeysOf(keys::PadB), V{keys::Up});
    EXPECT_EQ(b.gameKeysOf(keys::PadA), V{});
    EXPECT_TRUE(Bindings::reserved(keys::O) && Bindings::reserved(keys::Enter));
    EXPECT_FALSE(Bindings::reserved(keys::Escape));
}

// Keys held by two bound keys stay down until the last of them goes up.
TEST_F(PlayerSession, AGameKeyHeldByTwoKeysGoesUpWithTheLastOfThem) {
    files.settings.bindings.bind(Bindings::Right, kD, false);
    files.settings.bindings.bind(Bindings::Right, keys::PadRight, true);
    toPlay();
    down(kD);
    down(keys::PadRight);
    EXPECT_TRUE(Pelko::keysDown[0]);
    up(kD);
    EXPECT_TRUE(Pelko::keysDown[0]);
    up(keys::PadRight);
    EXPECT_FALSE(Pelko::keysDown[0]);
}

TEST_F(PlayerSession, OptionsOpenFromTheTitleMenuAndThePauseWhileTheGameStandsStill) {
    start({});
    while (Pelko::sequence != 4) game->frame();
    tap(keys::O); // the intro is still on
    EXPECT_FALSE(options().isOpen());
    skipIntro();
    tap(keys::O);
    ASSERT_TRUE(options().isOpen());
    uint64_t ran = game->frames();
    uint32_t titleTime = Pelko::TScreen->timer;
    frames(30);
    EXPECT_EQ(game->frames(), ran);
    EXPECT_EQ(Pelko::TScreen->timer, titleTime);
    tap(keys::Enter); // keys go to the options, not to the title's menu
    EXPECT_EQ(Pelko::TScreen->sel, 1u);
    tap(keys::Escape); // the controls page, back to the first
    tap(keys::Escape);
    EXPECT_FALSE(options().isOpen());
    game->frame();
    EXPECT_EQ(game->frames(), ran + 1);

    toPlay();
    down(keys::Right);
    tap(keys::O); // not during play
    EXPECT_FALSE(options().isOpen());
    tap(keys::Escape);
    ASSERT_EQ(Pelko::sequence, 12u);
    EXPECT_TRUE(game->overlay().pauseShown());
    tap(keys::O);
    EXPECT_TRUE(options().isOpen());
    EXPECT_FALSE(game->overlay().pauseShown());
    EXPECT_FALSE(Pelko::keysDown[0]); // what was held is let go
    tap(keys::Escape);
    EXPECT_FALSE(options().isOpen());
    EXPECT_EQ(Pelko::sequence, 12u);
    EXPECT_TRUE(game->overlay().pauseShown());
}

TEST_F(PlayerSession, VolumesStepByTenAreAppliedAndSavedAtOnce) {
    toTitleMenu();
    choose("Music volume");
    tap(keys::Right); // already at the top
    EXPECT_EQ(files.settings.musicVolume, 100);
    tap(keys::Left);
    tap(keys::Left);
    EXPECT_EQ(files.settings.musicVolume, 80);
    EXPECT_DOUBLE_EQ(audio.musicGain, 0.64);
    EXPECT_NE(config.texts["settings"].find("music_volume = 80\n"), std::string::npos);
    choose("Effects volume");
    audio.events.clear();
    for (int i = 0; i < 11; ++i) tap(keys::Left);
    EXPECT_EQ(files.settings.effectsVolume, 0);
    EXPECT_DOUBLE_EQ(audio.effectsGain, 0);
    size_t samples = 0;
    for (auto& e : audio.events) samples += e.kind == NullAudio::Event::Effect;
    EXPECT_EQ(samples, 10u); // one sample for each step taken
    choose("Reduce flashing");
    tap(keys::Enter);
    EXPECT_TRUE(files.settings.reduceFlashing);
}

// The run timer and the ghost start off; switched on they are saved, and the clock shows at
// once over the title (and then in play) without a new session.
TEST_F(PlayerSession, TheRunTimerAndTheGhostStartOffAndSwitchOnAtOnce) {
    toTitleMenu();
    EXPECT_FALSE(files.settings.showTimer || files.settings.ghost);
    ASSERT_TRUE(game->trial());
    EXPECT_FALSE(game->trial()->clockShown());
    choose("Show timer");
    EXPECT_EQ(options().shownLines()[2 + 2 * options().selected()], "off");
    tap(keys::Enter);
    EXPECT_TRUE(files.settings.showTimer);
    EXPECT_TRUE(game->trial()->clockShown());
    choose("Ghost");
    tap(keys::Right);
    EXPECT_TRUE(files.settings.ghost);
    const std::string& saved = config.texts["settings"];
    EXPECT_NE(saved.find("show_timer = on\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ghost = on\n"), std::string::npos) << saved;
}

TEST_F(PlayerSession, TheControlsPageCapturesSwapsRefusesAndResets) {
    toTitleMenu();
    choose("Controls");
    tap(keys::Enter);
    tap(keys::Enter); // the first row, Left: waits for a key
    EXPECT_NE(options().note().find("Press a key for Left"), std::string::npos);
    tap(keys::Enter);
    EXPECT_NE(options().note().find("Enter is kept"), std::string::npos);
    tap(keys::PadA);
    EXPECT_NE(options().note().find("press a key"), std::string::npos);
    tap(kD);
    EXPECT_EQ(files.settings.bindings.key[Bindings::Left], kD);
    tap(keys::Down); // Right
    tap(keys::Enter);
    tap(kD); // Left's key: the two swap
    EXPECT_EQ(files.settings.bindings.key[Bindings::Right], kD);
    EXPECT_EQ(files.settings.bindings.key[Bindings::Left], keys::Right);
    EXPECT_NE(options().note().find("was Left"), std::string::npos);
    tap(keys::Enter);
    tap(keys::Escape); // cancels
    EXPECT_EQ(files.settings.bindings.key[Bindings::Right], kD);
    EXPECT_TRUE(options().isOpen());
    tap(keys::Right); // the gamepad's column
    tap(keys::Enter);
    tap(keys::PadY);
    EXPECT_EQ(files.settings.bindings.pad[Bindings::Right], keys::PadY);
    EXPECT_NE(config.texts["settings"].find("pad.right = Pad Y\n"), std::string::npos);
    for (int i = 0; i < 8; ++i) tap(keys::Down); // Reset to defaults
    tap(keys::Enter);
    EXPECT_EQ(files.settings.bindings, Bindings::defaults());
    // Switches bound the other way round are no way through the screen, and no loop either.
    files.settings.bindings.bind(Bindings::SoundSwitch, keys::M, false);
    size_t at = options().selected();
    tap(keys::S);
    tap(keys::M);
    EXPECT_EQ(options().selected(), at);
}

// Each world reached starts at its first playable level as Continue does: two lives, no coins,
// no score, the lives screen, the save record written by the build.
TEST_F(PlayerSession, WorldSelectStartsEachWorldReachedAtItsFirstLevel) {
    const uint32_t first[] = {0, 4, 9, 12};
    for (int world = 1; world <= 4; ++world) {
        SCOPED_TRACE(world);
        files.progress.reached = {true, true, true, true};
        toTitleMenu();
        Pelko::Hud->Coins = 7, Pelko::Hud->Pnts = 900, Pelko::Hud->Lives = 5;
        choose("World select");
        tap(keys::Enter);
        for (int i = 1; i < world; ++i) tap(keys::Down);
        tap(keys::Enter);
        EXPECT_FALSE(options().isOpen());
        EXPECT_EQ(Pelko::levelid, first[world - 1]);
        EXPECT_EQ(Pelko::sequence, 0u);
        EXPECT_EQ(Pelko::Hud->Lives, 2);
        EXPECT_EQ(Pelko::Hud->Coins, 0);
        EXPECT_EQ(Pelko::Hud->Pnts, 0);
        EXPECT_EQ(store.records.at("PelkoQuestSave").at("level"), std::to_string(first[world - 1]));
    }
}

TEST_F(PlayerSession, AWorldNotReachedOrARecordedRunCannotBeChosen) {
    toTitleMenu();
    choose("World select");
    tap(keys::Enter);
    tap(keys::Down);
    tap(keys::Down); // world 3: not reached
    tap(keys::Enter);
    EXPECT_TRUE(options().isOpen());
    EXPECT_EQ(Pelko::sequence, 4u);

    TempDir tmp;
    Recorder recorder(tmp / "r.rec", 1, {});
    start({}, &recorder);
    while (Pelko::sequence != 4) game->frame();
    skipIntro();
    choose("World select");
    tap(keys::Enter);
    tap(keys::Enter); // world 1
    EXPECT_EQ(options().note(), "Not while the run is recorded");
    EXPECT_EQ(Pelko::sequence, 4u);

    toPlay();
    tap(keys::Escape);
    choose("World select");
    tap(keys::Enter);
    tap(keys::Enter);
    EXPECT_EQ(options().note(), "From the title screen only");
    EXPECT_EQ(Pelko::sequence, 12u);
}

TEST_F(PlayerSession, BuildsInPlayAreNotedAsProgress) {
    toPlay({StartPoint::Level, 9, ""});
    EXPECT_EQ(files.progress.open(), (std::vector<int>{1, 3}));
    EXPECT_NE(data.texts["progress"].find("worlds_reached = 3"), std::string::npos);
    files.keepProgress = false; // practice
    toPlay({StartPoint::Level, 13, ""});
    EXPECT_EQ(files.progress.open(), (std::vector<int>{1, 3}));
}

TEST_F(PlayerSession, EscapeOnTheTitleMenuAsksBeforeQuitting) {
    toTitleMenu();
    tap(keys::Escape);
    EXPECT_TRUE(game->overlay().askingQuit());
    tap(keys::Down); // the menu hears nothing meanwhile
    tap(keys::Escape);
    EXPECT_FALSE(game->overlay().askingQuit());
    EXPECT_EQ(Pelko::TScreen->sel, 1u);
    EXPECT_FALSE(game->finished());
    tap(keys::Escape);
    tap(keys::Enter);
    EXPECT_TRUE(game->finished());
    EXPECT_EQ(Pelko::sequence, 4u); // the title did not take the Enter
}

TEST_F(PlayerSession, TheSwitchesShowANoteForASecondAndAreRemembered) {
    toPlay();
    tap(keys::M);
    EXPECT_EQ(game->overlay().noteText(), "Music off");
    tap(keys::S);
    EXPECT_EQ(game->overlay().noteText(), "Sound effects off");
    frames(Overlay::kNoteFrames - 1);
    EXPECT_TRUE(game->overlay().noteShown());
    game->frame();
    EXPECT_FALSE(game->overlay().noteShown());
    EXPECT_NE(config.texts["settings"].find("sounds = off\nmusic = off\n"), std::string::npos);
    Pelko::sounds = Pelko::music = true;
    start({});
    EXPECT_FALSE(Pelko::sounds);
    EXPECT_FALSE(Pelko::music);
    Pelko::sounds = Pelko::music = true; // as every other test expects
}

TEST_F(PlayerSession, QOnThePauseGivesTheLevelUpForTheTitle) {
    toPlay();
    tap(keys::Q); // only on the pause
    EXPECT_EQ(Pelko::sequence, 1u);
    tap(keys::Escape);
    EXPECT_TRUE(game->overlay().pauseShown());
    tap(keys::Q);
    EXPECT_EQ(Pelko::sequence, 4u);
    EXPECT_FALSE(game->overlay().pauseShown());
    EXPECT_DOUBLE_EQ(audio.volume, 1);
    EXPECT_EQ(Player::GFX2->alpha, 0);
    EXPECT_EQ(Pelko::Hud->Hud()->alpha, 0);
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
