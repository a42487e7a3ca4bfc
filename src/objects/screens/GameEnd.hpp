#pragma once
#include <cstdint>
#include <memory>

#include "objects/Entry.hpp"
#include "objects/assets/SFX.hpp"
#include "platform/scene/Node.hpp"

// The closing scene: the castle lifts off over a row of explosions, the view flashes white,
// the closing picture fades in, four text panels follow under a black band, and the title
// screen comes back. It runs as a level object of an ending level.
class GameEnd : public Entry {
  public:
    GameEnd();
    void Update(uint32_t myID) override;
    void Barer();

    // Phases, in the order they play.
    enum Phase : uint32_t { kLiftOff, kFlash, kClosing, kPanel1, kPanel2, kPanel3, kPanel4 };

    uint32_t seq = kLiftOff;
    double timer = 0; // frames in the lift-off, fractions afterwards
    double cX = 0, cY = 0;
    bool kifu = false; // music was switched off during the scene
    std::shared_ptr<scene::Picture> GFXZ, GFXC, GFXK;
    scene::NodePtr castle, kiss;
    std::shared_ptr<scene::Shape> flash, bar, bar2;
    std::shared_ptr<scene::TextLabel> txt;
    Sound jingle;

  private:
    void guardMusic();
    void liftOff();
    void fadeFlash();
    static double softFlash(double t);
    void fadeInClosing();
    void showPanel(double step);
    void setPanel(uint32_t panel);
};
