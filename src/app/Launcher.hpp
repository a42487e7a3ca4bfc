#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.hpp"
#include "app/Preparation.hpp"
#include "objects/Loading.hpp"

// Runs the loading screen while the art and sound are prepared, then the game from a click;
// or, without the loading screen, the game as soon as everything is prepared.
class Launcher : public FrameHandler {
  public:
    Launcher(const Services& services, const GameSession::Options& session, Preparation& prepared,
             bool loadingScreen);
    ~Launcher() override;

    void event(const InputEvent& e) override;
    void frame() override;
    bool finished() const override;
    bool wantsHandCursor() const override;

    uint64_t frames() const { return game_ ? game_->frames() : 0; }
    std::string statusLine() const;
    const GameSession* session() const { return game_.get(); }
    // The loading screen's logo, made apart from the art library; nullptr without the screen.
    const ImagePtr& loadingLogo() const { return logo_; }

  private:
    void startGame();

    Services services_;
    GameSession::Options session_;
    Preparation& prepared_;
    ImagePtr logo_;
    std::unique_ptr<Loading> loading_;
    scene::NodePtr loadingView_;
    std::unique_ptr<GameSession> game_;
};
