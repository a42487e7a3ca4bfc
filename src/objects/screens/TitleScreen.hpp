#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/scene/Node.hpp"

// The title screen with its two-entry menu: 0 new game, 1 continue; 10 and 11 once confirmed.
class TitleScreen {
  public:
    TitleScreen();
    ~TitleScreen();
    TitleScreen(const TitleScreen&) = delete;
    TitleScreen& operator=(const TitleScreen&) = delete;
    void Update();

    uint32_t sel = 1;
    uint32_t timer = 0;
    scene::NodePtr GFX;

    double tix = 0;     // phase of the start prompt's pulse
    uint32_t pX = 600;  // x of the walking hero
    uint32_t frame = 0; // walk picture shown, 0..2
    scene::NodePtr GFXfloor;
    std::shared_ptr<scene::Picture> hill, cloud, hero, logo, start, keys, text1, text2;
    // The more-games button at (0, 0), made by the first title screen and shared by the rest.
    static inline std::shared_ptr<scene::Picture> More;

  private:
    void buildGround();
    void pulseStart();
    void scrollScenery();
    void walkHero();
    void fadeInMenu();
    void skipIntro();
    void runMenu();
    std::array<std::shared_ptr<scene::Picture>, 3> walk;
};
