/*
 * Passes input and frame ticks to one of two stages, a loading screen or a game session, and tells
 * them apart by whether game_ exists. The change goes one way, through startGame, called either by
 * the constructor or by the loading screen's second callback. The loading object stays allocated
 * afterwards, but event, frame and wantsHandCursor test game_ first, so it is no longer consulted.
 */
#include "app/Launcher.hpp"

#include "app/PublisherSite.hpp"
#include "platform/Browser.hpp"
#include "platform/Milestones.hpp"

Launcher::Launcher(const Services& services, const GameSession::Options& session,
                   Preparation& prepared, bool loadingScreen)
    : services_(services), session_(session), prepared_(prepared) {
    if (!loadingScreen) {
        startGame();
        return;
    }
    logo_ = prepared.loadingLogo(); // the first thing made
    loadingView_ = scene::make<scene::Node>();
    services_.view->addChild(loadingView_);
    loading_ = std::make_unique<Loading>(
        loadingView_, logo_, [this] { services_.browser->open(publisherSite()); },
        [this] { startGame(); });
    milestones::reachWhenShown("first-picture");
}

Launcher::~Launcher() {
    if (loadingView_) loadingView_->removeFromParent();
}

void Launcher::startGame() {
    // The wait comes before the art and sounds are taken, and both pointers must be in services_
    // before the session is built with it.
    prepared_.wait();
    prepared_.gameStarted();
    services_.art = &prepared_.art();
    services_.sounds = &prepared_.sounds();
    if (loadingView_) loadingView_->removeFromParent();
    game_ = std::make_unique<GameSession>(services_, session_);
}

void Launcher::event(const InputEvent& e) {
    if (game_)
        game_->event(e);
    else if (loading_)
        loading_->handle(e); // keys reach nothing before the start
}

void Launcher::frame() {
    if (game_) {
        game_->frame();
        return;
    }
    if (!loading_) return;
    // Compared with the flag after the update, so the milestone is requested only in the frame
    // where loaded turns true.
    bool wasLoaded = loading_->loaded;
    loading_->onEnterFrame(prepared_.share(), prepared_.done());
    if (loading_->loaded && !wasLoaded) milestones::reachWhenShown("click-to-play");
}

bool Launcher::finished() const {
    return game_ && game_->finished();
}

bool Launcher::wantsHandCursor() const {
    if (game_) return game_->wantsHandCursor();
    return loading_ && loading_->wantsHandCursor();
}

std::string Launcher::statusLine() const {
    return game_ ? game_->statusLine() : "";
}
